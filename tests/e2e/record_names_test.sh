#!/usr/bin/env bash
# Names in the encodings records come in are drawn with their own
# characters: the same names read from UTF-8, GB2312 and UTF-16 (with a byte
# order mark) draw the same pixels above the buttons, which differ from
# ASCII names and from the same characters in another order (replacement
# boxes would all look alike).
source "$(dirname "$0")/lib.sh"

RECORDS="$(dirname "$0")/records"
start_xvfb
make_game_dir
two_humans 9
locate default.vgf 9 comment comment-end button:0

# names FIXTURE: the room above the buttons with the record opened, as NAME.png.
names() {
    cp "$RECORDS/$1.sgf" "$TMP/$1.sgf"
    VOREL_ARGS=("$TMP/$1.sgf")
    start_vorel
    wait_for_line '^o[0-9]+ (loadsgf .*|white C7)$'
    wait_asleep
    screenshot "$TMP/shot.png"
    room_of comment "$TMP/shot.png" "$TMP/$1.png"
    click_at button:0
    wait_exit
    ((EXIT_STATUS == 0)) || fail "$1: the program ended with status $EXIT_STATUS"
    grep -q 'replacement\|cannot' "$GAME/err.log" && fail "$1: $(cat "$GAME/err.log")"
    return 0
}

for record in names_ascii names_utf8 names_gb2312 names_utf16 names_swapped; do names "$record"; done

for same in names_gb2312 names_utf16; do
    n=$(differ "$TMP/names_utf8.png" "$TMP/$same.png")
    ((n == 0)) || fail "$same draws the names otherwise than UTF-8 ($n pixels differ)"
done
for other in names_ascii names_swapped; do
    n=$(differ "$TMP/names_utf8.png" "$TMP/$other.png")
    ((n > 200)) || fail "the Japanese names draw like $other ($n pixels differ)"
done
echo "PASS"
