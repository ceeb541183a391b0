#!/usr/bin/env bash
# With --show-stops, an engine that ends mid-game: its stop is shown in the
# window (the pixels change, the text is in the trace of what was drawn)
# until a key, then the program exits 1 as without the option. A user's
# settings file the game cannot start with is named, line and all, in the
# window, with how to start without it, and that start plays.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
human_against_gnugo 9
locate default.vgf 9 E5
VOREL_ARGS=(--show-stops)
start_vorel
wait_for_line '^o1 boardsize 9$'
wait_asleep
screenshot "$TMP/before.png"
kill -9 $(engine_pids)
click_at E5
wait_for_line '^  stop shown: vorel: the engine "gnugo-fast" has ended$'
grep -qx 'vorel: the engine "gnugo-fast" has ended' "$GAME/err.log" || fail "the stop is not on standard error"
# The trace line comes a moment before the picture reaches the screen.
shown=0
for _ in $(seq 100); do
    screenshot "$TMP/stop.png"
    (($(differ "$TMP/before.png" "$TMP/stop.png") > 0)) && { shown=1; break; }
    sleep 0.05
done
((shown)) || fail "the window shows no stop"
kill -0 "$VOREL_PID" || fail "the program ended before a key"
xdotool windowfocus --sync "$WINDOW" key space
wait_exit
((EXIT_STATUS == 1)) || fail "the stop ended with status $EXIT_STATUS, not 1"

mkdir -p "$XDG_CONFIG_HOME/vorel"
printf 'boardsize 9\ncontroller 3\n' >"$XDG_CONFIG_HOME/vorel/settings"  # and the theme the shipped one
start_vorel
user="$XDG_CONFIG_HOME/vorel/settings"
wait_for_line "^  stop shown: vorel: $user, line 2: \"controller 3\": controller wants 1 to 3 for an engine that is set, and no engine is set: set computer1 to an engine's program and controller to 1; or start without your settings file: vorel --settings $GAME/.Vorel\$"
xdotool windowfocus --sync "$WINDOW" key space
wait_exit
((EXIT_STATUS == 1)) || fail "the settings stop ended with status $EXIT_STATUS, not 1"
VOREL_ARGS=(--settings "$GAME/.Vorel")
start_vorel
wait_for_line '^o1 boardsize 9$'
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
((EXIT_STATUS == 0)) || fail "the start without the user's settings ended with status $EXIT_STATUS"

# Lines the game can start without are shown over the first game until a
# key, and the game then plays on the safe values.
printf 'boardsize 25\nwhite 3\ncolour blue\ncontroller 1\ncomputer1 gnugo-fast\ngraphics default.vgf\n' >"$user"
VOREL_ARGS=(--show-stops)
start_vorel
wait_for_line '^o1 boardsize 19$'
wait_asleep
screenshot "$TMP/told.png"
xdotool windowfocus --sync "$WINDOW" key space
wait_asleep
screenshot "$TMP/board.png"
(($(differ "$TMP/told.png" "$TMP/board.png") > 0)) || fail "no panel of the settings lines was shown"
[[ $(grep -c "^vorel: $user, line" "$GAME/err.log") -eq 3 ]] || fail "not one line each: $(cat "$GAME/err.log")"
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
((EXIT_STATUS == 0)) || fail "the game on safe values ended with status $EXIT_STATUS"
echo PASS
