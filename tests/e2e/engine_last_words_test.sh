#!/usr/bin/env bash
# An engine that cannot start says why on its standard error and ends, as
# the katago wrapper does when KataGo's network is missing: under
# --show-stops the program's stop line carries the engine's own words, on
# standard error and in the window, and the words still reach standard
# error themselves. From the stop, O opens Options: a human chosen for the
# seat, the program starts again and plays, the choice in the user's file.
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
# Options from the stop: Black (one row down) two steps left, to Human.
xdotool windowfocus --sync "$WINDOW" key o
sleep 0.3
xdotool key Down Left Left Return
wait_for_line '^  starting again$'
wait_for_count '^This is Vorel$' 2
WINDOW=""
for _ in $(seq 200); do
    WINDOW=$(xdotool search --onlyvisible --name '^Vorel($|: )' 2>/dev/null | head -n 1 || true)
    [[ -n "$WINDOW" ]] && break
    sleep 0.05
done
[[ -n "$WINDOW" ]] || fail "no window after starting again"
wait_for_count '^o[0-9]+ boardsize 9$' 3
user="$XDG_CONFIG_HOME/vorel/settings"
diff "$user" <(sed 's/^black 2$/black 0/' "$GAME/.Vorel") >&2 || fail "the user's settings are not the shipped ones with black 0"
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
((EXIT_STATUS == 0)) || fail "the game started again ended with status $EXIT_STATUS"
echo PASS
