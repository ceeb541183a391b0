#!/usr/bin/env bash
# A referee that takes 11 s to start (as an engine loading a large network
# would): the first human move waits for it past the 10 s limit and is
# played. Once the engine has answered, a hung engine is given 10 s again.
source "$(dirname "$0")/faults.sh"

start_xvfb
make_game_dir
locate default.vgf 9 C3 G7

wrapper slow-gnugo <<<"sleep 11; exec $GNUGO --level 0 \"\$@\""
game_settings 0 1 1 slow-gnugo
start_vorel
wait_started 1
click_at C3
wait_for_line '^o[0-9]+ is_legal black C3$'
wait_for_line '^o[0-9]+ genmove_white$' 400
[[ ! -s "$GAME/err.log" ]] || fail "standard error: $(cat "$GAME/err.log")"
wait_for_line '^i[A-T][0-9]+$'

gnugo=$(engine_pids)
kill -STOP "$gnugo"
click_at G7
expect_stop 1 '^vorel: the engine "slow-gnugo" gave no answer to "[0-9]+ is_legal black G7" within 10 seconds$' "$gnugo"
echo PASS
