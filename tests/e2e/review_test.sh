#!/usr/bin/env bash
# Reviewing a commented record of a handicap game (setup stones, a
# variation, a result): it opens for review; Home shows the setup, Right ten
# times the position after move 10, End the last one, each read from the
# screen against GNU Go's own replay of the record; the wheel steps both
# ways; the status and the caption tell the move, the comment area changes
# with it, and no engine is asked for a move. A click at an earlier move
# plays on from there: the engines follow that position, the move is sent
# and answered, and the game's record holds both lines, each of which GNU
# Go loads.
source "$(dirname "$0")/lib.sh"

# A command that fails names its line rather than ending the test unheard.
trap 'fail "a command failed at line $LINENO"' ERR
RECORD="$(dirname "$0")/records/review_game.sgf"
GAMES=$XDG_DATA_HOME/vorel/games
start_xvfb
make_game_dir
human_against_gnugo 19
cp "$RECORD" "$TMP/game.sgf"
COLUMNS=ABCDEFGHJKLMNOPQRST
VERTICES=()
for ((c = 0; c < 19; c++)); do for ((r = 1; r <= 19; r++)); do VERTICES+=("${COLUMNS:c:1}$r"); done; done
locate default.vgf 19 "${VERTICES[@]}" comment comment-end status status-end

# The stones of a screenshot, "B D4" or "W Q16" a line, sorted: each point
# read a little off its centre (clear of the lines and the last move's mark).
stones_on_screen() {
    local name x y
    for name in "${VERTICES[@]}"; do
        read -r x y <<<"${POS[$name]}"
        echo "$name $((x + 4)) $((y - 6))"
    done >"$TMP/points"
    convert "$1" -depth 8 txt:- | awk -F'[,: ()]+' '
        NR == FNR { at[$2 " " $3] = $1; next }
        ($1 " " $2) in at { luma = 0.299 * $3 + 0.587 * $4 + 0.114 * $5
                            if (luma < 100) print "B " at[$1 " " $2]; else if (luma > 205) print "W " at[$1 " " $2] }' \
        "$TMP/points" - | sort
}
# GNU Go's stones before move N of a record: referee FILE N.
referee() {
    printf 'loadsgf %s %s\nlist_stones black\nlist_stones white\nquit\n' "$1" "$2" | /usr/games/gnugo --mode gtp 2>/dev/null |
        awk '/^= / { n++; if (n == 2) c = "B"; else if (n == 3) c = "W"; else next; for (i = 2; i <= NF; i++) print c " " $i }' | sort
}
caption() { xdotool getwindowname "$WINDOW"; }
wait_caption() {
    for _ in $(seq 100); do
        [[ $(caption) == *"$1"* ]] && return 0
        sleep 0.05
    done
    fail "the caption \"$(caption)\" does not say \"$1\""
}
# The position on screen is the referee's before move N: shows N.
position_is() {
    wait_asleep
    screenshot "$TMP/at$1.png"
    diff <(stones_on_screen "$TMP/at$1.png") <(referee "$TMP/game.sgf" $(($1 + 1))) >"$TMP/diff" ||
        fail "the stones after move $1 are not the referee's: $(tr "\n" " " <"$TMP/diff")"
}

VOREL_ARGS=("$TMP/game.sgf")
start_vorel
wait_for_line "^o[0-9]+ loadsgf $TMP/game.sgf\$"
wait_caption "move 30 of 30"
position_is 30
asked=$(count_lines '^o[0-9]+ genmove')
((asked == 0)) || fail "a record with a result was played on: $(grep genmove "$GAME/out.log")"

xdotool windowfocus --sync "$WINDOW" key Home
wait_caption "move 0 of 30"
position_is 0
room_of comment "$TMP/at0.png" "$TMP/comment0.png"
for _ in $(seq 10); do xdotool key Right; done
wait_caption "move 10 of 30"
position_is 10
room_of comment "$TMP/at10.png" "$TMP/comment10.png"
room_of status "$TMP/at10.png" "$TMP/status10.png"
(($(differ "$TMP/comment0.png" "$TMP/comment10.png") > 0)) || fail "the comment area did not change with the move"
xdotool key End
wait_caption "move 30 of 30"
position_is 30
room_of status "$TMP/at30.png" "$TMP/status30.png"
(($(differ "$TMP/status10.png" "$TMP/status30.png") > 0)) || fail "the status did not change with the move"

