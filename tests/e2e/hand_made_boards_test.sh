#!/usr/bin/env bash
# A game on the hand-made 19 x 19 board of each theme that has one, two
# humans with GNU Go refereeing: the board is loaded as a special size, the
# window has the theme's resolution, the margins carry coordinates, a stone
# on the star point D4 covers it and the star point shows again once the
# stone is captured.
export XVFB_SCREEN=1600x1200x24  # room for the large theme's window
source "$(dirname "$0")/lib.sh"

# The darkest pixel (0 to 255) of the box with corners X0 Y0 and X1 Y1.
darkest() {
    convert "$1" -crop "$(($4 - $2 + 1))x$(($5 - $3 + 1))+$2+$3" -format "%[fx:int(255*minima.intensity)]" info:
}

start_xvfb
for shipped in default:800x600 large:1312x984 panel:800x600; do
    theme=${shipped%:*} resolution=${shipped#*:}
    make_game_dir "$theme.vgf"
    settings <<SETTINGS
boardsize 19
black 0
white 0
controller 1
computer1 gnugo-fast
graphics $theme.vgf
SETTINGS
    locate "$theme.vgf" 19 A19 A18 T1 D4 E5
    start_vorel
    wait_for_line '^o1 boardsize 19$'
    grep -qx '  loading special board size 19' "$GAME/out.log" || fail "$theme: the special size 19 was not loaded"
    xdotool getwindowgeometry "$WINDOW" | grep -q "Geometry: $resolution\$" || fail "$theme: the window is not $resolution"
    screenshot "$TMP/empty.png"

    # Coordinates: the letter above A and the number left of 19 are ink in
    # the margin; the margin's corner, which no label reaches, is bare.
    read -r ax ay <<<"${POS[A19]}"
    read -r tx ty <<<"${POS[T1]}"
    half=$(((${POS[A18]#* } - ay) / 2)) q=$(((${POS[A18]#* } - ay) / 3))
    corner=$((ax - half))
    [[ $(darkest "$TMP/empty.png" $((ax - q)) 0 $((ax + q)) $((corner - 1))) -lt 50 ]] || fail "$theme: no A above the board"
    [[ $(darkest "$TMP/empty.png" 0 $((ay - q)) $((corner - 1)) $((ay + q))) -lt 50 ]] || fail "$theme: no 19 left of the board"
    [[ $(darkest "$TMP/empty.png" $((tx - q)) $((ty + half + 1)) $((tx + q)) $((ty + half + corner - 1))) -lt 50 ]] ||
        fail "$theme: no T below the board"
    [[ $(darkest "$TMP/empty.png" 0 0 $((corner - 3)) $((corner - 3))) -gt 70 ]] || fail "$theme: ink in the margin's corner"

    # The star point D4 is dark beside its centre, off the lines; E5 is not.
    star=$(brightness_at "$TMP/empty.png" D4 -2 -2)
    [[ $star -lt 50 && $(brightness_at "$TMP/empty.png" E5 -2 -2) -gt 70 ]] || fail "$theme: no star point on D4 alone"

    play_moves "$theme.vgf" 19 black D3 D4 C4
    wait_idle
    screenshot "$TMP/covered.png"
    [[ $(brightness_at "$TMP/covered.png" D4 -2 -2) -gt 150 ]] || fail "$theme: the white stone does not cover the star point"

    play_moves "$theme.vgf" 19 white O17 D5 O3 E4
    wait_for_line 'o[0-9]+ color D4$'
    wait_idle
    grep -A1 -E 'o[0-9]+ color D4$' "$GAME/out.log" | tail -n 1 | grep -qx iempty || fail "$theme: the referee kept D4"
    screenshot "$TMP/captured.png"
    for d in "-2 -2" "0 0" "2 2"; do
        # shellcheck disable=SC2086
        [[ $(brightness_at "$TMP/captured.png" D4 $d) -eq $(brightness_at "$TMP/empty.png" D4 $d) ]] ||
            fail "$theme: the star point does not show again after the capture"
    done
    "$BUILD_DIR/tests/close_request" "$WINDOW"
    wait_exit
    [[ "$EXIT_STATUS" -eq 0 ]] || fail "$theme: exit status $EXIT_STATUS"
done
echo PASS
