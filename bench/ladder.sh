#!/usr/bin/env bash
# Measures KataGo settings against GNU Go levels with vorel-match, a pairing
# at a time, in rounds of --jobs games, until the first engine's 95 % Wilson
# interval is within +-10 % or the pairing reaches its most games; stops
# everything at the deadline, the game in progress discarded.
#
#   bench/ladder.sh [--build-dir DIR] [--jobs N] [--until HH:MM] [--out DIR] PAIRINGS
#
# PAIRINGS: one pairing a line, "NAME SIZE LEVEL VISITS OVERRIDE MOST" (the
# KataGo setting's name, board size, GNU Go level, maxVisits, further KataGo
# settings or "-", most games); '#' begins a comment. Each pairing's folder
# is OUT/SIZE/NAME-vs-gnugo-LEVEL, played on where it stopped. KataGo comes
# from KATAGO, KATAGO_MODEL and KATAGO_CONFIG (default: ../shared's).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$PWD/build JOBS=6 UNTIL="" OUT=$PWD/bench/results/ladder
while (($# > 1)); do
    case $1 in
        --build-dir) BUILD=$(realpath "$2"); shift ;;
        --jobs) JOBS=$2; shift ;;
        --until) UNTIL=$2; shift ;;
        --out) OUT=$(realpath -m "$2"); shift ;;
        *) echo "usage: bench/ladder.sh [--build-dir DIR] [--jobs N] [--until HH:MM] [--out DIR] PAIRINGS" >&2; exit 2 ;;
    esac
    shift
done
(($# == 1)) || { echo "usage: bench/ladder.sh [options] PAIRINGS" >&2; exit 2; }
PAIRINGS=$1
SHARED=$(realpath -m "$PWD/../shared/engines/katago")
export KATAGO=${KATAGO:-$SHARED/katago} KATAGO_MODEL=${KATAGO_MODEL:-$SHARED/g170-b6c96.bin.gz}
export KATAGO_CONFIG=${KATAGO_CONFIG:-$SHARED/gtp.cfg}
deadline=0
[[ -n "$UNTIL" ]] && deadline=$(date -d "$UNTIL" +%s)

# The first engine's interval from the report: "LOW HIGH" in per cent.
interval() {
    "$BUILD/vorel-match" report "$1" 2>/dev/null |
        sed -n "s/^first's win rate: .* (95 %: \([0-9.]*\) % to \([0-9.]*\) %)$/\1 \2/p"
}

MATCH_PID=""
stop_match() { [[ -n "$MATCH_PID" ]] && kill "$MATCH_PID" 2>/dev/null; wait "$MATCH_PID" 2>/dev/null || true; }
trap 'stop_match; exit 130' INT TERM

while read -r name size level visits override most; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    dir=$OUT/$size/$name-vs-gnugo-$level
    katago="env VOREL_KATAGO_VISITS=$visits"
    [[ "$override" != - ]] && katago+=" VOREL_KATAGO_OVERRIDE=$override"
    katago+=" $BUILD/katago"
    games=0
    mkdir -p "$(dirname "$dir")"
    while :; do
        if [[ -f "$dir/results.tsv" ]]; then
            read -r low high <<<"$(interval "$dir")"
            games=$(($(wc -l <"$dir/results.tsv") - 1))
            # Within +-10 %: the interval is at most 20 points wide.
            if awk -v l="$low" -v h="$high" 'BEGIN { exit !(h - l <= 20) }'; then break; fi
        fi
        ((games >= most)) && break
        if ((deadline)) && (($(date +%s) >= deadline)); then echo "deadline reached"; exit 0; fi
        next=$((games + JOBS))
        ((next > most)) && next=$most
        echo "$(date +%T) $size $name vs gnugo $level: games $((games + 1)) to $next"
        "$BUILD/vorel-match" --first "$katago" --second "/usr/games/gnugo --mode gtp --level $level" \
            --referee "/usr/games/gnugo --mode gtp" --size "$size" --games "$next" --jobs "$JOBS" \
            --out "$dir" >/dev/null &
        MATCH_PID=$!
        while kill -0 "$MATCH_PID" 2>/dev/null; do
            if ((deadline)) && (($(date +%s) >= deadline)); then stop_match; echo "deadline reached"; exit 0; fi
            sleep 5
        done
        status=0
        wait "$MATCH_PID" || status=$?
        MATCH_PID=""
        # A mistake in the options, or a folder it cannot use: no more rounds.
        if ((status > 1)) || [[ ! -f "$dir/results.tsv" ]]; then echo "vorel-match failed ($status): pairing left"; break; fi
        # Every game failed (a setting KataGo refuses, say): no more rounds.
        if "$BUILD/vorel-match" report "$dir" | grep -q '^games: 0 '; then echo "no game has a result: pairing left"; break; fi
    done
    echo "$(date +%T) $size $name vs gnugo $level: done, $games games, $(interval "$dir")"
done <"$PAIRINGS"
