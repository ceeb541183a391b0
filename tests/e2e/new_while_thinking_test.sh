#!/usr/bin/env bash
# New while the engine thinks: its move is awaited and applied first, then the
# engines hear the board size again and the board is cleared. Meanwhile the
# window stays alive: with an engine that never answers, the New button is
# drawn released again, and Quit or closing the window ends the program at
# once, with no engine left.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
settings <<SETTINGS
boardsize 9
black 2
white 0
controller 1
computer1 gnugo-fast
computer2 slow-black
graphics default.vgf
SETTINGS
scripted_engine slow-black <<<'genmove_black \d\d\d\d\d\d\d\d\d\d=%n C3\n\n'
locate default.vgf 9 C3 button:0 button:2 status status-end
start_vorel
wait_for_line 'genmove_black$'
screenshot "$TMP/empty.png"
click_at button:2
wait_for_line '^iC3$'
# Both engines heard the size at the start; the new game tells it twice more.
wait_for_count '^o[0-9]+ boardsize 9$' 4

# After the answer: C3 told to the referee and walked, then the new game.
after=$(sed -n '/^iC3$/,$p' "$GAME/out.log")
grep -qE '^o[0-9]+ black C3$' <<<"$after" || fail "the engine's move was not told to the referee"
first_size=$(grep -nE '^o[0-9]+ boardsize 9$' <<<"$after" | sed -n 1p | cut -d: -f1)
first_walk=$(grep -nE '^o[0-9]+ color C3$' <<<"$after" | sed -n 1p | cut -d: -f1)
[[ -n "$first_walk" && "$first_walk" -lt "$first_size" ]] || fail "the move was not applied before the new game"
[[ $(grep -cE '^o[0-9]+ boardsize 9$' <<<"$after") -eq 2 ]] || fail "not both engines heard the board size again"

wait_for_line 'genmove_black$'
wait_idle
screenshot "$TMP/new.png"
[[ $(brightness_at "$TMP/new.png" C3 9 9) -eq $(brightness_at "$TMP/empty.png" C3 9 9) ]] ||
    fail "C3 was not cleared by the new game"
click_at button:0
wait_exit

scripted_engine silent-black <<<'genmove_black -'
sed -i 's/^computer2 .*/computer2 silent-black/' "$GAME/.Vorel"
for ending in quit close; do
    start_vorel
    wait_for_line 'genmove_black$'
    engines=$(engine_pids)
    wait_idle
    screenshot "$TMP/before.png"
    idle_after click_at button:2
    screenshot "$TMP/after.png"
    # The thinking engine's seconds count in the status meanwhile.
    blank_status "$TMP/before.png" "$TMP/before.png"
    blank_status "$TMP/after.png" "$TMP/after.png"
    [[ $(differ "$TMP/before.png" "$TMP/after.png") == 0 ]] ||
        fail "the window was not redrawn after New"
    [[ $(count_lines 'boardsize 9$') -eq 4 ]] || fail "New did not wait for the move that is out"
    if [[ $ending == quit ]]; then click_at button:0; else "$BUILD_DIR/tests/close_request" "$WINDOW"; fi
    wait_exit 60  # 3 seconds
    [[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS after $ending"
    wait_gone $engines
done
echo PASS
