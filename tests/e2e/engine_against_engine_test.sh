#!/usr/bin/env bash
# GNU Go against GNU Go with no input at all: the moves alternate, and each
# is told to the other engine.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
settings <<SETTINGS
boardsize 9
black 1
white 2
controller 1
computer1 gnugo-fast
computer2 gnugo-fast
graphics default.vgf
SETTINGS
start_vorel
wait_for_line '^i' 
for _ in $(seq 400); do
    [[ $(count_lines 'genmove_(black|white)$') -ge 12 ]] && break
    sleep 0.05
done
[[ $(count_lines 'genmove_(black|white)$') -ge 12 ]] || fail "the engines did not play a dozen moves"

moves=$(grep -oE 'genmove_(black|white)$' "$GAME/out.log" | sed -n 1,12p | tr '\n' ' ')
[[ "$moves" == "$(printf 'genmove_black genmove_white %.0s' 1 2 3 4 5 6)" ]] || fail "moves do not alternate: $moves"

# Every generated move (other than a pass) goes to the other engine: the
# line after each genmove's answer names it.
awk '/genmove_black$/ {want="black"} /genmove_white$/ {want="white"}
     /^i[A-HJ-T][0-9]+$/ && want != "" {mv=substr($0, 2); need=want " " mv; want=""; next}
     need != "" { if ($0 !~ (" " need "$")) { print "not told: " need; exit 1 } need="" }' \
    "$GAME/out.log" || fail "a generated move was not told to the other engine"
echo PASS
