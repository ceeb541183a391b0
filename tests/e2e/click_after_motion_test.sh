#!/usr/bin/env bash
# A click after a burst of pointer motion is played at once: every event
# SDL has queued is handled on each pass of the loop, so none waits behind
# the motion and the queue never fills and drops the click.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
human_against_gnugo 19
locate default.vgf 19 D4 Q16 C17 K10 C3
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

# The second point is one GNU Go's first answer did not take.
second=Q16
for case in "300 D4" "1000 second"; do
    read -r moves point <<<"$case"
    [[ $point == second ]] && point=$second
    before=$(sleeps)
    burst_then_click "$point" "$moves"
    # Counted in passes of the loop, not in seconds (a loaded machine
    # stretches those): a click behind the motion, one motion event a pass,
    # would come after as many passes as there were motion events, each
    # ending in a sleep (a loaded machine makes more passes of the burst,
    # not more than that); a dropped one never.
    wait_for_line "is_legal black $point\$" 1200
    slept=$(($(sleeps) - before))
    # Here 30 to 110 for 300 events, 60 to 240 for 1000, loaded or not.
    ((slept < moves * 3 / 4)) || fail "the click came after $slept sleeps of the program, behind $moves motion events"
    wait_for_line "genmove_white\$"
    reply=$(answer_to 'genmove_white$')
    [[ $reply == *Q16* ]] && second=C17
    last=$reply
done
third=K10
[[ $last == *K10* ]] && third=C3
click_at $third
wait_for_line "is_legal black $third\$" 100
echo PASS
