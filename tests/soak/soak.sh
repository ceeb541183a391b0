#!/usr/bin/env bash
# A long game of GNU Go against GNU Go (the fast wrapper, 19x19) in a
# private X server, with New pressed every EVERY moves, and whenever a game
# has ended, as a user would:
#
#   tests/soak/soak.sh [MOVES [EVERY [RSS_LIMIT_KB]]]     (2000, 200, 1024)
#
# Prints the program's resident memory, descriptors and zombie engines every
# EVERY moves, then checks: memory grown by less than RSS_LIMIT_KB since the
# first New (the warm-up; an empty limit only prints), the descriptor count
# flat, no zombie, the same two engines all along, and after a close request
# exit status 0 with no engine left. BUILD_DIR defaults to build/.
BUILD_DIR=${BUILD_DIR:-$(cd "$(dirname "$0")/../.." && pwd)/build}
source "$(dirname "$0")/../e2e/faults.sh"

moves=${1:-2000}
every=${2:-200}
rss_limit=${3-1024}

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$VOREL_PID/status"; }
generated() { count_lines 'genmove_(black|white)$'; }

start_xvfb
make_game_dir
settings <<SETTINGS
boardsize 19
black 1
white 2
controller 1
computer1 gnugo-fast
computer2 gnugo-fast
graphics default.vgf
SETTINGS
locate default.vgf 19 button:2
start_vorel
wait_for_line 'genmove_black$'
engines=$(engine_pids | sort | tr '\n' ' ')
[[ $(wc -w <<<"$engines") -eq 2 ]] || fail "expected two engines, found: $engines"

printf '%8s %10s %12s %8s\n' moves "RSS (kB)" descriptors zombies
started=$SECONDS
results=0
for ((mark = every; mark <= moves; mark += every)); do
    until (($(generated) >= mark)); do
        # A game that ended (both passed, or one resigned) is followed by a new one.
        if (($(count_lines '^  result ') > results)); then
            results=$((results + 1))
            click_at button:2
        fi
        kill -0 "$VOREL_PID" 2>/dev/null || fail "the program ended after $(generated) moves"
        ((SECONDS - started < 60 * moves / 100 + 120)) || fail "stalled at $(generated) moves"
        sleep 0.2
    done
    rss=$(rss_kb) fds=$(descriptors) dead=$(zombies)
    printf '%8d %10d %12d %8d\n' "$(generated)" "$rss" "$fds" "$dead"
    [[ "$dead" -eq 0 ]] || fail "a zombie engine"
    [[ "$(engine_pids | sort | tr '\n' ' ')" == "$engines" ]] || fail "the engines changed"
    if ((mark == every)); then
        warm_rss=$rss warm_fds=$fds
    else
        [[ "$fds" -eq "$warm_fds" ]] || fail "descriptors went from $warm_fds to $fds"
    fi
    last_rss=$rss
    sizes=$(count_lines ' boardsize 19$')
    click_at button:2  # New: awaits the move that is out, then starts afresh
    wait_for_count ' boardsize 19$' $((sizes + 2))
done

growth=$((last_rss - warm_rss))
echo "moves $(generated), resident memory $warm_rss kB after warm-up, $last_rss kB at the end" \
     "($growth kB), descriptors $warm_fds, zombies 0, $((SECONDS - started)) s"
if [[ -n "$rss_limit" ]]; then
    ((growth < rss_limit)) || fail "resident memory grew by $growth kB"
fi
expect_clean_close $engines
echo "no engine left; PASS"
