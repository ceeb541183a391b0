#!/usr/bin/env bash
# A click after a burst of pointer motion is played at once: every event
# SDL has queued is handled on each pass of the loop, so none waits behind
# the motion and the queue never fills and drops the click.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
human_against_gnugo 19
locate default.vgf 19 D4 Q16 K10
start_vorel
wait_for_line '^o[0-9]+ boardsize 19$'
wait_asleep

# One xdotool command: the motion events reach the X server back to back,
# as a fast mouse sends them, then the press and release on the point.
burst_then_click() {
    local point=$1 moves=$2 n args=()
    read -r x y <<<"${POS[$point]}"
    for ((n = 0; n < moves; n++)); do args+=(mousemove --window "$WINDOW" $((100 + n % 300)) $((100 + n % 200))); done
    xdotool "${args[@]}" mousemove --window "$WINDOW" "$x" "$y" mousedown 1 mouseup 1
}

for case in "300 D4" "1000 Q16"; do
    read -r moves point <<<"$case"
    burst_then_click "$point" "$moves"
    # One second from the end of the burst.
    wait_for_line "is_legal black $point\$" 20
    wait_for_line "genmove_white\$"
    answer_to 'genmove_white$' >/dev/null
done
click_at K10
wait_for_line 'is_legal black K10$' 20
echo PASS
