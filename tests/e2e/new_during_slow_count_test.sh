#!/usr/bin/env bash
# New while a slow referee counts, and a move at once: the click is held
# until the referee has answered the count nobody needs any more (15 s,
# longer than the ten seconds a question may wait), then played. No stop,
# and the count's late answers are taken for nothing of the new game.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
settings <<SETTINGS
boardsize 9
black 0
white 0
controller 1
computer1 slow-referee
graphics default.vgf
SETTINGS
scripted_engine slow-referee <<<"final_score $(printf '\\d%.0s' $(seq 150))=%n W+7.5\n\n"
locate default.vgf 9 D4 E5 button:1 button:2
start_vorel
wait_for_line '^o[0-9]+ boardsize 9$'

click_at button:1
click_at button:1
wait_for_line 'final_score$'
click_at button:2
wait_for_count 'boardsize 9$' 3
click_at D4
wait_for_line 'is_legal black D4$' 400
[[ $(answer_to 'is_legal black D4$') == i1 ]] || fail "the move's question was not answered by its own answer"
wait_for_line '^o[0-9]+ black D4$'
click_at E5
wait_for_line '^o[0-9]+ white E5$'
kill -0 "$VOREL_PID" || fail "the program stopped"
[[ $(count_lines '^  result') -eq 0 ]] || fail "the abandoned count gave a result"
[[ ! -s "$GAME/err.log" ]] || fail "a complaint on standard error: $(cat "$GAME/err.log")"
echo PASS
