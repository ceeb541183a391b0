#!/usr/bin/env bash
# Engines that do not end on "quit": the program waits 2 s for each, then
# sends SIGTERM, and SIGKILL a second later, reaps it, and ends with status 0
# and no engine left. The scripted engine ignores both "quit" and SIGTERM;
# GNU Go is stopped (SIGSTOP), so it cannot read "quit" at all.
source "$(dirname "$0")/faults.sh"

start_xvfb
make_game_dir

scripted_logged stubborn <<<$'quit -\nignore-sigterm'
game_settings 0 1 1 stubborn
start_vorel
wait_started 1
expect_clean_close "$(logged_pid stubborn)"
[[ "$(tail -n 1 "$GAME/out.log")" == "oquit" ]] || fail "the engine was not told to quit, or its end was reported"

wrapper gnugo <<<"exec $GNUGO --level 0 \"\$@\""
start_with_stopped_gnugo
expect_clean_close "$gnugo"
[[ "$(tail -n 1 "$GAME/out.log")" == "oquit" ]] || fail "the engine was not told to quit, or its end was reported"
echo PASS
