#!/usr/bin/env bash
# Makes the README's pictures of the shipped themes: the program opens the
# games docs/screenshot-19.sgf and docs/screenshot-9.sgf (human against GNU
# Go) in a private X server, and the window is saved to docs/ once the
# program sleeps; the scaled one after the window is resized to 1280 x 960.
# Then the end of a game on 9 x 9 and 19 x 19 (both sides pass and GNU Go
# counts), and the stone under the pointer with the last ten moves numbered.
#   tools/screenshots.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/xvfb.sh
BUILD=$(cd "${1:-build}" && pwd)
TMP=$(mktemp -d /tmp/vorel-shots.XXXXXX)
export XDG_CONFIG_HOME="$TMP/config" XDG_DATA_HOME="$TMP/data"
trap 'kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$TMP"' EXIT
start_private_xvfb "$TMP" 1400x1000x24 || { echo "Xvfb did not start" >&2; exit 1; }

# open_window ARGUMENT...: starts the program and sets PID and WINDOW.
open_window() {
    "$BUILD/vorel" --records off "$@" >"$TMP/out.log" 2>&1 &
    PID=$!
    WINDOW=""
    for _ in $(seq 200); do
        WINDOW=$(xdotool search --pid "$PID" --name '^Vorel' 2>/dev/null | head -n 1 || true)
        [[ -n $WINDOW ]] && break
        sleep 0.05
    done
    [[ -n $WINDOW ]] || { echo "no window for $*" >&2; exit 1; }
    xdotool mousemove 1399 999  # off the window: no stone under the pointer
    settle
}

# Asleep in the event loop's rest between inputs: everything is drawn.
settle() {
    sleep 0.3
    for _ in $(seq 200); do
        [[ $(cat "/proc/$PID/wchan" 2>/dev/null) == *poll* ]] && break
        sleep 0.05
    done
    sleep 0.2
}

# save OUT: the window's pixels to docs/OUT, and the program ended.
save() {
    import -window "$WINDOW" "docs/$1"
    kill "$PID"
    wait "$PID" || true
}

# The window position of a board point or a button (button:N) of a theme at a size.
position() { (cd "$BUILD" && tests/theme_points "$1" "$2" "$3" | cut -d' ' -f2-); }

# shot THEME SIZE OUT [WIDTH HEIGHT]
shot() {
    open_window --theme "$1" --size "$2" --black human --white 1 --controller 1 --engine1 gnugo-fast \
        "$PWD/docs/screenshot-$2.sgf"
    if (($# == 5)); then
        xdotool windowmove "$WINDOW" 0 0 windowsize "$WINDOW" "$4" "$5"
        settle
    fi
    save "$3"
}

# The end of a game: two humans pass on the opened record and GNU Go counts.
shot_end() {
    open_window --size "$1" --black human --white human --controller 1 --engine1 gnugo-fast \
        "$PWD/docs/screenshot-$1.sgf"
    local pass
    pass=$(position default.vgf "$1" button:1)
    for _ in 1 2; do
        # shellcheck disable=SC2086
        xdotool mousemove --window "$WINDOW" $pass click 1
        sleep 0.3
    done
    for _ in $(seq 600); do
        grep -q '^  result ' "$TMP/out.log" && break
        sleep 0.05
    done
    xdotool mousemove 1399 999
    settle
    save "screenshot-end-$1.png"
}

shot default.vgf 19 screenshot-default-19.png
shot large.vgf 19 screenshot-large-19.png
shot panel.vgf 19 screenshot-panel-19.png
shot plain.vgf 19 screenshot-plain-19.png
shot default.vgf 9 screenshot-default-9.png
shot default.vgf 19 screenshot-scaled.png 1280 960
shot_end 9
shot_end 19

# The stone under the pointer, and the last ten moves numbered.
printf 'movenumbers last\n' >"$TMP/numbers"
open_window --settings "$TMP/numbers" --size 19 --black human --white 1 --controller 1 --engine1 gnugo-fast \
    --theme default.vgf "$PWD/docs/screenshot-19.sgf"
# shellcheck disable=SC2046
xdotool mousemove --window "$WINDOW" $(position default.vgf 19 K10)
settle
save screenshot-pointer-numbers-19.png
echo "the pictures are in docs/"
