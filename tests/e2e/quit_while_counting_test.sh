#!/bin/bash
# A referee slow to count: New with a handicap set leaves the placement until
# the referee is free, so the window goes on answering; SIGTERM and the close
# button then end the program at once, long before the count would end.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
settings <<SETTINGS
boardsize 9
handicap 2
black 0
white 0
controller 1
computer1 slow-referee
graphics default.vgf
SETTINGS
slow="$(printf '\\d%.0s' $(seq 300))"  # thirty seconds
scripted_engine slow-referee <<SCRIPT
fixed_handicap =%n C3 G7\n\n
fixed_handicap =%n C3 G7\n\n
final_score $slow=%n W+7.5\n\n
SCRIPT
locate default.vgf 9 button:1 button:2

# Ends the program as 'how' does (a command) and checks it did not wait for
# the count: a program that did would end some 28 seconds later, loaded or
# not; one that does not, within a second when the machine is quiet.
ends_before_the_count() {
    local start took
    start=$(date +%s%N)
    "$@"
    wait_exit 400
    took=$((($(date +%s%N) - start) / 1000000))
    echo "$1: ended after $took ms"
    ((took < 15000)) || fail "$1 took $took ms to end the program"
    [[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS after $1"
}
sigterm() { kill -TERM "$VOREL_PID"; }
close_button() { "$BUILD_DIR/tests/close_request" "$WINDOW"; }

for how in sigterm close_button; do
    start_vorel
    wait_for_line '^o[0-9]+ fixed_handicap 2$'
    click_at button:1
    click_at button:1
    wait_for_line 'final_score$'
    click_at button:2  # New, while the referee counts
    wait_for_count 'boardsize 9$' 3
    sleep 0.3
    [[ $(count_lines 'fixed_handicap 2$') -eq 1 ]] || fail "New asked the handicap behind the count"
    referee=$(engine_pids)
    [[ -n $referee ]] || fail "no referee running"
    ends_before_the_count $how
    wait_gone $referee
done
echo PASS