# The wheel over the board: back, then forward.
read -r x y <<<"${POS[K10]}"
xdotool mousemove --window "$WINDOW" "$x" "$y" click 4
wait_caption "move 29 of 30"
xdotool click 5
wait_caption "move 30 of 30"
# Page Up, and the whole comment in its panel.
xdotool key Page_Up
wait_caption "move 20 of 30"
(($(count_lines '^o[0-9]+ genmove') == 0)) || fail "stepping asked an engine for a move"

# After move 9 the record plays R17 and, in a variation, R18: a mark on
# R18; V at move 10 steps into that variation, a line of 11 moves.
xdotool key Home
for _ in $(seq 9); do xdotool key Right; done
wait_caption "move 9 of 30"
wait_asleep
screenshot "$TMP/at9.png"
read -r x y <<<"${POS[R18]}"
convert "$TMP/at9.png" -crop 20x20+$((x - 10))+$((y - 10)) +repage "$TMP/mark9.png"
convert "$TMP/at10.png" -crop 20x20+$((x - 10))+$((y - 10)) +repage "$TMP/mark10.png"
(($(differ "$TMP/mark9.png" "$TMP/mark10.png") > 20)) || fail "no mark of the variation on R18 after move 9"
xdotool key Right v
wait_caption "move 10 of 11"
xdotool key v
wait_caption "move 10 of 30"

# Play on after move 11 (white's), black to move: Q10 instead of K4. The
# engines follow the position on screen as it is stepped to.
from=$(wc -l <"$GAME/out.log")
xdotool key Home
for _ in $(seq 11); do xdotool key Right; done
wait_caption "move 11 of 30"
position_is 11
click_at Q10
wait_for_line '^o[0-9]+ black Q10$'
wait_for_line '^o[0-9]+ genmove.white$'
wait_for_count '^i([A-HJ-T][0-9]+|PASS)$' 1
tail -n +"$from" "$GAME/out.log" | grep -Ev '^(i|o[0-9]+ color )' >"$TMP/play-on"
grep -Eq '^o[0-9]+ (undo|boardsize 19)$' "$TMP/play-on" || fail "the engines were not put on the position after move 11"
[[ $(grep -E '^o[0-9]+ (black Q10|genmove)' "$TMP/play-on" | head -n 1) == *" black Q10" ]] ||
    fail "an engine was asked for a move before the one played: $(head -n 5 "$TMP/play-on")"
wait_asleep
record=""
for _ in $(seq 100); do
    record=$(ls -t "$GAMES"/*.sgf 2>/dev/null | head -n 1 || true)
    [[ -n $record ]] && break
    sleep 0.05
done
[[ -n $record ]] || fail "the game played on has no record"
"$BUILD_DIR/tests/record_lines" "$record" >"$TMP/lines" || fail "the record model cannot read $record"
(($(wc -l <"$TMP/lines") == 3)) || fail "the record does not hold three lines: $(cut -c1-80 "$TMP/lines")"
read -r main _ < <(sed -n 1p "$TMP/lines")
((main == 30)) || fail "the main line is not the record's 30 moves"
grep -q '^13 .*;B\[pj\]' "$TMP/lines" || fail "no line of 13 moves with the move played: $(cut -c1-60 "$TMP/lines")"
n=0
while read -r moves text; do
    n=$((n + 1))
    printf '%s\n' "$text" >"$TMP/line$n.sgf"
    answer=$(printf 'loadsgf %s\nquit\n' "$TMP/line$n.sgf" | /usr/games/gnugo --mode gtp 2>&1)
    answer=${answer%%$'\n'*}
    [[ $answer == "= "* ]] || fail "GNU Go cannot load line $n of the record ($moves moves): $answer"
done <"$TMP/lines"
echo "PASS"
