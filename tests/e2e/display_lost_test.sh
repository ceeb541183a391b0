#!/usr/bin/env bash
# The X server goes away under a game: the program stops at once with one
# line and status 2, its engine ended, rather than spinning in SDL's
# shutdown on the dead connection.
source "$(dirname "$0")/faults.sh"

start_xvfb
make_game_dir
scripted_logged thinks <<<'genmove_black \h'
game_settings 1 0 1 thinks
start_vorel
wait_for_line 'genmove_black$'
engine=$(logged_pid thinks)
kill -TERM "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
expect_stop 2 '^vorel: the connection to the display ":[0-9]+" was lost$' "$engine"
echo PASS
