#!/usr/bin/env bash
# A window that scales: resized to 1600 x 1200 and to 640 x 480 (as a window
# manager would, here without one), the board is drawn for the size and
# fills the window's height, the buttons and the points take clicks where
# they are drawn (New, then D4, each traced), and the stone at 1600 x 1200
# is a smooth picture, not the 800 x 600 one with its pixels doubled.
# Full screen and back (Alt+Return twice) gives the same window, pixel for
# pixel.
source "$(dirname "$0")/lib.sh"

export XVFB_SCREEN=1920x1280x24
start_xvfb
make_game_dir
scripted_engine filler <<<'play-first-empty'
settings <<SETTINGS
boardsize 19
black 0
white 1
controller 1
computer1 filler
graphics default.vgf
SETTINGS
start_vorel
xdotool windowmove "$WINDOW" 0 0
wait_for_line '^o1 boardsize 19$'
wait_idle

# The first and the last row of column X of FILE that is dark (the lines
# and the coordinates): dark_rows FILE X.
dark_rows() {
    convert "$1" -crop "1x100000+$2+0" +repage -colorspace gray -depth 8 txt:- |
        awk -F'[,: ()]+' 'NR > 1 && $4 < 70 { if (first == "") first = $2; last = $2 } END { print first, last }'
}

# resize W H: the window at that size, the program at rest again.
resize() {
    idle_after xdotool windowsize "$WINDOW" "$1" "$2"
    local geometry
    geometry=$(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ { print $2 }')
    [[ $geometry == "$1x$2" ]] || fail "the window is $geometry, not $1x$2"
}

# play_d4 SIZE: a new game at the window size, then a click on D4.
moves=0
play_d4() {
    local size=$1 news
    locate "default.vgf@$size" 19 D4 J10 K10 button:2
    news=$(count_lines '^o[0-9]+ boardsize 19$')
    click_at button:2
    wait_for_count '^o[0-9]+ boardsize 19$' $((news + 1))
    wait_idle
    click_at D4
    moves=$((moves + 1))
    wait_for_count '^o[0-9]+ black D4$' "$moves"
    wait_for_count 'genmove_white' "$moves"
    wait_idle
}

locate default.vgf 19 D4
click_at D4
wait_for_line '^o[0-9]+ black D4$'
moves=1
wait_for_count 'genmove_white' 1
wait_idle
screenshot "$TMP/800.png"

for size in 1600x1200 640x480; do
    width=${size%x*} height=${size#*x}
    resize "$width" "$height"
    play_d4 "$size"
    screenshot "$TMP/$size.png"
    [[ $(identify -format '%wx%h' "$TMP/$size.png") == "$size" ]] || fail "the screenshot at $size is of another size"
    # Between the J and K columns only the horizontal lines and the
    # coordinates' margins are dark: together they span the window's height.
    read -r jx _ <<<"${POS[J10]}"
    read -r kx _ <<<"${POS[K10]}"
    read -r top bottom <<<"$(dark_rows "$TMP/$size.png" $(((jx + kx) / 2)))"
    ((top < height / 10 && bottom > height * 9 / 10)) ||
        fail "at $size the board spans rows $top to $bottom of $height"
    [[ $(brightness_at "$TMP/$size.png" D4 3 3) -lt 90 ]] || fail "no black stone drawn at D4 at $size"
done

# The stone at D4: 24 x 24 pixels around its centre at 800 x 600, twice
# that at 1600 x 1200 (the theme's own layout doubled, from even corners).
read -r x y <<<"$(cd "$GAME" && "$BUILD_DIR/tests/theme_points" default.vgf 19 D4 2>/dev/null | cut -d' ' -f2-)"
convert "$TMP/800.png" -crop "24x24+$((x - 12))+$((y - 12))" +repage "$TMP/stone800.png"
convert "$TMP/1600x1200.png" -crop "48x48+$((2 * x - 24))+$((2 * y - 24))" +repage "$TMP/stone1600.png"
convert "$TMP/stone800.png" -scale 200% "$TMP/blocky.png"
convert "$TMP/stone1600.png" -sample 50% -sample 200% "$TMP/own-blocks.png"
# A blocky copy repeats each pixel in a 2 x 2 block: the smooth stone
# differs from its own blocks and from the doubled small stone in most of
# its pixels, and has many more colours.
((10#$(differ "$TMP/stone1600.png" "$TMP/own-blocks.png") > 48 * 48 / 3)) ||
    fail "the stone at 1600 x 1200 is made of 2 x 2 blocks: $(differ "$TMP/stone1600.png" "$TMP/own-blocks.png") pixels differ"
((10#$(differ "$TMP/stone1600.png" "$TMP/blocky.png") > 48 * 48 / 3)) || fail "the stone at 1600 x 1200 is the small one doubled"
small=$(identify -format '%k' "$TMP/stone800.png") large=$(identify -format '%k' "$TMP/stone1600.png")
((large > 2 * small)) || fail "the stone at 1600 x 1200 has $large colours, the one at 800 x 600 $small"

# Full screen and back: the window at 640 x 480 again, the same pixels.
idle_after fullscreen_chord
geometry=$(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ { print $2 }')
[[ $geometry == 1920x1280 ]] || fail "full screen is $geometry"
idle_after fullscreen_chord
geometry=$(xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ { print $2 }')
[[ $geometry == 640x480 ]] || fail "after full screen and back the window is $geometry"
screenshot "$TMP/back.png"
[[ $(differ "$TMP/640x480.png" "$TMP/back.png") == 0 ]] ||
    fail "after full screen and back $(differ "$TMP/640x480.png" "$TMP/back.png") pixels differ"

"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS"
echo PASS
