#!/usr/bin/env bash
# Prints the ladder's table (markdown) from its result folders: each KataGo
# setting against each GNU Go level, with the games, KataGo's win rate and
# its 95 % Wilson interval, and the Elo difference with its interval.
#
#   bench/ladder-table.sh [--build-dir DIR] [LADDER]   (default bench/results/ladder)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$PWD/build
if [[ ${1:-} == --build-dir ]]; then BUILD=$(realpath "$2"); shift 2; fi
LADDER=${1:-bench/results/ladder}

# A key that orders the settings from the weakest: a hotter policy is
# weaker, more visits stronger.
strength_key() {
    case $1 in
        t*-v1) awk -v t="${1%-v1}" 'BEGIN { printf "%09.3f\n", 1000 - substr(t, 2) }' ;;
        v*) printf '%09.3f\n' $((1000 + ${1#v})) ;;
        *) echo 0 ;;
    esac
}

# The setting as its folder names it, in words.
setting() {
    case $1 in
        v1) echo "1 visit (the policy's first choice)" ;;
        v*) echo "${1#v} visits" ;;
        t*-v1) local t=${1%-v1}; echo "1 visit, policy at temperature ${t#t}" ;;
        *) echo "$1" ;;
    esac
}

echo "| board | KataGo setting | GNU Go level | games | KataGo's win rate (95 %) | Elo difference (95 %) | moves a game | KataGo s/move | GNU Go s/move |"
echo "|---|---|---|---|---|---|---|---|---|"
for dir in "$LADDER"/*/*-vs-gnugo-*/; do
    [[ -f "$dir/results.tsv" ]] || continue
    name=$(basename "$dir")
    size=$(basename "$(dirname "$dir")")
    report=$("$BUILD/vorel-match" report "$dir")
    games=$(sed -n 's/^games: \([0-9]*\) .*/\1/p' <<<"$report")
    ((games > 0)) || continue
    rate=$(sed -n "s/^first's win rate: \(.*\) (95 %: \(.*\) to \(.*\))$/\1 (\2 to \3)/p" <<<"$report")
    elo=$(sed -n 's/^Elo difference (first - second): \(.*\) (95 %: \(.*\) to \(.*\))$/\1 (\2 to \3)/p' <<<"$report")
    moves=$(sed -n 's/^mean length: \(.*\) moves$/\1/p' <<<"$report")
    read -r first second < <(sed -n 's/^mean time a move: first \(.*\) s, second \(.*\) s$/\1 \2/p' <<<"$report")
    key=$(strength_key "${name%-vs-gnugo-*}")
    printf '%02d %02d %s\t' "$size" "${name##*-}" "$key"
    echo "| ${size} x ${size} | $(setting "${name%-vs-gnugo-*}") | ${name##*-} | $games | $rate | $elo | $moves | $first | $second |"
done | sort | cut -f2-
