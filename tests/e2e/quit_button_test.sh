#!/usr/bin/env bash
# The Quit button ends the program; each of three engines hears "quit" and
# none is left running. A press on New dragged off before the release does
# nothing.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
settings <<SETTINGS
boardsize 9
black 2
white 3
controller 1
computer1 gnugo-fast
computer2 scripted-black
computer3 scripted-white
graphics default.vgf
SETTINGS
# Engines that never answer their moves: the game stands still while the
# buttons are tried.
scripted_engine scripted-black <<<'genmove_black \h'
scripted_engine scripted-white <<<'genmove_white \h'
locate default.vgf 9 button:0 button:2 A1
start_vorel
wait_for_line 'genmove_black$'

engines=$(engine_pids)
[[ $(wc -w <<<"$engines") -eq 3 ]] || fail "expected three engines, found: $engines"

read -r x y <<<"${POS[button:2]}"
read -r fx fy <<<"${POS[A1]}"
xdotool mousemove --window "$WINDOW" "$x" "$y" mousedown 1 mousemove --window "$WINDOW" "$fx" "$fy" mouseup 1
sleep 0.5
[[ $(count_lines 'boardsize 9$') -eq 6 ]] || fail "New fired although the press was dragged off it"

click_at button:0
wait_exit 400
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS after Quit"
[[ $(count_lines '^oquit$') -eq 3 ]] || fail "not every engine was told to quit"
wait_gone $engines
echo PASS
