#!/usr/bin/env bash
# Two engines that always pass: two generated moves, then none while the
# program and the engines sit idle; the referee's result on standard output
# and in the caption.
source "$(dirname "$0")/lib.sh"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

start_xvfb
make_game_dir
# The result comes late enough for the window to be found under "Vorel".
scripted_engine passer <<'SCRIPT'
final_score \d\d\d\d\d\d\d\d\d\d=%n W+7.5\n\n
SCRIPT
settings <<SETTINGS
boardsize 9
black 1
white 1
controller 1
computer1 passer
graphics default.vgf
SETTINGS
start_vorel
wait_for_line '^  result W\+7\.5$' 100
[[ $(xdotool getwindowname "$WINDOW") == "Vorel: W+7.5" ]] || fail "caption: $(xdotool getwindowname "$WINDOW")"

engine=$(engine_pids)
before=$(($(cpu_ticks "$VOREL_PID") + $(cpu_ticks "$engine")))
sleep 5
after=$(($(cpu_ticks "$VOREL_PID") + $(cpu_ticks "$engine")))
[[ $(count_lines 'genmove_(black|white)$') -eq 2 ]] || fail "$(count_lines 'genmove_') generated moves"
# An event loop that kept asking would use seconds of CPU in these 5 s.
((after - before < 100)) || fail "$((after - before)) clock ticks of CPU in 5 s after the end"
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS"
echo PASS
