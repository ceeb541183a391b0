#!/usr/bin/env bash
# An engine that knows only the commands a seat needs (no "komi", "name" or
# "version") plays a whole game against a human: its refusals stop nothing,
# GNU Go referees and counts, and the result is shown.
source "$(dirname "$0")/faults.sh"

start_xvfb
make_game_dir
scripted_logged little <<'SCRIPT'
komi ?%n unknown command\n\n
name ?%n unknown command\n\n
version ?%n unknown command\n\n
genmove_white =%n C3\n\n
genmove_white =%n G7\n\n
SCRIPT
human_against 9 little
start_vorel
locate default.vgf 9 E5 D4 button:1
wait_for_line '^o[0-9]+ komi 6\.5$'
click_at E5
wait_for_line '^i(C3)$'
click_at D4
wait_for_line '^i(G7)$'
click_at button:1
wait_for_line '^  result ' 600
for command in komi name version; do
    grep -Eq "^[0-9]+ $command( |$)" "$GAME/little.log" || fail "the engine was not asked $command"
done
kill -0 "$VOREL_PID" || fail "the program has ended"
! grep -q '^vorel:' "$GAME/err.log" || fail "a line on standard error: $(cat "$GAME/err.log")"
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS"
echo PASS
