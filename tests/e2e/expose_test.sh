#!/usr/bin/env bash
# A window unmapped and mapped again (minimised and restored, say) shows the
# board again: the X server keeps no pixels of an unmapped window, and the
# program draws the whole view anew when told it was exposed.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
human_against_gnugo 9
locate default.vgf 9 E5
start_vorel
wait_for_line '^o1 boardsize 9$'
click_at E5
wait_for_line 'genmove_white$'
answer_to 'genmove_white$' >/dev/null
wait_asleep
screenshot "$TMP/before.png"
xdotool windowunmap --sync "$WINDOW"
xdotool windowmap --sync "$WINDOW"
for _ in $(seq 100); do
    screenshot "$TMP/after.png"
    [[ $(differ "$TMP/before.png" "$TMP/after.png") -eq 0 ]] && break
    sleep 0.05
done
[[ $(differ "$TMP/before.png" "$TMP/after.png") -eq 0 ]] ||
    fail "the window shows $(differ "$TMP/before.png" "$TMP/after.png") other pixels after it was mapped again"
echo PASS
