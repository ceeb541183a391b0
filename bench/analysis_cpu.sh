#!/usr/bin/env bash
# The program's CPU share over SECONDS (default 10) with a human to move on
# 19 x 19 and KataGo (../shared/engines/katago) as white and analyst: with
# the analysis off, then on (four readings a second with ownership). Only
# the program's own time counts, not KataGo's.
#   BUILD_DIR=build bench/analysis_cpu.sh [SECONDS]
source "$(dirname "$0")/../tests/e2e/katago.sh"
seconds=${1:-10}
# Nanoseconds on a CPU, every thread of the program.
cpu_ns() { cat /proc/"$VOREL_PID"/task/*/schedstat | awk '{t += $1} END {print t}'; }
share() {
    local before after
    before=$(cpu_ns); sleep "$seconds"; after=$(cpu_ns)
    awk -v t=$((after - before)) -v s="$seconds" 'BEGIN {printf "%.3f %%", 100 * t / 1e9 / s}'
}
start_analyst_game
sleep 2
echo "analysis off: $(share)"
key a
wait_for_line '^o[0-9]+ kata-analyze'
echo "analysis on:  $(share)"
key a
wait_for_line '^i\([0-9]+ analysis lines\)$'
grep -E '^i\([0-9]+ analysis lines\)$' "$GAME/out.log"
