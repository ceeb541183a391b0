#!/usr/bin/env bash
# Measures Vorel against the floors it is built on and prints one table:
# each figure, its reference measured in the same run, the ratio, the target
# and whether it holds. The inner costs come from vorel_bench (Google
# Benchmark, pinned to one core); the whole-program figures start the real
# program under a private Xvfb and watch it from outside (/proc for CPU time
# and memory, an X event for the window), next to reference_loop, which
# opens the same window and runs the same loop with nothing else.
#
#   bench/run.sh [--quick] [--no-build] [--build-dir DIR] [--out FILE]
#
# --quick     short runs that only prove the harness works; no target is
#             judged and the exit status ignores them
# --no-build  use the binaries already in the build directory
# The results and the commit go to bench/results/<date>-<commit>.txt (with
# --quick, to the build directory) unless --out names a file. The program's
# standard output, the engine trace, goes to a file, as a user would keep it.
# Without --quick the exit status is 1 when a target is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
SOURCE=$PWD

QUICK=0 BUILD_STEP=1 BUILD="$SOURCE/build-bench" OUT=""
while (($#)); do
    case $1 in
        --quick) QUICK=1 ;;
        --no-build) BUILD_STEP=0 ;;
        --build-dir) BUILD=$(realpath "$2"); shift ;;
        --out) OUT=$2; shift ;;
        *) echo "usage: bench/run.sh [--quick] [--no-build] [--build-dir DIR] [--out FILE]" >&2; exit 2 ;;
    esac
    shift
done

if ((BUILD_STEP)); then
    tools/setup.sh
    cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$BUILD" -j "$(nproc)" >/dev/null
fi

# Durations in seconds: full run, quick run.
if ((QUICK)); then
    IDLE=1 THINK=1 PLAY=2 GNUGO=2 MAPS=1 LATENCY=1 SETTLE=0.5 MICRO=(--benchmark_min_time=0.01)
