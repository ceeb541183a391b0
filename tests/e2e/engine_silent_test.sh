#!/usr/bin/env bash
# A referee that never answers a waiting question: after the 10 s time limit
# the program stops with status 1, naming the engine and the question, and
# ends the engine. The scripted engine stays silent; GNU Go is stopped
# (SIGSTOP), which only SIGKILL can end.
source "$(dirname "$0")/faults.sh"

start_xvfb
make_game_dir
locate default.vgf 9 C3

scripted_logged silent <<<'is_legal -'
game_settings 0 1 1 silent
start_vorel
wait_started 1
click_at C3
expect_stop 1 '^vorel: the engine "silent" gave no answer to "5 is_legal black C3" within 10 seconds$' \
    "$(logged_pid silent)"

wrapper gnugo <<<"exec $GNUGO --level 0 \"\$@\""
start_with_stopped_gnugo
click_at C3
expect_stop 1 '^vorel: the engine "gnugo" gave no answer to "5 is_legal black C3" within 10 seconds$' "$gnugo"
echo PASS
