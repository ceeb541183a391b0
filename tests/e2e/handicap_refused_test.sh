#!/usr/bin/env bash
# A handicap the referee cannot place: GNU Go knows no standard placement on
# 5 x 5 (any number of stones) nor 9 stones on 7 x 7. The program stops at
# once with one line naming the engine, its answer and the command.
source "$(dirname "$0")/faults.sh"

start_xvfb
make_game_dir
while IFS='|' read -r size stones; do
    settings <<SETTINGS
boardsize $size
black 0
white 1
controller 1
computer1 gnugo-fast
handicap $stones
graphics default.vgf
SETTINGS
    launch_vorel
    expect_stop 1 "^vorel: the engine \"gnugo-fast\" answered \"\\? invalid handicap\" to \"[0-9]+ fixed_handicap $stones\"\$"
    [[ $(grep -c "^vorel:" "$GAME/err.log") -eq 1 ]] || fail "more than one line on standard error: $(cat "$GAME/err.log")"
done <<CASES
5|2
7|9
CASES
echo PASS
