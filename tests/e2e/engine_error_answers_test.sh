#!/usr/bin/env bash
# Engines that refuse a command with an error answer ("?N text"): the program
# stops with status 1, quoting the engine's answer (its number dropped) and
# the command as sent, and ends the engines. A refused board size or move
# would leave engine and board out of step; a refused generated move would
# hang the game; a refused question would wait out its time limit.
source "$(dirname "$0")/faults.sh"

start_xvfb
make_game_dir
locate default.vgf 9 C3

# GNU Go plays on at most 19 lines: it refuses 21 as Leela Zero refuses all
# but 19. The refusal stops the program when it comes, with nobody to move:
# the loop watches every pipe an answer is due on.
human_against_gnugo 21
launch_vorel
wait_for_count ' boardsize 21$' 1
gnugo=$(engine_pids)
expect_stop 1 '^vorel: the engine "gnugo-fast" answered "\? unacceptable size" to "0 boardsize 21"$' "$gnugo"

# The same for an engine that holds a seat and is not the referee, with a
# human to move: the stop comes with the refusal, no click needed (without
# one it would never come).
scripted_logged referee <<<''
scripted_logged small-only <<<'boardsize ?%n unacceptable size\n\n'
game_settings 0 2 1 referee small-only
launch_vorel
wait_for_count ' boardsize 9$' 2
wait_exit
[[ "$EXIT_STATUS" -eq 1 ]] || fail "exit status $EXIT_STATUS after the refused board size"
grep -Eq '^vorel: the engine "small-only" answered "\? unacceptable size" to "0 boardsize 9"$' "$GAME/err.log" ||
    fail "standard error: $(cat "$GAME/err.log")"

# A referee that does not know a question it is asked.
scripted_logged no-color <<<'color ?%n unknown command\n\n'
game_settings 0 1 1 no-color
start_vorel
wait_started 1
click_at C3
expect_stop 1 '^vorel: the engine "no-color" answered "\? unknown command" to "[0-9]+ color C3"; it cannot referee: choose another Referee in Options \(the controller setting\)$' \
    "$(logged_pid no-color)"

# An engine that refuses a move it is told.
scripted_logged referee <<<''
scripted_logged stubborn <<<'black ?%n illegal move\n\n'
game_settings 0 2 1 referee stubborn
start_vorel
wait_started 2
click_at C3
expect_stop 1 '^vorel: the engine "stubborn" answered "\? illegal move" to "[0-9]+ black C3"$' \
    "$(logged_pid referee)" "$(logged_pid stubborn)"

# An engine of GTP version 2 knows no genmove_black.
scripted_logged version2 <<<'genmove_black ?%n unknown command\n\n'
game_settings 1 0 1 version2
launch_vorel
expect_stop 1 '^vorel: the engine "version2" answered "\? unknown command" to "[0-9]+ genmove_black"; it may speak only GTP version 2: seat it through vorel-gtp2 \(README, "Engines"\)$' \
    "$(logged_pid version2)"
echo PASS
