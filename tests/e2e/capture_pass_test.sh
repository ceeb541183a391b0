#!/usr/bin/env bash
# Two humans on the default theme's hand-made 9 x 9 board, GNU Go refereeing:
# a capture clears the point, an illegal click changes nothing, and a pass
# takes the marker off the last move.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
two_humans 9
locate default.vgf 9 A1 A2 B1 D6 E5 button:1
start_vorel
wait_for_line '^o1 boardsize 9$'
grep -qx '  loading special board size 9' "$GAME/out.log" || fail "the special size was not loaded"
wait_idle
screenshot "$TMP/empty.png"

click_at B1; wait_for_line 'o[0-9]+ black B1$'
click_at A1; wait_for_line 'o[0-9]+ white A1$'
wait_idle
screenshot "$TMP/two.png"
[[ $(brightness_at "$TMP/two.png" B1 9 9) -lt 90 ]] || fail "no black stone at B1"
[[ $(brightness_at "$TMP/two.png" A1 9 9) -gt 150 ]] || fail "no white stone at A1"

lines=$(wc -l <"$GAME/out.log")
click_at A2; wait_for_line 'o[0-9]+ black A2$'
[[ $(answer_to 'o[0-9]+ color A1$' "$lines") == iempty ]] || fail "the referee kept A1"
wait_idle
screenshot "$TMP/captured.png"
for d in "0 0" "9 9" "-9 -9"; do
    # shellcheck disable=SC2086
    [[ $(brightness_at "$TMP/captured.png" A1 $d) -eq $(brightness_at "$TMP/empty.png" A1 $d) ]] ||
        fail "A1 does not look empty again after the capture"
done

# White on A1 now would have no liberty: the referee refuses it.
lines=$(wc -l <"$GAME/out.log")
click_at A1
[[ $(answer_to 'is_legal white A1$' "$lines") == i0 ]] || fail "the referee did not refuse A1"

# White's next move comes after anything the refused click could have sent.
click_at E5; wait_for_line 'o[0-9]+ white E5$'
[[ $(count_lines 'o[0-9]+ white A1$') -eq 1 ]] || fail "the illegal move was played"
wait_idle
screenshot "$TMP/marked.png"
idle_after click_at button:1  # a human's pass is told to no engine
screenshot "$TMP/passed.png"
[[ $(brightness_at "$TMP/marked.png" E5) -ne $(brightness_at "$TMP/passed.png" E5) ]] ||
    fail "the marker stayed on E5 after the pass"
[[ $(brightness_at "$TMP/passed.png" E5 9 9) -gt 150 ]] || fail "the stone at E5 went with the marker"
# Black passed: white is to move.
click_at D6; wait_for_line 'is_legal white D6$'
echo PASS
