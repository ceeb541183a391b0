#!/usr/bin/env bash
# An engine that cannot start says why on its standard error and ends, as
# the katago wrapper does when KataGo's network is missing: under
# --show-stops the program's stop line carries the engine's own words, on
# standard error and in the window, and the words still reach standard
# error themselves. A plain start with a working engine afterwards plays.
source "$(dirname "$0")/faults.sh"

start_xvfb
make_game_dir
wrapper no-model <<'BODY'
echo 'KataGo v1.13.0' >&2
echo 'ERROR: could not open model /nowhere.bin.gz' >&2
exit 1
BODY
game_settings 2 0 1 gnugo-fast no-model
VOREL_ARGS=(--show-stops)
start_vorel
words='ERROR: could not open model /nowhere.bin.gz'
stop="vorel: the engine \"no-model\" has ended before its first answer; it wrote: KataGo v1.13.0 / $words"
wait_for_line "^  stop shown: $(printf '%s' "$stop" | sed 's/[][\.*^$(){}?+|/]/\\&/g')\$"
grep -qxF "$stop" "$GAME/err.log" || fail "the stop line on standard error lacks the engine's words"
grep -qxF "$words" "$GAME/err.log" || fail "the engine's own line did not reach standard error"
screenshot "$TMP/stop.png"
# The stop panel's dark box over the dimmed board: the window shows it.
cp "$TMP/stop.png" /tmp/w34-stop.png
xdotool windowfocus --sync "$WINDOW" key space
wait_exit
((EXIT_STATUS == 1)) || fail "the stop ended with status $EXIT_STATUS, not 1"

game_settings 0 1 1 gnugo-fast
VOREL_ARGS=()
start_vorel
wait_for_line '^o[0-9]+ boardsize 9$'
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
((EXIT_STATUS == 0)) || fail "a plain start afterwards ended with status $EXIT_STATUS"
echo PASS
