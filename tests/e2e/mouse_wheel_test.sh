#!/usr/bin/env bash
# The mouse wheel over the board (SDL's buttons 4 and 5) plays no stone: no
# question reaches the referee, and a click after it still plays.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
human_against_gnugo 19
locate default.vgf 19 K10 D4
start_vorel
wait_for_line '^o1 boardsize 19$'
wait_idle

read -r x y <<<"${POS[K10]}"
xdotool mousemove --window "$WINDOW" "$x" "$y" click 4 click 4 click 5
# Black's own questions and moves only: GNU Go's answer to D4 may be K10.
played='^o[0-9]+ (is_legal black|black) K10$'
sleep 0.5
[[ $(count_lines "$played") -eq 0 ]] || fail "the wheel played: $(grep -E "$played" "$GAME/out.log")"
click_at D4
wait_for_line '^o[0-9]+ black D4$'
[[ $(count_lines "$played") -eq 0 ]] || fail "the wheel played: $(grep -E "$played" "$GAME/out.log")"
echo PASS
