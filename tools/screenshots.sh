#!/usr/bin/env bash
# Takes the README's screenshots: the same opening on the 19 x 19 board of
# every shipped theme, and one game on the default theme's 9 x 9 board,
# played by two humans (clicks) with GNU Go refereeing, in a private X server.
# Usage: tools/screenshots.sh [BUILD_DIR]   (writes docs/screenshot-*.png)
BUILD_DIR=$(realpath "${1:-build}")
DOCS=$(realpath "$(dirname "$0")/../docs")
export XVFB_SCREEN=1600x1200x24
source "$(dirname "$0")/../tests/e2e/lib.sh"

OPENING19=(Q16 D4 Q4 D16 C3 D3 C4 D5 C6 D6 R14 Q17 R15 R17 O17 P16 F3 F4 K4 K16 P5 O3 Q10 R10 E16 D17 C17 C16)
OPENING9=(E5 C4 D3 D4 C3 E3 F6 F3 G5 C6 E7 D6)

# shot THEME SIZE MOVES...
shot() {
    local theme=$1 size=$2
    shift 2
    make_game_dir "$theme.vgf"
    settings <<SETTINGS
boardsize $size
black 0
white 0
controller 1
computer1 gnugo-fast
graphics $theme.vgf
SETTINGS
    start_vorel
    wait_for_line '^o1 boardsize'
    play_moves "$theme.vgf" "$size" black "$@"
    sleep 0.5
    screenshot "$DOCS/screenshot-$theme-$size.png"
    "$BUILD_DIR/tests/close_request" "$WINDOW"
    wait_exit
}

start_xvfb
for theme in default large panel plain; do shot "$theme" 19 "${OPENING19[@]}"; done
shot default 9 "${OPENING9[@]}"
echo "written: $DOCS/screenshot-*.png"
