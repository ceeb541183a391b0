#!/usr/bin/env bash
# Engines killed while the program waits on them: during a generated move
# (the event loop notices the end of the answer pipe) and during a waiting
# question (the poll wakes at the end of input). Each stops the program with
# status 1, a message naming the engine, and no engine left.
source "$(dirname "$0")/faults.sh"

start_xvfb
make_game_dir
locate default.vgf 9 C3

# The scripted engine, hanging in its move, then in a legality question.
scripted_logged hangs-in-move <<<'genmove_black \h'
game_settings 1 0 1 hangs-in-move
start_vorel
wait_for_line 'genmove_black$'
engine=$(logged_pid hangs-in-move)
kill -KILL "$engine"
expect_stop 1 '^vorel: the engine "hangs-in-move" has ended$' "$engine"

scripted_logged hangs-in-question <<<'is_legal \h'
game_settings 0 1 1 hangs-in-question
start_vorel
wait_started 1
click_at C3
wait_for_line 'is_legal black C3$'
engine=$(logged_pid hangs-in-question)
kill -KILL "$engine"
expect_stop 1 '^vorel: the engine "hangs-in-question" has ended$' "$engine"

# GNU Go, stopped so that it is caught in the middle: as white's engine,
# beside a scripted referee, once its move has been asked for ...
wrapper gnugo <<<"exec $GNUGO --level 0 \"\$@\""
scripted_logged referee <<<''
game_settings 0 2 1 referee gnugo
start_vorel
wait_started 2
gnugo=$(engine_pids | grep -vx "$(logged_pid referee)")
kill -STOP "$gnugo"
click_at C3
wait_for_line 'genmove_white$'
kill -KILL "$gnugo"
expect_stop 1 '^vorel: the engine "gnugo" has ended$' "$gnugo" "$(logged_pid referee)"

# ... and as the referee, during the legality question of a human move.
start_with_stopped_gnugo
click_at C3
wait_for_line 'is_legal black C3$'
kill -KILL "$gnugo"
expect_stop 1 '^vorel: the engine "gnugo" has ended$' "$gnugo"
echo PASS
