#!/usr/bin/env bash
# Pass pressed twice while the engine thinks does nothing: the record and the
# trace keep the turns alternating, and no count starts while a move is out.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
human_against 9 slow-white
# White thinks for three seconds, then plays G7.
scripted_engine slow-white <<<"genmove_white $(printf '\\d%.0s' $(seq 30))=%n G7\n\n"
locate default.vgf 9 C3 button:1
start_vorel
wait_for_line '^o[0-9]+ boardsize 9$'

click_at C3
wait_for_line 'genmove_white$'
click_at button:1
click_at button:1
wait_for_line '^iG7$'
wait_asleep
[[ $(count_lines 'final_score') -eq 0 ]] || fail "a count started while white's move was out"
record=$(ls "$XDG_DATA_HOME"/vorel/games/*.sgf)
grep -q ';B\[cg\];W\[gc\])' "$record" || fail "the record is not C3, G7: $(cat "$record")"

# Black's own pass, then white's engine is asked again.
click_at button:1
wait_for_count 'genmove_white$' 2
echo PASS