else
    IDLE=30 THINK=10 PLAY=5 GNUGO=30 MAPS=7 LATENCY=6 SETTLE=1
    MICRO=(--benchmark_min_time=0.5 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
fi

LOAD_START=$(cut -d' ' -f1-3 /proc/loadavg)
TMP=$(mktemp -d /tmp/vorel-bench.XXXXXX)
# Game records are kept (their cost is measured) in the private directory.
export XDG_DATA_HOME="$TMP/data"
XVFB_PID=""
# The program would read a user's own settings before the .Vorel written here.
export XDG_CONFIG_HOME="$TMP/config"
cleanup() {
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$TMP"
}
trap cleanup EXIT
trap "exit 1" INT TERM

# Everything measured runs on one core, the last one this process may use,
# so that a program and its engines pay the same wake-ups as the reference.
CPU=$(taskset -pc $$ | sed 's/.*: //; s/.*[,-]//')
pinned() { taskset -c "$CPU" "$@"; }

source tools/xvfb.sh
start_private_xvfb "$TMP" || { echo "Xvfb did not start" >&2; exit 1; }

# ---- measuring from outside ------------------------------------------------

# CPU time in nanoseconds of every thread of a process.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { print t + 0 }'; }
rss_kb() { awk '/^VmRSS/ { print $2 }' /proc/"$1"/status; }
now_ns() { date +%s%N; }
calc() { awk "BEGIN { printf \"%.${2:-2}f\", $1 }"; }
ratio() { awk "BEGIN { if ($2 > 0) printf \"%.2fx\", $1 / $2; else print \"-\" }"; }

# start NAME PROGRAM [ARGUMENTS...]: starts it pinned, standard output to
# $TMP/NAME.out, and waits for its window; sets PID and MAPPED (ms). With
# STAMP=--stamp the output lines carry the time they came; with
# STAMP=--damage the changes of the window's pixels come as "[drawn]" lines
# among them.
start() {
    local name=$1
    shift
    rm -f "$TMP/$name.map"
    # Only the program is pinned: a watcher on the same core would see its
    # output late.
    (cd / && exec "$BUILD/bench/mapwait" ${STAMP:-} "$TMP/$name.map" "$(command -v taskset)" -c "$CPU" "$@" \
        >"$TMP/$name.out" 2>"$TMP/$name.err") &
    RUNNER=$!
    for _ in $(seq 700); do [[ -s "$TMP/$name.map" ]] && break; sleep 0.05; done
    read -r PID MAPPED <"$TMP/$name.map" || { echo "$name: no report from mapwait" >&2; exit 1; }
    if [[ $MAPPED == ended || $MAPPED == timeout ]]; then
        echo "$name: $MAPPED before its window was mapped" >&2
        cat "$TMP/$name.err" >&2
        exit 1
    fi
}

# Ends what start() started (both programs quit on SIGTERM) and waits for it.
stop() {
    kill "$PID" 2>/dev/null || true
    wait "$RUNNER" 2>/dev/null || true
}

# CPU share of a core, in per cent, over SECONDS after the start-up settles.
cpu_share() {
    local seconds=$1 c0 t0 c1 t1
    sleep "$SETTLE"
    c0=$(cpu_ns "$PID") t0=$(now_ns)
    sleep "$seconds"
    c1=$(cpu_ns "$PID") t1=$(now_ns)
    calc "100 * ($c1 - $c0) / ($t1 - $t0)" 4
}

# Generated moves per second, counted in the trace, over SECONDS.
moves_per_second() {
    local name=$1 seconds=$2 m0 t0 m1 t1
    sleep "$SETTLE"
    m0=$(grep -c genmove "$TMP/$name.out" || true) t0=$(now_ns)
    sleep "$seconds"
    m1=$(grep -c genmove "$TMP/$name.out" || true) t1=$(now_ns)
    calc "($m1 - $m0) * 1e9 / ($t1 - $t0)" 1
}

# Waits until NAME's output holds a line matching the pattern (grep -E).
wait_for_line() { file_has_line "$TMP/$1.out" "$2" || { echo "$1: no line matching '$2'" >&2; exit 1; }; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# ---- the game directory and its engines ------------------------------------

GAME="$TMP/game"
mkdir -p "$GAME"
cp "$BUILD/vorel" "$BUILD/default.vgf" "$BUILD/timrom.ttf" "$BUILD/gnugo-fast" "$GAME/"
engine() {  # engine NAME SCRIPT-LINES: a scripted engine wrapper in the game directory
    printf '%b' "$2" >"$GAME/$1.script"
    printf '#!/bin/sh\nexec "%s" --script "%s"\n' "$BUILD/tests/scripted_engine" "$GAME/$1.script" >"$GAME/$1"
    chmod +x "$GAME/$1"
}
engine instant ''
engine filler 'play-first-empty\n'
engine hang 'genmove_black \\h\n'
settings() {  # settings BLACK WHITE ENGINE1 [ENGINE2]; engine 1 referees
    printf 'boardsize 19\nblack %s\nwhite %s\ncontroller 1\ncomputer1 %s\ncomputer2 %s\ngraphics default.vgf\n' \
        "$1" "$2" "$3" "${4:-}" >"$GAME/.Vorel"
}
VOREL="$GAME/vorel"
REFERENCE="$BUILD/bench/reference_loop"

# ---- the figures -----------------------------------------------------------

ROWS=()
FAILED=0
# row FIGURE VALUE REFERENCE RATIO TARGET HOLDS
row() {
    ROWS+=("$(printf '%s|%s|%s|%s|%s|%s' "$@")")
    [[ $6 == no ]] && FAILED=1
    return 0
}
judge() {  # judge VALUE OP LIMIT: yes or no
    awk "BEGIN { print ($1 $2 $3) ? \"yes\" : \"no\" }"
}

echo "inner costs (vorel_bench on core $CPU)..." >&2
pinned "$BUILD/bench/vorel_bench" "${MICRO[@]}" --benchmark_out="$TMP/micro.csv" \
    --benchmark_out_format=csv >"$TMP/micro.txt"
# Real time in microseconds of a benchmark, its median when it was repeated;
# nothing for a benchmark that is not there.
micro() {
    awk -F, -v name="$1" '{ gsub(/"/, "", $1) }
        $1 == name "_median" { m = $3 } $1 == name { p = $3 }
        END { t = (m != "") ? m : p; if (t != "") printf "%.3f", t / 1000 }' "$TMP/micro.csv"
}
# ratio_row FIGURE BENCHMARK REFERENCE-BENCHMARK OP LIMIT UNIT; the OP
# "report" judges nothing.
ratio_row() {
    local v r q target="$4 $5x" holds
    [[ $4 == report ]] && target=report
    v=$(micro "$2") r=$(micro "$3")
    if [[ -z $v || -z $r ]]; then
        row "$1" "missing" "" "" "$target" "no"
        return
    fi
    q=$(calc "$v / $r" 3)
    if [[ $4 == report ]]; then holds=-; else holds=$(judge "$q" "$4" "$5"); fi
    row "$1" "$v $6" "$r $6" "${q}x" "$target" "$holds"
}
ratio_row "1 GTP color, through GTP vs raw" BM_GtpColor BM_RawColor "<=" 1.10 µs
ratio_row "1 GTP is_legal, through GTP vs raw" BM_GtpIsLegal BM_RawIsLegal "<=" 1.10 µs
ratio_row "2 human move, Game::blackM vs raw sum" BM_GameBlackM BM_RawBlackM "<=" 1.15 µs
ratio_row "3 board view, one move vs full repaint" BM_ViewMove BM_ViewRepaint "<=" 0.05 µs
ratio_row "15 pointer stone moved vs one move's redraw" BM_PointerStoneMove BM_ViewMove "<=" 1 µs
for size in 27/27 120/90 800/600; do
    ratio_row "4 dirty copy ${size/\//x}, blit vs memcpy" "BM_DirtyBlit/$size" "BM_DirtyMemcpy/$size" "<=" 3 µs
done
ratio_row "14 board view at 1600x1200, one move vs at 800x600" BM_ViewMoveLarge BM_ViewMove "<=" 5 µs
ratio_row "14 resize to 1600x1200, the view laid out vs a move" BM_FitView BM_ViewMoveLarge report "" µs
ratio_row "12 seat move, through vorel-gtp2 vs direct" BM_Gtp2Seat BM_RawSeat "<=" 1.2 µs
ratio_row "12 GTP color, through vorel-gtp2 vs direct" BM_Gtp2Color BM_RawColor "<=" 1.2 µs

echo "idle, human to move..." >&2
settings 0 1 instant
start vorel-idle "$VOREL"; idle=$(cpu_share "$IDLE"); stop
echo "idle with a clock running, human to move..." >&2
settings 0 1 instant
echo "time 3600" >>"$GAME/.Vorel"  # runs for the whole measurement, one redraw a second
start vorel-clock "$VOREL"; clocked=$(cpu_share "$IDLE"); stop
echo "an engine thinking..." >&2
settings 1 0 hang
# The window's changes are counted too: the status shows the engine's
# seconds, one redraw a second and no more.
STAMP=--damage start vorel-think "$VOREL"
sleep "$SETTLE"  # the start-up's own drawing is over
d0=$(grep -c '\[drawn\]' "$TMP/vorel-think.out" || true)
think=$(cpu_share "$THINK")  # settles once more, then measures
d1=$(grep -c '\[drawn\]' "$TMP/vorel-think.out" || true)
stop
redraws=$(calc "($d1 - $d0) / ($SETTLE + $THINK)" 2)
# Against qgo left open, measured in the same run, when it is installed;
# otherwise against the loop that polls every 10 ms.
QGO=/usr/games/qgo
mkdir -p "$TMP/qgo-home"
if [[ -x $QGO ]]; then
    echo "qgo idle..." >&2
    HOME="$TMP/qgo-home" start qgo-idle "$QGO"; r=$(cpu_share "$IDLE"); stop
    ridle="$r % qgo" rthink="$r % qgo idle" rt=$r
else
    start ref-idle "$REFERENCE" idle; r=$(cpu_share "$IDLE"); stop
    start ref-think "$REFERENCE" think "$GAME/hang"; rt=$(cpu_share "$THINK"); stop
    ridle="$r % 10 ms loop" rthink="$rt % 10 ms loop"
fi
row "5 idle CPU, human to move, ${IDLE} s" "$idle %" "$ridle" "$(ratio "$idle" "$r")" "<= 0.05 %" \
    "$(judge "$idle" "<=" 0.05)"
row "5 idle CPU, a clock running, human to move" "$clocked %" "$idle % no clock" "$(ratio "$clocked" "$idle")" \
    "<= 0.05 %" "$(judge "$clocked" "<=" 0.05)"
row "5 CPU while an engine thinks, ${THINK} s" "$think %" "$rthink" "$(ratio "$think" "$rt")" "<= 0.1 %" \
    "$(judge "$think" "<=" 0.1)"
row "5 redraws a second while an engine thinks" "$redraws /s" "" "" "<= 1.1 /s" "$(judge "$redraws" "<=" 1.1)"

echo "engine against engine, instant engines..." >&2
settings 1 2 filler filler
start vorel-play "$VOREL"; v=$(moves_per_second vorel-play "$PLAY")
# Memory once 200 moves have been played on the 19 x 19 board.
for _ in $(seq 400); do (($(grep -c genmove "$TMP/vorel-play.out") >= 200)) && break; sleep 0.05; done
rss=$(rss_kb "$PID"); stop
start ref-play "$REFERENCE" play "$GAME/filler" "$GAME/filler"; r=$(moves_per_second ref-play "$PLAY")
refrss=$(rss_kb "$PID"); stop
q=$(calc "$v / $r")
row "6 moves/s, instant engines (bound 50/s)" "$v /s" "$r /s" "${q}x" ">= 0.95x" "$(judge "$q" ">=" 0.95)"

echo "two GNU Go engines at level 1..." >&2
settings 1 2 gnugo-fast gnugo-fast
start vorel-gnugo "$VOREL"; v=$(cpu_share "$GNUGO"); stop
start ref-gnugo "$REFERENCE" play "$GAME/gnugo-fast" "$GAME/gnugo-fast"; r=$(cpu_share "$GNUGO"); stop
row "7 CPU, GNU Go vs GNU Go (kigo 43-52 %)" "$v %" "$r %" "$(calc "$v / $r")x" "<= 5 %" "$(judge "$v" "<=" 5)"

echo "window mapped..." >&2
settings 0 1 instant
: >"$TMP/maps-vorel"; : >"$TMP/maps-ref"; : >"$TMP/split"
for i in $(seq "$MAPS"); do
    start ref-map "$REFERENCE" idle; echo "$MAPPED" >>"$TMP/maps-ref"; stop
    # The start-up lines, each stamped as it arrives, split the time.
    STAMP=--stamp start vorel-map "$VOREL"; echo "$MAPPED" >>"$TMP/maps-vorel"
    wait_for_line vorel-map '^[0-9.]+ o'; stop
    awk '$2 == "This" { hello = $1 } $NF == "datafile..." { data = $1 } $NF == "video..." { video = $1 }
        $2 == "[mapped]" { mapped = $1 } $2 ~ /^o/ && !engines { engines = $1 }
        END { print hello, video - data, mapped - video, engines - mapped }' "$TMP/vorel-map.out" >>"$TMP/split"
done
v=$(median <"$TMP/maps-vorel") r=$(median <"$TMP/maps-ref") q=$(calc "$v / $r")
row "8 start to window mapped" "$v ms" "$r ms" "${q}x" "<= 1.1x" "$(judge "$q" "<=" 1.1)"

mb=$(calc "$rss / 1024" 1)
row "9 resident after 200 moves, 19x19" "$mb MB" "$(calc "$refrss / 1024" 1) MB" \
    "$(calc "$rss / $refrss")x" "<= 30 MB" "$(judge "$mb" "<=" 30)"

# qgo, another Go front end, used as a user would, when it is installed.
if [[ -x $QGO ]]; then
    echo "qgo..." >&2
    : >"$TMP/maps-qgo"
    for i in $(seq "$MAPS"); do
        HOME="$TMP/qgo-home" start qgo "$QGO"; echo "$MAPPED" >>"$TMP/maps-qgo"
        sleep "$SETTLE"; qgorss=$(rss_kb "$PID"); stop
    done
    g=$(median <"$TMP/maps-qgo") q=$(calc "$v / $g")
    row "8 start to window mapped, vs qgo" "$v ms" "$g ms" "${q}x" "<= 0.5x" "$(judge "$q" "<=" 0.5)"
    q=$(calc "$rss / $qgorss")
    row "9 resident, vs qgo idle" "$mb MB" "$(calc "$qgorss / 1024" 1) MB" "${q}x" "< 0.33x" "$(judge "$q" "<" 0.3334)"
else
    row "8/9 vs qgo" "qgo not installed" "" "" "" "-"
fi

ratio_row "10 theme load vs reading its bytes" BM_LoadTheme BM_ReadThemeBytes report "" µs
split=()
for column in 1 2 3 4; do split+=("$(awk -v c=$column '{ print $c }' "$TMP/split" | median)"); done
row "10 start-up: to first line (SDL)" "${split[0]} ms" "" "" "report" "-"
row "10 start-up: theme file" "${split[1]} ms" "" "" "report" "-"
row "10 start-up: video mode to window mapped" "${split[2]} ms" "" "" "report" "-"
row "10 start-up: mapped to first engine command" "${split[3]} ms" "" "" "report" "-"

# The game record, 19x19, 300 moves, comments and variations: opening one is
# a moment among the engines' start; the writer runs after every move and the
# path before every jump, within a step's 30 ms.
limit_row() {  # limit_row FIGURE BENCHMARK LIMIT-µs
    local v
    v=$(micro "$2")
    if [[ -z $v ]]; then row "$1" "missing" "" "" "<= $3 µs" "no"; return; fi
    row "$1" "$v µs" "" "" "<= $3 µs" "$(judge "$v" "<=" "$3")"
}
limit_row "14 record read, UTF-8" BM_RecordRead/0 5000
limit_row "14 record read, GB2312 decoded" BM_RecordRead/1 5000
limit_row "14 record written" BM_RecordWrite 1000
limit_row "14 path to move 300" BM_RecordPath 1000
# Another position of a 19x19 game at move 200, GNU Go refereeing: every
# engine brought there and the board redrawn, a step within 30 ms and a jump
# of 100 moves within 150 ms; again with KataGo as the analyst, analysing
# (skipped, "missing", where ../shared/engines/katago is absent).
limit_row "15 one step back or forward, move 200" BM_PositionStep 30000
limit_row "15 a jump of 100 moves" BM_PositionJump100 150000
limit_row "15 a step while reviewing (line, comment, variations read)" BM_ReviewStep 30000
limit_row "15 a jump of 100 moves while reviewing" BM_ReviewJump100 150000
limit_row "15 one step, KataGo analysing in step" BM_PositionStepKataGo 30000
limit_row "15 a jump of 100 moves, KataGo analysing" BM_PositionJump100KataGo 150000

echo "engine answer to stone on screen..." >&2
# Two engines that each think 100 ms, so that every answer comes while the
# program waits for it. Per move: the engine's answer sent (its own stamp on
# the monotonic clock), the trace line of the answer, and the first change of
# the window's pixels after it.
engine slow "play-first-empty\nthink 100\nstamp $TMP/answered\n"
settings 1 2 slow slow
: >"$TMP/answered"
STAMP=--damage start vorel-latency "$VOREL"; sleep "$LATENCY"; stop
awk 'FNR == NR { sent[++answers] = $1; next }
    $2 == "[clock]" { clock = $3 }
    $3 ~ /^genmove_/ { out = 1; next }
    out && $2 ~ /^i/ { traced = $1; out = 0; moves++; next }
    traced != "" && $2 == "[drawn]" {
        if (moves <= answers) printf "%.2f %.2f\n", $1 - (sent[moves] - clock), $1 - traced
        traced = ""
    }' "$TMP/answered" "$TMP/vorel-latency.out" >"$TMP/latency"
n=$(wc -l <"$TMP/latency")
if ((n == 0)); then
    row "11 engine answer to its stone on screen" "missing" "" "" "<= 5 ms" "no"
else
    a=$(awk '{ print $1 }' "$TMP/latency" | median) t=$(awk '{ print $2 }' "$TMP/latency" | median)
    row "11 engine answer to its stone on screen, median of $n" "$a ms" "" "" "<= 5 ms" "$(judge "$a" "<=" 5)"
    row "11 answer's trace line to its stone on screen" "$t ms" "" "" "<= 5 ms" "$(judge "$t" "<=" 5)"
fi

echo "click to its stone on screen, records on a slow disk..." >&2
# A human on black clicks points in turn against an engine that answers at
# once; every fsync (the record is synced twice a move) takes 50 ms longer
# (bench/slowfsync.cpp, preloaded). Per click: from the click sent (the
# shell's clock) to the first change of the window's pixels after it.
settings 0 1 filler
: >"$TMP/clicks"
LD_PRELOAD="$BUILD/bench/libslowfsync.so" STAMP=--damage start vorel-click "$VOREL"
window=$(xdotool search --pid "$PID" 2>/dev/null | head -n 1 || true)
points=(D4 E4 F4 G4 H4 J4 K4 L4 M4 N4)
((QUICK)) && points=(D4 E4)
moves=0
while read -r point x y; do
    ((moves++)) || true
    echo "$EPOCHREALTIME" >>"$TMP/clicks"
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1 mouseup 1
    # The engine's answer, then its record's two slow syncs.
    for _ in $(seq 100); do (($(grep -c '^[0-9.]* i' "$TMP/vorel-click.out") >= moves)) && break; sleep 0.05; done
    sleep 0.3
done < <(cd "$GAME" && "$BUILD/tests/theme_points" default.vgf 19 "${points[@]}" 2>/dev/null)
stop
awk 'FNR == NR { clicked[++n] = $1 * 1000; next }
    $2 == "[wallclock]" { wall = $3 }
    $2 == "[drawn]" { drawn[++d] = wall + $1 }
    END { for (i = 1; i <= n; ++i) for (j = 1; j <= d; ++j) if (drawn[j] > clicked[i]) { printf "%.2f\n", drawn[j] - clicked[i]; break } }' \
    "$TMP/clicks" "$TMP/vorel-click.out" >"$TMP/click-latency"
n=$(wc -l <"$TMP/click-latency")
if ((n == 0)); then
    row "13 click to its stone, fsync 50 ms" "missing" "" "" "<= 20 ms" "no"
else
    c=$(median <"$TMP/click-latency")
    row "13 click to its stone on screen, fsync 50 ms, median of $n" "$c ms" "" "" "<= 20 ms" "$(judge "$c" "<=" 20)"
fi

# ---- the table and the results file ---------------------------------------

commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)
dirty=$(git status --porcelain 2>/dev/null | grep -q . && echo " (with uncommitted changes)" || true)
if [[ -z $OUT ]]; then
    if ((QUICK)); then OUT="$BUILD/bench-quick.txt"
    else OUT="$SOURCE/bench/results/$(date +%Y-%m-%d-%H%M)-$commit.txt"; fi
fi
{
    echo "Vorel benchmarks, commit $commit$dirty, $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "$(nproc) cores, measured on core $CPU; $(uname -r); $( ((QUICK)) && echo "quick run: no target judged" || echo "full run")"
    echo "machine load (1, 5, 15 min averages): at the start $LOAD_START; at the end $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "program standard output (the engine trace) to a file"
    echo
    printf '%s\n' "figure|value|reference|ratio|target|holds" "${ROWS[@]}" | column -t -s '|' -o ' | '
} | tee "$OUT"
echo "written to $OUT" >&2
((QUICK)) || exit "$FAILED"
