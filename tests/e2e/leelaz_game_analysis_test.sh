#!/usr/bin/env bash
# The whole-game analysis by Leela Zero (through the adapter, the all-zero
# network made here), GNU Go refereeing: G runs through every position of a
# 100-move record by "lz-analyze" streams stopped at the visits, to the end,
# and the record gets black's win rate on every move node and no score lead.
source "$(dirname "$0")/leelaz.sh"

start_xvfb
leelaz_game_dir
settings <<SETTINGS
boardsize 19
black 0
white 0
controller 1
analyst 2
computer1 gnugo-fast
computer2 leelaz
graphics default.vgf
reviewvisits 8
SETTINGS
cp "$(dirname "$0")/records/analysis_game.sgf" "$TMP/game.sgf"
VOREL_ARGS=("$TMP/game.sgf")
start_vorel
wait_for_line '^o[0-9]+ loadsgf '
wait_asleep
caption() { xdotool getwindowname "$WINDOW"; }
xdotool key --window "$WINDOW" g
wait_for_line '^o[0-9]+ lz-analyze [bw] 10$'
for _ in $(seq 1200); do
    [[ $(caption) == *analysing* ]] || break
    sleep 0.1
done
[[ $(caption) != *analysing* ]] || fail "the analysis did not end: $(caption)"
searches=$(count_lines '^o[0-9]+ lz-analyze [bw] 10$')
[[ $searches -ge 101 ]] || fail "only $searches searches for 101 positions"
! grep -q 'kata-set-param' "$GAME/out.log" || fail "a KataGo command was sent to Leela Zero"

files=("$XDG_DATA_HOME"/vorel/games/*.sgf)
[[ ${#files[@]} -eq 1 ]] || fail "expected one record, found: ${files[*]}"
python3 - "${files[0]}" <<'PY' || fail "the record's win rates are wrong: $(head -c 600 "${files[0]}")"
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
nodes = [n for n in re.findall(r";([^;()]*)", text) if re.search(r"(^|\])\s*[BW]\[", n) or re.match(r"\s*[BW]\[", n)]
assert len(nodes) == 100, len(nodes)
for n in nodes:
    m = re.search(r"SBKV\[([-0-9.]+)\]", n)
    assert m and 0 <= float(m.group(1)) <= 100, n
assert "SBKS" not in text
PY
# The caption tells a loss in win rate at a move, never in points of a score.
xdotool key --window "$WINDOW" End
for _ in $(seq 100); do [[ $(caption) == *lost* ]] && break; sleep 0.05; done
[[ $(caption) =~ lost\ [0-9]+\.[0-9]% ]] || fail "no loss in win rate in the caption: $(caption)"
