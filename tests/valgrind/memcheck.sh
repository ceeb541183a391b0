#!/usr/bin/env bash
# A short game under valgrind's memcheck: a human (mouse clicks) on black
# against GNU Go on white, 9x9, three moves each, then a close request. Any
# memcheck error, or a block definitely lost, fails. Suppressions
# (tools/valgrind.supp) cover system libraries only. BUILD_DIR defaults to
# build/ (a sanitizer build cannot run under valgrind).
BUILD_DIR=${BUILD_DIR:-$(cd "$(dirname "$0")/../.." && pwd)/build}
source "$(dirname "$0")/../e2e/faults.sh"

start_xvfb
make_game_dir
human_against_gnugo 9
locate default.vgf 9 C3 E5 G7 C7 G3 E3 C5 G5
log=$TMP/memcheck.log
VOREL_RUNNER="valgrind --tool=memcheck --child-silent-after-fork=yes --error-exitcode=99 --leak-check=full --show-leak-kinds=definite
  --errors-for-leak-kinds=definite --track-origins=yes --num-callers=30
  --suppressions=$(cd "$(dirname "$0")/../.." && pwd)/tools/valgrind.supp --log-file=$log"
start_vorel 600  # valgrind starts slowly
wait_for_line '^o1 boardsize 9$' 1200
# GNU Go may already hold a point: a click judged illegal is followed by
# the next point.
legal=0
for point in C3 E5 G7 C7 G3 E3 C5 G5; do
    judged=$(count_lines '^i[01]$')
    click_at "$point"
    wait_for_count '^i[01]$' $((judged + 1))
    [[ "$(grep -E '^i[01]$' "$GAME/out.log" | tail -n 1)" == i1 ]] || continue
    legal=$((legal + 1))
    wait_for_count '^i([A-HJ-T][0-9]+|PASS)$' "$legal"
    ((legal < 3)) || break
done
((legal == 3)) || fail "only $legal moves were legal"
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit 1200
echo "--- memcheck: $(grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable' "$log" |
    sed 's/^==[0-9]*== *//' | tr '\n' ';')"
[[ "$EXIT_STATUS" -eq 0 ]] || { cat "$log" >&2; fail "exit status $EXIT_STATUS under memcheck"; }
grep -q 'ERROR SUMMARY: 0 errors' "$log" || { cat "$log" >&2; fail "memcheck found errors"; }
echo PASS
