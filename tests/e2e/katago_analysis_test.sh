#!/usr/bin/env bash
# Live analysis by the real KataGo, which is also white, a human on black,
# GNU Go refereeing, 19 x 19. A turns it on: the analysis command is traced,
# the caption shows a win rate, and the board changes only off the stones.
# O shows the ownership discs and takes them away; A off gives back the board
# as it was, pixel for pixel. A click while KataGo analyses is judged and
# played, the stream stopped before KataGo hears the move, and the engines
# stay in step.
source "$(dirname "$0")/katago.sh"
[[ -n ${KEEP_SHOTS:-} ]] && trap 'cp "$TMP"/*.png "$KEEP_SHOTS"/ 2>/dev/null; cleanup' EXIT

start_analyst_game

# A stone of each colour on the board, then a human to move.
locate default.vgf 19 D4 Q16 button:0
click_at D4
wait_for_line '^o[0-9]+ genmove_white$'
white=$(answer_to '^o[0-9]+ genmove_white$')
white=${white#i}
[[ $white =~ ^[A-HJ-T][0-9]+$ ]] || fail "KataGo's move is no point: $white"
wait_for_line "^o[0-9]+ color $white\$"
locate default.vgf 19 D4 "$white"
wait_asleep
screenshot "$TMP/plain.png"

# Every stone's inner box: no analysis drawing may touch it.
stones_untouched() {
    local v
    for v in D4 "$white" "$@"; do
        [[ $(differing "$TMP/plain.png" "$1" "$v" 8) -eq 0 ]] || return 1
    done
}

start=$(date +%s%N)
key a
wait_for_line '^o[0-9]+ kata-analyze b 25 ownership true$'
traced=$((($(date +%s%N) - start) / 1000000))
for _ in $(seq 200); do [[ $(caption) == *"B "[0-9]*%* ]] && break; sleep 0.05; done
[[ $(caption) =~ B\ [0-9]+%\ [+-][0-9]+\.[0-9] ]] || fail "no win rate and score lead in the caption: $(caption)"
shown=$((($(date +%s%N) - start) / 1000000))
echo "A: the command traced after $traced ms, the win rate in the caption after $shown ms"
screenshot "$TMP/analysis.png"
[[ $(differing "$TMP/plain.png" "$TMP/analysis.png") -gt 100 ]] || fail "no candidate marks on the board"
for v in D4 "$white"; do
    [[ $(differing "$TMP/plain.png" "$TMP/analysis.png" "$v" 8) -eq 0 ]] || fail "the analysis drew on the stone at $v"
done
# The panel is not the board's; the status below it tells the win rate.
convert "$TMP/plain.png" -crop 200x525+600+0 +repage "$TMP/panel-a.png"
convert "$TMP/analysis.png" -crop 200x525+600+0 +repage "$TMP/panel-b.png"
[[ $(compare -metric AE "$TMP/panel-a.png" "$TMP/panel-b.png" null: 2>&1 || true) -eq 0 ]] ||
    fail "the analysis drew beside the board"
convert "$TMP/plain.png" -crop 190x66+605+534 +repage "$TMP/status-a.png"
convert "$TMP/analysis.png" -crop 190x66+605+534 +repage "$TMP/status-b.png"
[[ $(compare -metric AE "$TMP/status-a.png" "$TMP/status-b.png" null: 2>&1 || true) -gt 0 ]] ||
    fail "the status does not show the analysis"

# O: discs on every point the analyst is sure of, stones too; O again: gone.
key o
for _ in $(seq 100); do
    screenshot "$TMP/owner.png"
    [[ $(differing "$TMP/plain.png" "$TMP/owner.png" D4 8) -gt 0 ]] && break
    sleep 0.1
done
[[ $(differing "$TMP/plain.png" "$TMP/owner.png" D4 8) -gt 0 ]] || fail "no ownership disc on D4 with O"
key o
for _ in $(seq 100); do
    screenshot "$TMP/owner-off.png"
    [[ $(differing "$TMP/plain.png" "$TMP/owner-off.png" D4 8) -eq 0 &&
       $(differing "$TMP/plain.png" "$TMP/owner-off.png" "$white" 8) -eq 0 ]] && break
    sleep 0.1
done
[[ $(differing "$TMP/plain.png" "$TMP/owner-off.png" D4 8) -eq 0 ]] || fail "the ownership discs stayed after O"

# A off: the stream is stopped at once and the board is as before, exactly.
key a
wait_for_line '^o$'
wait_for_line '^i\([0-9]+ analysis lines\)$'
for _ in $(seq 100); do [[ $(caption) != *%* ]] && break; sleep 0.05; done
[[ $(caption) != *%* ]] || fail "the win rate stayed in the caption: $(caption)"
wait_asleep
screenshot "$TMP/off.png"
[[ $(differing "$TMP/plain.png" "$TMP/off.png") -eq 0 ]] ||
    fail "the board after A off differs from the board before in $(differing "$TMP/plain.png" "$TMP/off.png") pixels"

# A click while KataGo analyses: judged at once, the stream stopped before
# KataGo is told the move, and the engines in step afterwards.
key a
wait_for_count '^o[0-9]+ kata-analyze b 25 ownership true$' 2
sleep 0.6  # a reading or two
target=K10
[[ $white == K10 ]] && target=L11
locate default.vgf 19 "$target"
start=$(date +%s%N)
click_at "$target"
wait_for_line "^o[0-9]+ is_legal black $target\$"
echo "the click's is_legal after $((($(date +%s%N) - start) / 1000000)) ms"
wait_for_count "^o[0-9]+ black $target\$" 2
# KataGo hears the move only after its stream has ended: the stop line and
# the count of the stream's lines come before KataGo's next command (its
# commands have numbers of their own).
awk '/^o[0-9]+ kata-analyze/ {open = 1; stopped = 0; next_nr = substr($1, 2) + 1}
     open && /^o$/ {stopped = 1}
     open && /^i\([0-9]+ analysis lines\)$/ {open = 0; if (!stopped) exit 1}
     open && index($0, "o" next_nr " ") == 1 {exit 1}' "$GAME/out.log" ||
    fail "KataGo was sent a command while its stream was open"
[[ $(count_lines '^o$') -ge 2 ]] || fail "the streams were not stopped"
reply=$(answer_to '^o[0-9]+ genmove_white$' "$(grep -n "black $target\$" "$GAME/out.log" | tail -n 1 | cut -d: -f1)")
reply=${reply#i}
wait_for_line "^o[0-9]+ color $reply\$"
wait_for_count '^o[0-9]+ kata-analyze b 25 ownership true$' 3
[[ $(count_lines "^o[0-9]+ white $reply\$") -eq 1 ]] || fail "KataGo's $reply was not told to the referee alone"

# In step: Backspace takes back both moves, each engine by undo (both know
# it, and two undos are fewer commands than the game again), and the screen
# shows the position after D4 and KataGo's first reply, as it was read then:
# the referee is asked no colour again.
wait_asleep
lines=$(wc -l <"$GAME/out.log")
xdotool key --window "$WINDOW" BackSpace
for _ in $(seq 100); do
    [[ $(tail -n +"$lines" "$GAME/out.log" | grep -cE '^o[0-9]+ undo$') -ge 4 ]] && break
    sleep 0.05
done
[[ $(tail -n +"$lines" "$GAME/out.log" | grep -cE '^o[0-9]+ undo$') -eq 4 ]] ||
    fail "the engines were not taken back two moves each by undo"
sleep 0.5
wait_asleep
screenshot "$TMP/back.png"
tail -n +"$lines" "$GAME/out.log" | grep -qE '^o[0-9]+ (color|boardsize|loadsgf) ' &&
    fail "the take back asked the referee again or started an engine afresh"
# (Candidate marks may stand on the emptied points: only the stones are compared.)
for v in D4 "$white"; do
    [[ $(differing "$TMP/plain.png" "$TMP/back.png" "$v" 8) -eq 0 ]] || fail "the stone at $v is not as before black's $target"
done
b=$(brightness_at "$TMP/back.png" "$target" 5 5)
((b > 90)) || fail "black's $target is still on screen"

[[ -n ${KEEP_SHOTS:-} ]] && cp "$TMP"/*.png "$KEEP_SHOTS"/
click_at button:0
wait_exit 400
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS after Quit"
grep -E '^(vorel|vorel-gtp2|katago):' "$GAME/err.log" && fail "a complaint on standard error"
echo PASS
