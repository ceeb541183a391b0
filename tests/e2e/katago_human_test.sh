#!/usr/bin/env bash
# A human (black) against the real KataGo (white, katago-fast) on 19 x 19,
# GNU Go refereeing: the click is judged by the referee and told to both
# engines, KataGo's reply comes back in the trace and on screen and is told
# to the referee. Every engine is told the komi (6.5 by default). Quit
# leaves neither adapter nor KataGo running.
source "$(dirname "$0")/katago.sh"

start_xvfb
katago_game_dir
human_against 19 katago-fast
locate default.vgf 19 D4 button:0
start_vorel
wait_for_count '^o[0-9]+ komi 6\.5$' 2
engines=$(engine_tree)
[[ $(wc -w <<<"$engines") -eq 3 ]] || fail "expected GNU Go, the adapter and KataGo, found: $engines"

click_at D4
wait_for_line '^o[0-9]+ genmove_white$'
white=$(answer_to '^o[0-9]+ genmove_white$')
[[ "$white" =~ ^i[A-HJ-T][0-9]+$ ]] || fail "no move from KataGo: $white"
white=${white#i}
[[ $(count_lines '^o[0-9]+ black D4$') -eq 2 ]] || fail "D4 was not told to both engines"
wait_for_line "^o[0-9]+ color $white\$"
[[ $(count_lines "^o[0-9]+ white $white\$") -eq 1 ]] || fail "KataGo's $white was not told to the referee alone"
wait_katago_received '[0-9]+ play black D4'

locate default.vgf 19 "$white"
screenshot_until_white "$TMP/shot.png" "$white"
[[ $(brightness_at "$TMP/shot.png" D4 5 5) -lt 90 ]] || fail "no black stone at D4"
[[ $(brightness_at "$TMP/shot.png" "$white" 5 5) -gt 150 ]] || fail "no white stone at $white"

click_at button:0
wait_exit 400
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS after Quit"
[[ $(count_lines '^oquit$') -eq 2 ]] || fail "not every engine was told to quit"
wait_gone $engines
grep -E '^(vorel|vorel-gtp2|katago):' "$GAME/err.log" && fail "a complaint on standard error"
echo PASS
