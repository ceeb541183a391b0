#!/usr/bin/env bash
# The command line: --help and --version need no display; options override
# the settings; a user's own settings file comes before .Vorel and --settings
# before both; names with a slash are the user's, relative to where the
# program was started; each likely mistake gets its line and its exit status.
source "$(dirname "$0")/lib.sh"

make_game_dir plain.vgf
cp "$BUILD_DIR/default.vgf" "$GAME/"
human_against_gnugo 19  # .Vorel: 19 x 19 on the default theme

# run_vorel ARG...: without a display, bounded, into out.log and err.log.
run_vorel() {
    STATUS=0
    (cd / && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$GAME/vorel" "$@" \
        >"$GAME/out.log" 2>"$GAME/err.log") || STATUS=$?
}

run_vorel --help
[[ $STATUS -eq 0 ]] || fail "--help: exit status $STATUS"
[[ "$(head -n 1 "$GAME/out.log")" == "Usage: vorel [OPTION]... [GAME.sgf]" ]] || fail "--help: no usage"
grep -q -- '--engine1 CMD' "$GAME/out.log" || fail "--help: the options are missing"
[[ ! -s "$GAME/err.log" ]] || fail "--help wrote to standard error"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")
run_vorel --version
[[ $STATUS -eq 0 && "$(cat "$GAME/out.log")" == "vorel $version" ]] || fail "--version: $STATUS $(cat "$GAME/out.log")"

# A mistake on the command line: its line, the usage, status 2, nothing started.
while IFS='|' read -r args line; do
    read -ra argv <<<"$args"
    run_vorel "${argv[@]}"
    [[ $STATUS -eq 2 ]] || fail "$args: exit status $STATUS"
    [[ "$(head -n 1 "$GAME/err.log")" == "$line" ]] || fail "$args: $(head -n 1 "$GAME/err.log")"
    [[ "$(sed -n 2p "$GAME/err.log")" == "Usage: vorel [OPTION]... [GAME.sgf]" ]] || fail "$args: no usage"
    [[ ! -s "$GAME/out.log" ]] || fail "$args: it started"
done <<'CASES'
--bogus|vorel: unknown option "--bogus"
--size|vorel: --size needs a value
--size nine|vorel: --size wants a number, not "nine"
--black gnugo|vorel: --black wants human, 1, 2 or 3, not "gnugo"
--controller 1x|vorel: --controller wants a number, not "1x"
--size 265|vorel: --size wants a number from 5 to 21, not "265"
--size 30|vorel: --size wants a number from 5 to 21, not "30"
--controller 0|vorel: --controller wants a number from 1 to 3, not "0"
a.sgf b.sgf|vorel: more than one game record: "a.sgf" and "b.sgf"
CASES

start_xvfb

# The colour of one pixel of a screenshot: colour FILE X Y -> "R,G,B".
colour() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Options over .Vorel: a 9 x 9 board in the plain theme (a flat #dcb35c
# background with black lines), the theme taken from the program's directory.
VOREL_ARGS=(--size 9 --theme plain.vgf)
start_vorel
wait_for_line '^o1 boardsize 9$'
wait_idle
screenshot "$TMP/nine.png"
locate plain.vgf 9 A1 E5 J9
[[ "$(colour "$TMP/nine.png" 5 5)" == "220,179,92" ]] || fail "not the plain theme: $(colour "$TMP/nine.png" 5 5)"
for point in A1 E5 J9; do
    [[ $(brightness_at "$TMP/nine.png" $point) -lt 40 ]] || fail "no line crossing at $point of a 9 x 9 board"
done
locate plain.vgf 19 B2
[[ "$(colour "$TMP/nine.png" ${POS[B2]})" == "220,179,92" ]] || fail "a line of a 19 x 19 board at its B2"
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS"

# A user's own settings file wins over .Vorel; its names without a slash
# are still the program's (gnugo-fast, plain.vgf).
mkdir -p "$XDG_CONFIG_HOME/vorel"
cat >"$XDG_CONFIG_HOME/vorel/settings" <<'SETTINGS'
boardsize 13
controller 1
computer1 gnugo-fast
graphics plain.vgf
SETTINGS
VOREL_ARGS=()
start_vorel
wait_for_line '^o1 boardsize 13$'
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS with the user's settings"

# --settings wins over both; it and a name with a slash are taken relative
# to the directory the program was started in, not the program's own.
WORK="$TMP/work"
mkdir -p "$WORK/engines"
printf '#!/bin/sh\nexec /usr/games/gnugo --mode gtp --quiet --level 1\n' >"$WORK/engines/referee"
chmod +x "$WORK/engines/referee"
printf 'boardsize 7\ncontroller 1\ngraphics plain.vgf\n' >"$WORK/mine"
VOREL_CWD="$WORK" VOREL_ARGS=(-s mine --engine1 engines/referee)
start_vorel
wait_for_line '^o1 boardsize 7$'
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS with --settings"
rm "$XDG_CONFIG_HOME/vorel/settings"

# The likeliest mistakes in the settings: a line that names what to fix,
# then either a stop (a theme it cannot open, no engine to referee, a
# settings file that is not there) or a start on a safe value, which plays.
launch() {
    (cd / && exec "$GAME/vorel" "$@" >"$GAME/out.log" 2>"$GAME/err.log") &
    VOREL_PID=$!
}
while IFS='|' read -r settings args status line stop; do
    printf '%b' "$settings" >"$GAME/.Vorel"
    read -ra argv <<<"$args"
    launch "${argv[@]}"
    line=${line//GAME/$GAME}
    stop=${stop//GAME/$GAME}
    if [[ $status == plays ]]; then
        wait_for_line '^o[0-9]+ boardsize [0-9]+$' 400
        WINDOW=$(xdotool search --sync --onlyvisible --name '^Vorel($|: )' | head -n 1)
        "$BUILD_DIR/tests/close_request" "$WINDOW"
        status=0
    fi
    wait_exit 400
    [[ "$EXIT_STATUS" -eq $status ]] || fail "$settings $args: exit status $EXIT_STATUS"
    [[ "$(head -n 1 "$GAME/err.log")" == "$line" ]] || fail "$settings $args: $(head -n 1 "$GAME/err.log")"
    if [[ -n "$stop" ]]; then
        [[ "$(sed -n 2p "$GAME/err.log")" == "vorel: "$stop* ]] || fail "$settings $args: $(sed -n 2p "$GAME/err.log")"
    else
        [[ "$(sed -n 2p "$GAME/err.log")" != vorel:* ]] || fail "$settings $args: a second message"
    fi
    ! grep -q 'check failed' "$GAME/err.log" || fail "$settings $args: a failed check"
done <<'CASES'
controller 1\ncomputer1 gnugo-fast\ngraphics nosuch.vgf\n||plays|vorel: GAME/.Vorel, line 3: cannot open the theme file "nosuch.vgf" (graphics, in GAME/.Vorel): No such file or directory; using "graphics default.vgf" instead (fix or remove the line)|
controller 1\ncomputer1 gnugo-fast\n|--theme /|1|vorel: cannot open the theme file "/" (graphics, on the command line): Is a directory|
computer1 gnugo-fast\ngraphics plain.vgf\n||plays|vorel: controller is not set (controller, not set in GAME/.Vorel): controller wants 1 to 3 for an engine that is set; using "controller 1" instead (set it)|
controller 2\ncomputer1 gnugo-fast\ngraphics plain.vgf\n||plays|vorel: GAME/.Vorel, line 1: "controller 2": controller wants 1 to 3 for an engine that is set; using "controller 1" instead (fix or remove the line)|
controller 1\ncomputer1 gnugo-fast\ngraphics plain.vgf\n|--white 2|plays|vorel: on the command line: "white 2": white wants 0 for a human, or 1 to 3 for an engine that is set; using "white 0" instead (fix or remove the line)|
boardsize 4\ncontroller 1\ncomputer1 gnugo-fast\ngraphics plain.vgf\n||plays|vorel: GAME/.Vorel, line 1: "boardsize 4": boardsize wants a board size from 5 to 21; using "boardsize 19" instead (fix or remove the line)|
boardsize 30\ncontroller 1\ncomputer1 gnugo-fast\ngraphics plain.vgf\n||plays|vorel: GAME/.Vorel, line 1: "boardsize 30": boardsize wants a board size from 5 to 21; using "boardsize 19" instead (fix or remove the line)|
boardsize 9\nhandicap -1\ncontroller 1\ncomputer1 gnugo-fast\ngraphics plain.vgf\n||plays|vorel: GAME/.Vorel, line 2: "handicap -1": handicap wants 0 to 9 stones; using "handicap 0" instead (fix or remove the line)|
boardsize 9\ncolour blue\n\x01\x02\ncontroller 1\ncomputer1 gnugo-fast\ngraphics plain.vgf\n||plays|vorel: GAME/.Vorel, line 2: unknown key "colour", skipped (fix or remove the line)|GAME/.Vorel, line 3: unknown key "\\x01\\x02", skipped
boardsize 9\ngraphics plain.vgf\n||1|vorel: controller is not set (controller, not set in GAME/.Vorel): controller wants 1 to 3 for an engine that is set, and no engine is set: set computer1 to an engine's program and controller to 1|
controller 1\n|--settings /nonexistent|1|vorel: cannot open the settings file "/nonexistent": No such file or directory|
CASES
echo PASS
