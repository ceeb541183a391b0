#!/usr/bin/env bash
# Leela Zero plays only 19 x 19: on a 9 x 9 setting its refusal of the board
# size stops the program at once with Leela Zero's answer, exit status 1,
# and neither the adapter nor the engine is left running.
source "$(dirname "$0")/faults.sh"
source "$(dirname "$0")/leelaz.sh"

start_xvfb
leelaz_game_dir
# Leela Zero plays black, so its answers are read at once.
game_settings 2 0 1 gnugo-fast leelaz
launch_vorel
expect_stop 1 '^vorel: the engine "leelaz" answered "\? unacceptable size" to "0 boardsize 9"$'
# Leela Zero is the one process here given the network made for this test.
wait_gone $(pgrep -f -- "$LEELAZ_WEIGHTS" || true)
echo PASS
