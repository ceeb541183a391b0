#!/usr/bin/env bash
# The stone under the pointer: over an empty point with a human to move it
# changes that point's pixels only; over a stone nothing; moving away
# restores the board exactly; while the engine thinks there is none.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
human_against 9 slow-white
# White thinks for three seconds, then plays G7.
scripted_engine slow-white <<<"genmove_white $(printf '\\d%.0s' $(seq 30))=%n G7\n\n"
locate default.vgf 9 C3 E5 F5 E6 G7 status status-end
start_vorel
wait_for_line '^o1 boardsize 9$'
wait_idle
screenshot "$TMP/board.png"

# The rectangle of the pixels that differ: "WxH+X+Y" (0x0 when none do).
changed_box() {
    convert "$1" "$2" -compose difference -composite -threshold 0 -format '%@' info: 2>/dev/null
}
read -r ex ey <<<"${POS[E5]}"
read -r fx _ <<<"${POS[F5]}"
read -r _ uy <<<"${POS[E6]}"
spacing=$((fx - ex))
((spacing > 0 && ey - uy == spacing)) || fail "E5, F5 and E6 are not a square of the grid"

hover() { xdotool mousemove --window "$WINDOW" "$1" "$2"; }
hover "$ex" "$ey"
sleep 0.2
wait_idle
screenshot "$TMP/over-e5.png"
box=$(changed_box "$TMP/board.png" "$TMP/over-e5.png")
[[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no stone under the pointer on E5 (changed: $box)"
w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
((w > spacing / 2 && w <= spacing && h <= spacing)) || fail "the stone under the pointer is $box, the points $spacing apart"
((x <= ex && ex < x + w && y <= ey && ey < y + h)) || fail "the pixels changed ($box) are not around E5 at $ex $ey"
# Translucent: the board shows through, lighter than a black stone and darker than the wood.
stone=$(brightness "$TMP/over-e5.png" "$((ex + 8))" "$((ey + 8))")
wood=$(brightness "$TMP/board.png" "$((ex + 8))" "$((ey + 8))")
((stone > 30 && stone < wood)) || fail "the stone under the pointer is not translucent ($stone over $wood)"

park_pointer
sleep 0.2
wait_idle
screenshot "$TMP/away.png"
[[ $(differ "$TMP/board.png" "$TMP/away.png") -eq 0 ]] || fail "moving away did not restore the board exactly"

# While the engine thinks: nothing under the pointer.
click_at C3
wait_for_line '^o[0-9]+ genmove_white$'
hover "$ex" "$ey"
sleep 0.3
screenshot "$TMP/thinking.png"
blank_status "$TMP/thinking.png" "$TMP/thinking-blank.png"
park_pointer
sleep 0.3
screenshot "$TMP/thinking-away.png"
blank_status "$TMP/thinking-away.png" "$TMP/thinking-away-blank.png"
[[ $(differ "$TMP/thinking-blank.png" "$TMP/thinking-away-blank.png") -eq 0 ]] ||
    fail "a stone showed under the pointer while the engine thought"

# Over a stone: nothing.
answer_to '^o[0-9]+ genmove_white$' >/dev/null
wait_idle
screenshot "$TMP/played.png"
read -r gx gy <<<"${POS[G7]}"
hover "$gx" "$gy"
sleep 0.2
wait_idle
screenshot "$TMP/over-stone.png"
[[ $(differ "$TMP/played.png" "$TMP/over-stone.png") -eq 0 ]] || fail "the pointer over a stone changed the picture"
echo PASS
