#!/usr/bin/env bash
# GNU Go against GNU Go on 9 x 9 to the end: after the two passes nothing more
# is asked, the result line and the caption appear, and no engine is busy.
source "$(dirname "$0")/lib.sh"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

start_xvfb
make_game_dir
settings <<SETTINGS
boardsize 9
black 1
white 2
controller 1
computer1 gnugo-fast
computer2 gnugo-fast
graphics default.vgf
SETTINGS
start_vorel
wait_for_line '^  result ' 1200
result=$(sed -n 's/^  result //p' "$GAME/out.log")
[[ "$result" =~ ^[BW]\+([0-9]+\.[0-9]|R)$|^0$ ]] || fail "no result from GNU Go: $result"
[[ $(xdotool getwindowname "$WINDOW") == "Vorel: $result" ]] || fail "caption: $(xdotool getwindowname "$WINDOW")"
if [[ "$result" != *+R ]]; then
    # The last two generated moves were the passes.
    [[ $(grep -A1 -E 'genmove_(black|white)$' "$GAME/out.log" | grep -E '^i' | tail -n 2 | tr '\n' ' ') == "iPASS iPASS " ]] ||
        fail "the game did not end with two passes"
fi

lines=$(wc -l <"$GAME/out.log")
ticks() { local sum=0 pid; for pid in $(engine_pids); do sum=$((sum + $(cpu_ticks "$pid"))); done; echo "$sum"; }
before=$(ticks)
sleep 2
after=$(ticks)
[[ $(wc -l <"$GAME/out.log") -eq $lines ]] || fail "commands after the end: $(tail -n +$((lines + 1)) "$GAME/out.log" | head -n 3)"
((after - before < 20)) || fail "the engines used $((after - before)) clock ticks in 2 s after the end"
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS"
echo PASS
