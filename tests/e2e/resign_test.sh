#!/usr/bin/env bash
# R asks whether to resign: Escape plays on with nothing changed (the
# picture, the caption, the trace); R and Return resign: W+R in the
# caption, on standard output and in the record, as an engine's resignation.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
human_against_gnugo 9
GAMES=$XDG_DATA_HOME/vorel/games
caption() { xdotool getwindowname "$WINDOW"; }
wait_caption() {
    for _ in $(seq 200); do
        [[ $(caption) == "$1" ]] && return 0
        sleep 0.05
    done
    fail "the caption is \"$(caption)\", not \"$1\""
}
start_vorel
wait_for_line '^o1 boardsize 9$'
play_moves_against() {
    click_at "$1"
    wait_for_line "^o[0-9]+ black $1\$"
    answer_to '^o[0-9]+ genmove_white$' >/dev/null
}
locate default.vgf 9 C3
play_moves_against C3
wait_caption "Vorel: move 2, Black (you) to play"
park_pointer
wait_idle
screenshot "$TMP/before.png"
lines=$(wc -l <"$GAME/out.log")
title=$(caption)

xdotool key --window "$WINDOW" r
for _ in $(seq 100); do
    screenshot "$TMP/asking.png"
    [[ $(differ "$TMP/before.png" "$TMP/asking.png") -gt 0 ]] && break
    sleep 0.05
done
[[ $(differ "$TMP/before.png" "$TMP/asking.png") -gt 0 ]] || fail "R asked nothing"
xdotool key --window "$WINDOW" Escape
wait_idle
screenshot "$TMP/after.png"
[[ $(differ "$TMP/before.png" "$TMP/after.png") -eq 0 ]] || fail "R and Escape changed the picture"
[[ $(caption) == "$title" ]] || fail "R and Escape changed the caption: $(caption)"
(($(wc -l <"$GAME/out.log") == lines)) || fail "R and Escape wrote to the trace: $(tail -n +"$((lines + 1))" "$GAME/out.log")"

xdotool key --window "$WINDOW" r
sleep 0.2
xdotool key --window "$WINDOW" Return
wait_for_line '^  result W\+R$'
wait_caption "Vorel: W+R"
record=$(ls -t "$GAMES"/*.sgf | head -n 1)
file_has_line "$record" 'RE\[W\+R\]' || fail "the record has no RE[W+R]: $(cat "$record")"
(($(count_lines '^o[0-9]+ genmove') == 1)) || fail "an engine was asked for a move after the resignation"
echo PASS
