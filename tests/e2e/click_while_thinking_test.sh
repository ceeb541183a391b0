#!/usr/bin/env bash
# While the engine's move is out, a click is not taken: otherwise black could
# move twice before white's move arrives.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
human_against 9 slow-white
# White thinks for a second and a half, then plays G7.
scripted_engine slow-white <<<'genmove_white \d\d\d\d\d\d\d\d\d\d\d\d\d\d\d=%n G7\n\n'
locate default.vgf 9 C3 E5
start_vorel
wait_for_line 'genmove_black|^o1 boardsize 9$'

click_at C3
wait_for_line 'genmove_white$'
click_at E5
wait_for_line '^iG7$'
sleep 0.3
[[ $(count_lines 'is_legal black E5') -eq 0 ]] || fail "a click was taken while white was thinking"
click_at E5
wait_for_line 'is_legal black E5$'
echo PASS
