#!/usr/bin/env bash
# A clock of 10 s and a human on black who does nothing: black loses on
# time, as by resignation: the result line, the caption, the record, and no
# move asked of GNU Go afterwards; the loop sleeps again once the clock stops.
source "$(dirname "$0")/lib.sh"

GAMES=$XDG_DATA_HOME/vorel/games

start_xvfb
make_game_dir
human_against_gnugo 9
echo "time 10" >>"$GAME/.Vorel"
started=$(date +%s%N)
start_vorel
wait_for_line '^  result ' 400
ended=$(date +%s%N)
elapsed=$(((ended - started) / 1000000))
echo "note: the game ended on time ${elapsed} ms after the program started"
# Never early: the clock cannot run faster than the real one.
((elapsed >= 10000)) || fail "lost on time after ${elapsed} ms of a 10 s clock"
grep -qx '  result W+T' "$GAME/out.log" || fail "result: $(grep '^  result' "$GAME/out.log")"
[[ $(xdotool getwindowname "$WINDOW") == "Vorel: W+T" ]] || fail "caption: $(xdotool getwindowname "$WINDOW")"
! grep -qE '^o[0-9]+ genmove' "$GAME/out.log" || fail "a move was asked: $(grep -E '^o[0-9]+ genmove' "$GAME/out.log")"
grep -qE '^o[0-9]+ time_settings 10 0 0$' "$GAME/out.log" || fail "GNU Go was not told the clock"

record=$(ls "$GAMES"/*.sgf 2>/dev/null | head -n 1)
[[ -n "$record" ]] || fail "no record of the game lost on time"
grep -q 'RE\[W+T\]' "$record" || fail "no RE[W+T] in the record: $(cat "$record")"
grep -q 'TM\[10\]' "$record" || fail "no TM[10] in the record: $(cat "$record")"

wait_asleep
lines=$(wc -l <"$GAME/out.log")
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS"
[[ $(head -n "$lines" "$GAME/out.log" | grep -c '^  result') -eq 1 ]] || fail "more than one result"
echo PASS
