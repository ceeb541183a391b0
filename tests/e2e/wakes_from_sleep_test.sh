#!/usr/bin/env bash
# Between inputs the program sleeps in poll on its X connection and on the
# answer pipe of a thinking engine. A click that comes while it sleeps is
# played and the engine's move started; the engine's answer that comes while
# it sleeps is collected and its stone shown, with no other input to wake it;
# SIGTERM ends it from its sleep. Every wait here is far shorter than the
# longest the program sleeps without input, so a wake it missed fails.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
settings <<SETTINGS
boardsize 9
black 0
white 2
controller 1
computer1 referee
computer2 slow-white
graphics default.vgf
SETTINGS
scripted_engine referee </dev/null
# White thinks for a second, then plays G7.
scripted_engine slow-white <<<'genmove_white \d\d\d\d\d\d\d\d\d\d=%n G7\n\n'
locate default.vgf 9 C3 G7
start_vorel
wait_for_line '^o1 boardsize 9$'
wait_asleep

click_at C3
wait_for_line 'is_legal black C3$'
wait_for_line 'genmove_white$'
wait_asleep  # while white thinks

wait_for_line '^iG7$'
for _ in $(seq 200); do
    screenshot "$TMP/shot.png"
    [[ $(brightness_at "$TMP/shot.png" G7 9 9) -gt 150 ]] && break
    sleep 0.05
done
[[ $(brightness_at "$TMP/shot.png" G7 9 9) -gt 150 ]] || fail "no white stone at G7"
[[ $(brightness_at "$TMP/shot.png" C3 9 9) -lt 90 ]] || fail "no black stone at C3"

wait_asleep
kill -TERM "$VOREL_PID"
wait_exit
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS after SIGTERM"
[[ $(count_lines '^oquit$') -eq 2 ]] || fail "the engines were not told to quit"
echo PASS
