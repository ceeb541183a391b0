#!/usr/bin/env bash
# A human against GNU Go with byo-yomi: GNU Go is asked which clock
# commands it knows and told the clock (time_settings, as it knows no
# kgs-time_settings) and its time before every move it generates; the
# clocks above the buttons change every second while the human thinks; the
# record keeps TM and OT and each side's time left, which falls move by move.
source "$(dirname "$0")/lib.sh"

GAMES=$XDG_DATA_HOME/vorel/games
POINTS=(C3 E5 G7 C7 G3 E3 C5 G5 D4 F6 D6 F4)

start_xvfb
make_game_dir
human_against_gnugo 9
echo "time 60 byoyomi 5 3" >>"$GAME/.Vorel"
locate default.vgf 9 "${POINTS[@]}" above
start_vorel
wait_for_line '^o[0-9]+ known_command kgs-time_settings$'
wait_for_line '^o[0-9]+ time_settings 60 5 1$'

# The clocks' pixels: a crop of the room above the buttons, as a signature.
read -r cx cy <<<"${POS[above]}"
clock_pixels() {
    screenshot "$TMP/shot.png"
    convert "$TMP/shot.png" -crop "170x$((2 * cy))+$((cx - 85))+0" +repage -format '%#' info:
}
# Waits (bounded, 5 s) until the clocks show something other than $1; prints it.
next_clock_pixels() {
    local now
    for _ in $(seq 50); do
        now=$(clock_pixels)
        [[ $now != "$1" ]] && { echo "$now"; return 0; }
        sleep 0.1
    done
    fail "the clocks did not change in 5 s"
}
first=$(clock_pixels)
second=$(next_clock_pixels "$first")
cp "$TMP/shot.png" "$TMP/second.png"
third=$(next_clock_pixels "$second")
[[ $third != "$first" ]] || fail "the clocks went back"

# Moves: each of GNU Go's is asked after its time left.
legal=0
for point in "${POINTS[@]}"; do
    judged=$(count_lines '^i[01]$')
    answered=$(count_lines '^i([A-HJ-T][0-9]+|PASS)$')
    click_at "$point"
    wait_for_count '^i[01]$' $((judged + 1))
    [[ "$(grep -E '^i[01]$' "$GAME/out.log" | tail -n 1)" == i1 ]] || continue
    wait_for_count '^i([A-HJ-T][0-9]+|PASS)$' $((answered + 1))
    legal=$((legal + 1))
    ((legal < 4)) || break
done
((legal == 4)) || fail "only $legal moves were legal"
genmoves=$(count_lines '^o[0-9]+ genmove_white$')
told=$(grep -B1 -E '^o[0-9]+ genmove_white$' "$GAME/out.log" | grep -cE '^o[0-9]+ time_left white [0-9]+ 0$' || true)
((genmoves == 4 && told == 4)) || fail "$told of $genmoves genmove_white came after a time_left"

"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS"
record=$(ls "$GAMES"/*.sgf | head -n 1)
grep -q 'TM\[60\]OT\[3x5 byo-yomi\]' "$record" || fail "no TM/OT in the record: $(cat "$record")"
# Each side's time left, move by move, falls.
for side in B W; do
    times=$(grep -oE "${side}L\[[0-9.]+\]" "$record" | tr -dc '0-9.\n' | sed 's/^/ /')
    [[ $(wc -l <<<"$times") -eq 4 ]] || fail "not four ${side}L in the record: $(cat "$record")"
    sort -rn -c <<<"$times" 2>/dev/null && [[ $(sort -u <<<"$times" | wc -l) -eq 4 ]] ||
        fail "${side}L does not fall: $(tr '\n' ' ' <<<"$times")"
done
echo PASS
