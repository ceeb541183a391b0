#!/usr/bin/env bash
# Choices in Options that the engines cannot play never reach the settings
# file: each is tried at New, the engine's refusal is told (and shown in the
# panel, which opens again), the game goes on with the settings before, the
# file keeps every line, what was refused is offered no more, and a plain
# start afterwards plays. A seat chosen for an engine named only on the
# command line is written with that engine's line, so the next start has it.
source "$(dirname "$0")/faults.sh"

start_xvfb
make_game_dir
mkdir -p "$XDG_CONFIG_HOME/vorel"
USER_SETTINGS="$XDG_CONFIG_HOME/vorel/settings"
mine='# my own settings
boardsize 19
black 0
white 1
controller 1
computer1 gnugo-fast
graphics default.vgf'
locate default.vgf 19 button:2 button:4
differ() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# Options, the keys given (row moves and value changes), Return, New.
choose() {
    screenshot "$TMP/board.png"
    click_at button:4
    for _ in $(seq 100); do
        screenshot "$TMP/now.png"
        (($(differ "$TMP/board.png" "$TMP/now.png") > 0)) && break
        sleep 0.05
    done
    xdotool windowfocus --sync "$WINDOW" key "$@" Return
    sleep 0.2
    click_at button:2
}
plain_start_plays() {
    VOREL_ARGS=()
    start_vorel
    wait_for_line "^o[0-9]+ boardsize $1\$"
    "$BUILD_DIR/tests/close_request" "$WINDOW"
    wait_exit
    ((EXIT_STATUS == 0)) || fail "a plain start ended with status $EXIT_STATUS"
}

# A board GNU Go refuses (21 x 21: two steps right of 19), then one it takes.
echo "$mine" >"$USER_SETTINGS"
start_vorel
wait_for_line '^o1 boardsize 19$'
choose Right Right
file_has_line "$GAME/err.log" '^vorel: the engine "gnugo-fast" answered "\? unacceptable size" to "[0-9]+ boardsize 21"; the settings file is left as it was$' ||
    fail "no line for the refused size"
wait_for_count '^o[0-9]+ boardsize 19$' 2  # the game before, again
diff "$USER_SETTINGS" <(echo "$mine") >&2 || fail "the refused size reached the settings file"
screenshot "$TMP/refused.png"
kill -0 "$VOREL_PID" || fail "the program ended"
xdotool windowfocus --sync "$WINDOW" key Escape
sleep 0.2
# 21 is offered no more: two steps right of 19 wrap round to 5.
choose Right Right
wait_for_line '^o[0-9]+ boardsize 5$'
# Written once every engine has taken it, a moment after the trace says so.
file_has_line "$USER_SETTINGS" '^boardsize 5$' || fail "the size taken was not written"
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
plain_start_plays 5

# A handicap the referee cannot place on 5 x 5: two stones (four rows down).
start_vorel
wait_for_line '^o1 boardsize 5$'
choose Down Down Down Down Right
file_has_line "$GAME/err.log" '^vorel: the engine "gnugo-fast" answered "\? invalid handicap" to "[0-9]+ fixed_handicap 2"; the settings file is left as it was$' ||
    fail "no line for the refused handicap"
! grep -q '^handicap' "$USER_SETTINGS" || fail "the refused handicap reached the settings file"
xdotool windowfocus --sync "$WINDOW" key Escape
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
plain_start_plays 5

# An engine that cannot referee (it knows no is_legal, as KataGo): chosen
# as the Referee (three rows down), it is refused before any click.
scripted_engine cannot-referee <<<'gtp2'
echo "$mine" >"$USER_SETTINGS"
echo 'computer2 cannot-referee' >>"$USER_SETTINGS"
before=$(cat "$USER_SETTINGS")
start_vorel
wait_for_line '^o1 boardsize 19$'
choose Down Down Down Right
file_has_line "$GAME/err.log" '^vorel: the engine "cannot-referee" cannot referee: it does not know "is_legal"; choose another Referee; the settings file is left as it was$' ||
    fail "no line for the referee that cannot referee"
diff "$USER_SETTINGS" <(echo "$before") >&2 || fail "the referee refused reached the settings file"
xdotool windowfocus --sync "$WINDOW" key Escape
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
plain_start_plays 19

# White given to an engine named on the command line only (two rows down,
# one step right of engine 1: "2: ..."): its line goes into the file beside
# the seat.
echo "$mine" >"$USER_SETTINGS"
VOREL_ARGS=(--engine2 gnugo-strong)
start_vorel
wait_for_line '^o1 boardsize 19$'
choose Down Down Right
wait_for_line '^o[0-9]+ boardsize 19$'
for _ in $(seq 100); do grep -qx 'white 2' "$USER_SETTINGS" && break; sleep 0.05; done
grep -qx 'white 2' "$USER_SETTINGS" || fail "the seat was not written"
grep -qx 'computer2 gnugo-strong' "$USER_SETTINGS" || fail "the seat was written without its engine: $(cat "$USER_SETTINGS")"
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
plain_start_plays 19
! grep -q 'check failed' "$GAME/err.log" || fail "a failed check"
echo PASS
