#!/usr/bin/env bash
# The whole-game analysis against KataGo driven directly, side by side in
# one run: KataGo (../shared/engines/katago, one search thread) searches the
# 180 positions of bench/game180.sgf at VISITS visits each by
# "kata-search_analyze_cancellable", the fastest search a GTP front end can
# reach (bench/katago_direct.py), then Vorel analyses the same record with
# G at the same visits and configuration. While Vorel's analysis runs, Right
# is pressed every half second: each key's time to the first change of the
# board's pixels (the window's damage, bench/mapwait); before the keys,
# Vorel's own CPU share over 10 s of the analysis (its threads, not KataGo's).
#   BUILD_DIR=build bench/game_analysis.sh [VISITS]   (default 25)
source "$(dirname "$0")/../tests/e2e/katago.sh"
visits=${1:-25}
record=$(cd "$(dirname "$0")" && pwd)/game180.sgf
calc() { awk "BEGIN { printf \"%.${2:-2}f\", $1 }"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { print t + 0 }'; }

echo "KataGo alone, 180 positions at $visits visits..." >&2
direct=$(python3 "$(dirname "$0")/katago_direct.py" "$record" "$visits" \
    "$KATAGO" gtp -model "$KATAGO_MODEL" -config "$KATAGO_CONFIG")

echo "Vorel's whole-game analysis of the same..." >&2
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
reviewvisits $visits
SETTINGS
cp "$record" "$TMP/game.sgf"
(cd / && exec "$BUILD_DIR/bench/mapwait" --damage "$TMP/map" "$GAME/vorel" "$TMP/game.sgf" \
    >"$GAME/out.log" 2>"$GAME/err.log") &
runner=$!
for _ in $(seq 700); do [[ -s "$TMP/map" ]] && break; sleep 0.05; done
read -r VOREL_PID _ <"$TMP/map"
WINDOW=$(xdotool search --onlyvisible --name '^Vorel($|: )' | head -n 1)
wait_for_line 'loadsgf '
sleep 2
key Home
sleep 0.5
: >"$TMP/keys"
t0=$EPOCHREALTIME
key g
for _ in $(seq 20); do [[ $(caption) == *analysing* ]] && break; sleep 0.05; done
# The CPU share over 10 s of the analysis alone, then the keys.
c0=$(cpu_ns "$VOREL_PID") s0=$EPOCHREALTIME
sleep 10
c1=$(cpu_ns "$VOREL_PID") s1=$EPOCHREALTIME
last=$EPOCHREALTIME
while [[ $(caption) == *analysing* ]]; do
    if awk -v a="$EPOCHREALTIME" -v b="$last" 'BEGIN { exit !(a - b >= 0.5) }'; then
        last=$EPOCHREALTIME
        echo "$last" >>"$TMP/keys"
        key Right
    fi
    sleep 0.02
done
t1=$EPOCHREALTIME
kill "$VOREL_PID"
wait "$runner" 2>/dev/null || true
mine=$(calc "$t1 - $t0" 3)
share=$(calc "100 * ($c1 - $c0) / 1e9 / ($s1 - $s0)" 3)
# A key's latency: to the first change after it inside the board (left of x 600).
awk 'FNR == NR { keys[++n] = $1 * 1000; next }
    $2 == "[wallclock]" { wall = $3 }
    $2 == "[drawn]" && $3 < 600 { drawn[++d] = wall + $1 }
    END { for (i = 1; i <= n; ++i) for (j = 1; j <= d; ++j) if (drawn[j] > keys[i]) { printf "%.2f\n", drawn[j] - keys[i]; break } }' \
    "$TMP/keys" "$GAME/out.log" >"$TMP/latency"
searches=$(grep -cE '^[0-9.]+ o[0-9]+ kata-search_analyze_cancellable' "$GAME/out.log" || true)
echo "figure|value|reference|ratio|target"
echo "14 whole game, 180 positions at $visits visits ($searches searches): Vorel vs KataGo direct|$mine s|$direct s|$(calc "$mine / $direct" 3)x|<= 1.15x"
echo "14 key to the board redrawn during the analysis, median of $(wc -l <"$TMP/latency")|$(median <"$TMP/latency") ms|||<= 50 ms"
echo "14 Vorel's own CPU during the analysis, 10 s without input|$share %|||< 2 %"
