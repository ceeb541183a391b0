#!/usr/bin/env bash
# The whole-game analysis by the real KataGo at 8 visits of a 100-move record
# opened for review (GNU Go refereeing, KataGo the analyst): G fills the
# graph above the buttons position by position while the status counts up;
# the record gets black's win rate (0 to 100) on every node analysed; N
# jumps to a move that lost at least the mistake setting, the best line is
# drawn on the board; reopened, the graph is drawn at once and no analysis
# command is sent.
source "$(dirname "$0")/katago.sh"
[[ -n ${KEEP_SHOTS:-} ]] && trap 'cp "$TMP"/*.png "$KEEP_SHOTS"/ 2>/dev/null; cleanup' EXIT

start_xvfb
katago_game_dir
settings <<SETTINGS
boardsize 19
black 0
white 0
controller 1
analyst 2
computer1 gnugo-fast
computer2 katago
graphics default.vgf
reviewvisits 8
mistake 3
SETTINGS
cp "$(dirname "$0")/records/analysis_game.sgf" "$TMP/game.sgf"
VOREL_ARGS=("$TMP/game.sgf")
start_vorel
wait_for_line '^o[0-9]+ loadsgf '
wait_asleep
screenshot "$TMP/before.png"
graph_room() { convert "$1" -crop 180x70+610+0 +repage "$2"; }
graph_room "$TMP/before.png" "$TMP/graph-0.png"

key g
wait_for_line '^o[0-9]+ kata-set-param maxVisits 8$'
wait_for_line '^o[0-9]+ kata-search_analyze_cancellable [bw]$'
# The graph area changes as positions come in, and the status counts up.
changes=0 last="$TMP/graph-0.png" counts=()
for n in $(seq 300); do
    screenshot "$TMP/during.png"
    graph_room "$TMP/during.png" "$TMP/graph-$n.png"
    [[ $(differ "$last" "$TMP/graph-$n.png") -gt 0 ]] && changes=$((changes + 1)) && last="$TMP/graph-$n.png"
    [[ $(caption) =~ analysing\ ([0-9]+)\ /\ 101 ]] && counts+=("${BASH_REMATCH[1]}")
    [[ $(caption) == *analysing* ]] || break
    sleep 0.1
done
[[ $(caption) != *analysing* ]] || fail "the analysis did not end: $(caption)"
[[ $changes -ge 3 ]] || fail "the graph changed only $changes times while the analysis ran"
[[ ${#counts[@]} -ge 2 && ${counts[-1]} -gt ${counts[0]} ]] || fail "the status did not count up: ${counts[*]}"
echo "the graph changed $changes times; the status read ${counts[0]} to ${counts[-1]} of 101"
searches=$(count_lines '^o[0-9]+ kata-search_analyze_cancellable [bw]$')
[[ $searches -ge 101 ]] || fail "only $searches searches for 101 positions"
wait_for_line '^o[0-9]+ kata-set-param maxVisits 100$'

record=$(the_record)
# Every move node of the record carries SBKV within 0 to 100.
python3 - "$record" <<'PY' || fail "the record lacks win rates: $(head -c 600 "$record")"
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
nodes = re.findall(r";([^;()]*)", text)
moves = [n for n in nodes if re.search(r"(^|\])\s*[BW]\[", n) or re.match(r"\s*[BW]\[", n)]
assert len(moves) == 100, len(moves)
for n in moves:
    m = re.search(r"SBKV\[([-0-9.]+)\]", n)
    assert m and 0 <= float(m.group(1)) <= 100, n
    assert re.search(r"SBKS\[[-0-9.]+\]", n), n
PY

# N: the first move that lost at least 3 points, by the record's own values.
expected=$(python3 - "$record" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
nodes = re.findall(r";([^;()]*)", text)
scores = [float(re.search(r"SBKS\[([-0-9.]+)\]", n).group(1)) for n in nodes]
for i in range(1, len(scores)):
    black = i % 2 == 1
    loss = (scores[i - 1] - scores[i]) if black else (scores[i] - scores[i - 1])
    if loss >= 3:
        print(i)
        break
PY
)
[[ -n $expected ]] || fail "no move lost 3 points or more in the record"
key Home
key n
for _ in $(seq 100); do [[ $(caption) == *"move $expected "* ]] && break; sleep 0.05; done
[[ $(caption) =~ move\ $expected\ \([BW]\ [A-T][0-9]+\):\ lost\ [0-9]+\.[0-9] ]] ||
    fail "N did not show move $expected with its loss: $(caption)"
echo "N: $(caption)"
wait_asleep
screenshot "$TMP/mistake.png"
# The best line at the position on screen: numbered discs on the board.
key Home
wait_asleep
screenshot "$TMP/start.png"
[[ $(differ "$TMP/before.png" "$TMP/start.png") -gt 50 ]] || fail "no best line drawn at the start"

# Reopened: the graph at once, no analysis command sent.
kill "$VOREL_PID"
wait_exit
: >"$GAME/out.log"
VOREL_ARGS=("$record")
start_vorel
wait_for_line '^o[0-9]+ loadsgf '
# A loaded machine may show the window a little after its first command.
for _ in $(seq 50); do
    wait_asleep
    screenshot "$TMP/reopened.png"
    graph_room "$TMP/reopened.png" "$TMP/graph-reopened.png"
    [[ $(differ "$TMP/graph-0.png" "$TMP/graph-reopened.png") -gt 500 ]] && break
    sleep 0.1
done
[[ $(differ "$TMP/graph-0.png" "$TMP/graph-reopened.png") -gt 500 ]] || fail "no graph drawn in the reopened record"
! grep -Eq '^o[0-9]+ (kata-analyze|kata-search|lz-analyze|kata-set-param)' "$GAME/out.log" ||
    fail "an analysis command was sent on reopening: $(grep -E 'analy|kata-' "$GAME/out.log" | head -3)"
