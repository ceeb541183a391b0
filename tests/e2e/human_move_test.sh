#!/usr/bin/env bash
# A human move against GNU Go: the referee is asked, the move is told, the
# colours around it are walked; the stone appears, and the marker follows the
# last move. A click while the engine thinks is not taken.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
human_against_gnugo 19
locate default.vgf 19 D4 E5
start_vorel
wait_for_line '^o1 boardsize 19$'

click_at D4
wait_for_line '^o12 genmove_white$'
expected='o3 name
o4 version
o5 is_legal black D4
i1
o6 black D4
o7 color D4
iblack
o8 color D3
iempty
o9 color C4
iempty
o10 color D5
iempty
o11 color E4
iempty
o12 genmove_white'
diff <(sed -n 10,25p "$GAME/out.log") <(echo "$expected") >&2 || fail "the trace of the move differs"

wait_for_line '^o[0-9]+ color' 200  # the engine's move is being applied
sleep 0.5
white=$(grep -A1 -xE "o[0-9]+ genmove_white" "$GAME/out.log" | sed -n 2p)
[[ "$white" =~ ^i[A-HJ-T][0-9]+$ ]] || fail "no move from the engine: $white"
white=${white#i}
locate default.vgf 19 "$white"

screenshot "$TMP/shot.png"
[[ $(brightness_at "$TMP/shot.png" D4 5 5) -lt 90 ]] || fail "no black stone at D4"
[[ $(brightness_at "$TMP/shot.png" "$white" 5 5) -gt 150 ]] || fail "no white stone at $white"
# The marker sits on the last move only: the centre of the white stone differs
# from its body, the centre of D4 is as dark as its body.
[[ $(brightness_at "$TMP/shot.png" "$white") -ne $(brightness_at "$TMP/shot.png" "$white" 5 5) ]] ||
    fail "no marker on the last move $white"
[[ $(brightness_at "$TMP/shot.png" D4) -lt 90 ]] || fail "D4 still carries the marker"
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS"
echo PASS
