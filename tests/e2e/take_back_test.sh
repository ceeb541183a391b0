#!/usr/bin/env bash
# Backspace takes back: after a capture the captured stones are back on
# screen, after the end the discs go and play resumes, and taking back every
# move gives the empty board again, pixel for pixel.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
two_humans 9
locate default.vgf 9 A1 A2 A3 B1 B2 C3 D3 G7 button:1
start_vorel
wait_for_line '^o1 boardsize 9$'
wait_idle
screenshot "$TMP/empty.png"

# A take back shows in the caption (the move number, the result gone);
# GNU Go takes a move back by undo, and a human's pass reached no engine.
take_back() {
    local before
    before=$(xdotool getwindowname "$WINDOW")
    xdotool windowfocus --sync "$WINDOW" key BackSpace
    for _ in $(seq 100); do
        [[ $(xdotool getwindowname "$WINDOW") != "$before" ]] && break
        sleep 0.05
    done
    [[ $(xdotool getwindowname "$WINDOW") != "$before" ]] || fail "Backspace took nothing back"
    wait_idle  # the engines brought back and the board drawn
}

for p in B1 A1 B2 A2; do
    click_at $p
    wait_for_line "o[0-9]+ (black|white) $p\$"
done
wait_idle
park_pointer
wait_idle
screenshot "$TMP/before.png"
click_at A3
wait_for_line 'o[0-9]+ black A3$'
wait_idle
screenshot "$TMP/captured.png"
[[ $(differ "$TMP/before.png" "$TMP/captured.png") -gt 0 ]] || fail "the capture changed nothing on screen"
take_back
park_pointer  # else the stone under it shows on A3, empty again
wait_idle
screenshot "$TMP/back.png"
[[ $(differ "$TMP/before.png" "$TMP/back.png") -eq 0 ]] || fail "the screen after take back is not the one before A3"

idle_after click_at button:1  # a human's pass is told to no engine
screenshot "$TMP/onepass.png"
click_at button:1
wait_for_line '^  result '
wait_idle
[[ $(xdotool getwindowname "$WINDOW") == "Vorel: "* ]] || fail "no result in the caption"
take_back
[[ $(xdotool getwindowname "$WINDOW") == "Vorel: move "*" to play · Black passed" ]] || fail "the caption kept the result: $(xdotool getwindowname "$WINDOW")"
screenshot "$TMP/resumed.png"
[[ $(differ "$TMP/onepass.png" "$TMP/resumed.png") -eq 0 ]] || fail "the discs stayed after take back"

for _ in 1 2 3 4 5; do take_back; done  # the pass and the four moves
screenshot "$TMP/none.png"
[[ $(differ "$TMP/empty.png" "$TMP/none.png") -eq 0 ]] || fail "the board is not empty after taking back every move"
sizes=$(count_lines ' boardsize 9$')
xdotool key BackSpace  # nothing left to take back
click_at A1
wait_for_line 'o[0-9]+ is_legal black A1$'
[[ $(count_lines ' boardsize 9$') -eq $sizes ]] || fail "Backspace on the empty board restarted the engine"
[[ $(count_lines ' color ') -le 30 ]] || fail "the take backs read the board again: $(count_lines ' color ') colour questions"

# A stone taken back takes its neighbours' connectors towards it along.
take_back  # A1
for p in C3 G7; do
    click_at $p
    wait_for_line "o[0-9]+ (black|white) $p\$"
done
wait_idle
screenshot "$TMP/two.png"
click_at D3
wait_for_line 'o[0-9]+ black D3$'
wait_idle
take_back
park_pointer  # off D3, empty again, where a stone would show under it
wait_idle
screenshot "$TMP/d3back.png"
[[ $(differ "$TMP/two.png" "$TMP/d3back.png") -eq 0 ]] || fail "the screen after taking back D3 is not the one before it"
echo PASS
