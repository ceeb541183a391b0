#!/usr/bin/env bash
# A human (black) against Leela Zero (white) through the adapter, GNU Go
# refereeing, on 19 x 19: the click is judged by the referee and told to
# both engines, Leela Zero's reply comes back in the trace and on screen and
# is told to the referee. Quit leaves neither adapter nor engine running.
source "$(dirname "$0")/leelaz.sh"

start_xvfb
leelaz_game_dir
human_against 19 leelaz
locate default.vgf 19 D4 button:0
start_vorel
wait_for_line '^o1 boardsize 19$'
engines=$(engine_tree)
[[ $(wc -w <<<"$engines") -eq 3 ]] || fail "expected GNU Go, the adapter and Leela Zero, found: $engines"

click_at D4
wait_for_line '^o[0-9]+ genmove_white$'
wait_for_line '^i[A-HJ-T][0-9]+$'
white=$(grep -A1 -xE 'o[0-9]+ genmove_white' "$GAME/out.log" | sed -n 2p)
[[ "$white" =~ ^i[A-HJ-T][0-9]+$ ]] || fail "no move from Leela Zero: $white"
white=${white#i}
[[ $(count_lines '^o[0-9]+ is_legal black D4$') -eq 1 ]] || fail "the referee was not asked about D4"
[[ $(count_lines '^o[0-9]+ black D4$') -eq 2 ]] || fail "D4 was not told to both engines"
wait_for_line "^o[0-9]+ white $white\$"
[[ $(count_lines "^o[0-9]+ white $white\$") -eq 1 ]] || fail "Leela Zero's $white was not told to the referee alone"
wait_for_line "^o[0-9]+ color $white\$"
sleep 0.5

locate default.vgf 19 "$white"
screenshot "$TMP/shot.png"
[[ $(brightness_at "$TMP/shot.png" D4 5 5) -lt 90 ]] || fail "no black stone at D4"
[[ $(brightness_at "$TMP/shot.png" "$white" 5 5) -gt 150 ]] || fail "no white stone at $white"

click_at button:0
wait_exit 400
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS after Quit"
[[ $(count_lines '^oquit$') -eq 2 ]] || fail "not every engine was told to quit"
wait_gone $engines
grep -E '^(vorel|vorel-gtp2|leelaz):' "$GAME/err.log" && fail "a complaint on standard error"
echo PASS
