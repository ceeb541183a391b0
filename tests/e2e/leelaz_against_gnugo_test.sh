#!/usr/bin/env bash
# Leela Zero (black) against GNU Go spoken to in version 2 (white), both
# through the adapter, another GNU Go refereeing, on 19 x 19. After 60 moves
# both players are stopped where they stand; the position a fresh GNU Go
# reports after the same moves is the one on screen, point for point.
source "$(dirname "$0")/leelaz.sh"

start_xvfb
leelaz_game_dir
settings <<SETTINGS
boardsize 19
black 2
white 3
controller 1
computer1 gnugo-fast
computer2 leelaz
computer3 gnugo-gtp2
graphics default.vgf
SETTINGS
start_vorel
moves() { count_lines '^o[0-9]+ genmove_(black|white)$'; }
for _ in $(seq 1200); do
    (($(moves) >= 61)) && break
    sleep 0.05
done
(($(moves) >= 61)) || fail "fewer than 60 moves were played"
leela=$(adapted_engine leelaz) gnugo=$(adapted_engine gnugo)
[[ -n "$leela" && -n "$gnugo" ]] || fail "no Leela Zero or GNU Go behind the adapters"
kill -STOP "$leela" "$gnugo"
# The move in flight, if any, is applied; then the trace stands still.
last=-1
for _ in $(seq 100); do
    size=$(stat -c %s "$GAME/out.log")
    [[ $size -eq $last ]] && break
    last=$size
    sleep 0.5
done
[[ $size -eq $last ]] || fail "the trace does not settle"
screenshot "$TMP/shot.png"

# The moves, in order: the answer that follows each generate-move command.
awk '/^o[0-9]+ genmove_black$/ { c = "black" } /^o[0-9]+ genmove_white$/ { c = "white" }
     /^i/ && c != "" { v = substr($0, 2); if (v !~ /^[A-HJ-T][0-9]+$/) v = "pass"; print c, v; c = "" }' \
    "$GAME/out.log" >"$TMP/moves"
(($(wc -l <"$TMP/moves") >= 60)) || fail "fewer than 60 answered moves in the trace"
{
    echo "boardsize 19"
    echo "clear_board"
    sed 's/^/play /' "$TMP/moves"
    echo "list_stones black"
    echo "list_stones white"
    echo "quit"
} | timeout 60 /usr/games/gnugo --mode gtp --quiet >"$TMP/replay" || fail "GNU Go could not replay the moves"
grep -q '^?' "$TMP/replay" && fail "GNU Go refused a move of the game: $(grep '^?' "$TMP/replay")"
black=" $(grep '^=' "$TMP/replay" | tail -n 3 | sed -n 1p | cut -c3-) "
white=" $(grep '^=' "$TMP/replay" | tail -n 3 | sed -n 2p | cut -c3-) "

points=()
for col in A B C D E F G H J K L M N O P Q R S T; do
    for row in $(seq 19); do points+=("$col$row"); done
done
locate default.vgf 19 "${points[@]}"
# Blue tells the three apart where brightness does not: the wood is yellow,
# a white stone grey-white, a black stone dark.
format=""
for p in "${points[@]}"; do
    read -r x y <<<"${POS[$p]}"
    format+="%[fx:int(255*p{$((x + 5)),$((y + 5))}.b)] "
done
read -ra seen <<<"$(convert "$TMP/shot.png" -format "$format" info:)"
wrong=""
for i in "${!points[@]}"; do
    p=${points[$i]} b=${seen[$i]}
    if [[ $black == *" $p "* ]]; then [[ $b -lt 50 ]] || wrong+=" $p(black:$b)"
    elif [[ $white == *" $p "* ]]; then [[ $b -gt 150 ]] || wrong+=" $p(white:$b)"
    else [[ $b -ge 50 && $b -le 150 ]] || wrong+=" $p(empty:$b)"; fi
done
[[ -z $wrong ]] || fail "the screen differs from GNU Go's position at:$wrong"
kill -CONT "$leela" "$gnugo"
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit 400
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS"
echo PASS
