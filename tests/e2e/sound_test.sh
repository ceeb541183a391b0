#!/usr/bin/env bash
# Sounds through SDL's disk audio driver, which writes what is played to a
# file: a move with "sound on" makes samples that are not silence; with
# "sound off" nothing is heard until S turns it on (and the user's settings
# file says so); with SDL_AUDIODRIVER naming a driver that does not exist the
# game plays on without a word.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
cp -r "$BUILD_DIR/sounds" "$GAME/"
locate default.vgf 9 button:0
USER_SETTINGS="$XDG_CONFIG_HOME/vorel/settings"
two_humans() {
    settings <<SETTINGS
boardsize 9
black 0
white 0
controller 1
computer1 gnugo-fast
graphics default.vgf
sound $1
${2:-}
SETTINGS
}
# The bytes of the file that are not zero: 16-bit silence is all zeros.
loud() { [[ -f $1 ]] && tr -d '\000' <"$1" | wc -c || echo 0; }
# Waits until the file holds sound (2 s at most, or TRIES of 50 ms).
wait_loud() {
    for _ in $(seq "${3:-40}"); do
        (($(loud "$1") > 0)) && return 0
        sleep 0.05
    done
    fail "$2"
}
export SDL_AUDIODRIVER=disk

two_humans on
export SDL_DISKAUDIOFILE="$TMP/on.raw"
start_vorel
wait_for_line '^o1 boardsize 9$'
play_moves default.vgf 9 black E5
wait_loud "$TMP/on.raw" "no sound after a move with the sound on"
click_at button:0
wait_exit

two_humans off
export SDL_DISKAUDIOFILE="$TMP/off.raw"
rm -f "$USER_SETTINGS"
start_vorel
wait_for_line '^o1 boardsize 9$'
play_moves default.vgf 9 black E5 D4
sleep 0.5
(($(loud "$TMP/off.raw") == 0)) || fail "sound with the sound off"
xdotool key --window "$WINDOW" s
file_has_line "$USER_SETTINGS" '^sound on$' || fail "S did not keep the sound on in the settings file"
play_moves default.vgf 9 black C3
wait_loud "$TMP/off.raw" "no sound after S turned it on"
click_at button:0
wait_exit
# SDL's disk driver says on standard error that it writes to a file (and a
# sanitizer build what it suppressed): the program itself says nothing.
! grep -q '^vorel: ' "$GAME/err.log" || fail "standard error: $(cat "$GAME/err.log")"

# A clock of 12 s: silence until its last ten seconds, then a tick each second.
two_humans on "time 12"
rm "$USER_SETTINGS"  # S wrote one, which would be read in place of the game's
export SDL_DISKAUDIOFILE="$TMP/clock.raw"
start_vorel
wait_for_line '^o1 boardsize 9$'
sleep 0.8
(($(loud "$TMP/clock.raw") == 0)) || fail "a sound before the clock's last ten seconds"
wait_loud "$TMP/clock.raw" "no tick in the clock's last ten seconds" 100
click_at button:0
wait_exit

two_humans on
export SDL_AUDIODRIVER=no-such-driver
start_vorel
wait_for_line '^o1 boardsize 9$'
play_moves default.vgf 9 black E5 D4
click_at button:0
wait_exit
((EXIT_STATUS == 0)) || fail "ended with status $EXIT_STATUS without an audio driver"
! grep -q '^vorel: ' "$GAME/err.log" || fail "standard error without an audio driver: $(cat "$GAME/err.log")"
echo PASS
