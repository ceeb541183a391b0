#!/usr/bin/env bash
# A human against GNU Go on 9 x 9, played out to both passes: the result is
# GNU Go's own count of the position, ownership discs cover exactly the
# points GNU Go lists, and New takes them away.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
human_against_gnugo 9
# GNU Go chooses its moves at random among its best: black's three points are
# taken from the board, the first of these candidates still empty.
candidates="C3 D3 C4 E3 C5 D4 E4 E5"
# shellcheck disable=SC2086
locate default.vgf 9 $candidates button:1 button:2
start_vorel
wait_for_line '^o1 boardsize 9$'
wait_idle
screenshot "$TMP/empty.png"

generated() { count_lines 'genmove_white$'; }
answered() { grep -A1 -E 'genmove_white$' "$GAME/out.log" | grep -cE '^i' || true; }
await_engine() {
    for _ in $(seq 200); do
        [[ $(answered) -ge $1 ]] && { wait_idle; return; }  # and the board is read and drawn
        sleep 0.05
    done
    fail "GNU Go did not answer its move $1"
}
# The points played so far, both colours, from the trace.
played() {
    awk '/^o[0-9]+ black [A-HJ-T][0-9]+$/ {print $3} /genmove_white$/ {w=1; next}
         w && /^i/ {w=0; if ($0 != "iPASS") print substr($0, 2)}' "$GAME/out.log"
}
n=0
for _ in 1 2 3; do
    point=""
    for candidate in $candidates; do
        played | grep -qxF "$candidate" || { point=$candidate; break; }
    done
    [[ -n $point ]] || fail "GNU Go took every candidate point"
    click_at "$point"
    n=$((n + 1)); await_engine $n
done
# Black passes until GNU Go passes too.
for _ in $(seq 30); do
    grep -q '^  result ' "$GAME/out.log" && break
    screenshot "$TMP/before.png"
    click_at button:1
    n=$((n + 1))
    for _ in $(seq 100); do
        [[ $(answered) -ge $n ]] || grep -q '^  result ' "$GAME/out.log" && break
        sleep 0.05
    done
    wait_idle
done
wait_for_line '^  result ' 200
wait_idle
screenshot "$TMP/end.png"

# GNU Go's own count of the moves played, with the komi Vorel told it.
{
    echo "boardsize 9"
    grep -m1 -E '^o[0-9]+ komi ' "$GAME/out.log" | cut -d' ' -f2-
    awk '/ black [A-HJ-T][0-9]+$/ && /^o/ {print "black " $3}
         /genmove_white$/ {want=1; next}
         want && /^i/ {want=0; if ($0 != "iPASS") print "white " substr($0, 2)}' "$GAME/out.log"
    echo "final_score"
} | /usr/games/gnugo --mode gtp --quiet --level 1 | grep -E '^= .' | tail -n 1 >"$TMP/score"
expected=$(sed 's/^= //' "$TMP/score")
result=$(sed -n 's/^  result //p' "$GAME/out.log")
[[ "$result" == "$expected" ]] || fail "result $result, GNU Go counts $expected"
[[ $(xdotool getwindowname "$WINDOW") == "Vorel: $result" ]] || fail "caption: $(xdotool getwindowname "$WINDOW")"

# The answers to the three status lists: the three "i" lines before the result.
mapfile -t lists < <(grep -B3 '^  result ' "$GAME/out.log" | head -n 3 | sed 's/^i//')
points=" ${lists[*]} "
owned=$(wc -w <<<"$points")
((owned > 0)) || fail "GNU Go lists no owned point"
stones=$(played | tr '\n' ' ')
# Points GNU Go lists get a disc; the stones it does not list keep their look.
# The last stone carried the marker in the screenshot before the end.
marked=${stones% }
marked=${marked##* }
unlisted=""
for p in $stones; do [[ "$points" == *" $p "* || $p == "$marked" ]] || unlisted+="$p "; done
[[ -n "$unlisted" ]] || fail "no stone outside GNU Go's lists to look at"
echo "owned: $owned points; unlisted stones: $unlisted"

# shellcheck disable=SC2086
locate default.vgf 9 $points $unlisted
for p in $points; do
    [[ $(brightness_at "$TMP/end.png" "$p") -ne $(brightness_at "$TMP/before.png" "$p") ]] ||
        fail "no ownership disc on $p"
done
for p in $unlisted; do
    [[ $(brightness_at "$TMP/end.png" "$p" 3 3) -eq $(brightness_at "$TMP/before.png" "$p" 3 3) ]] ||
        fail "a disc on $p, which GNU Go does not list"
done

sizes=$(count_lines '^o[0-9]+ boardsize 9$')
click_at button:2
wait_for_count '^o[0-9]+ boardsize 9$' $((sizes + 1))
wait_idle
screenshot "$TMP/new.png"
for p in $points; do
    [[ $(brightness_at "$TMP/new.png" "$p") -eq $(brightness_at "$TMP/empty.png" "$p") ]] ||
        fail "New left a disc on $p"
done
[[ $(xdotool getwindowname "$WINDOW") == "Vorel: move 0, Black (you) to play" ]] || fail "caption after New: $(xdotool getwindowname "$WINDOW")"
echo PASS
