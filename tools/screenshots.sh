#!/usr/bin/env bash
# Makes the README's pictures of the shipped themes: the program opens the
# games docs/screenshot-19.sgf and docs/screenshot-9.sgf (human against GNU
# Go) in a private X server, and the window is saved to docs/ once the
# program sleeps; the scaled one after the window is resized to 1280 x 960.
#   tools/screenshots.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/xvfb.sh
BUILD=$(cd "${1:-build}" && pwd)
TMP=$(mktemp -d /tmp/vorel-shots.XXXXXX)
export XDG_CONFIG_HOME="$TMP/config" XDG_DATA_HOME="$TMP/data"
trap 'kill "$XVFB_PID" 2>/dev/null || true; rm -rf "$TMP"' EXIT
start_private_xvfb "$TMP" 1400x1000x24 || { echo "Xvfb did not start" >&2; exit 1; }

# shot THEME SIZE OUT [WIDTH HEIGHT]
shot() {
    "$BUILD/vorel" --theme "$1" --size "$2" --black human --white 1 --controller 1 --engine1 gnugo-fast \
        --records off "$PWD/docs/screenshot-$2.sgf" >"$TMP/out.log" 2>&1 &
    local pid=$! window=""
    for _ in $(seq 200); do
        window=$(xdotool search --pid "$pid" --name '^Vorel' 2>/dev/null | head -n 1 || true)
        [[ -n $window ]] && break
        sleep 0.05
    done
    [[ -n $window ]] || { echo "no window for $1" >&2; exit 1; }
    if (($# == 5)); then
        xdotool windowmove "$window" 0 0 windowsize "$window" "$4" "$5"
        sleep 0.5
    fi
    # Asleep in the event loop's rest between inputs: everything is drawn.
    for _ in $(seq 200); do
        [[ $(cat "/proc/$pid/wchan" 2>/dev/null) == *poll* ]] && break
        sleep 0.05
    done
    sleep 0.2
    import -window "$window" "docs/$3"
    kill "$pid"
    wait "$pid" || true
}

shot default.vgf 19 screenshot-default-19.png
shot large.vgf 19 screenshot-large-19.png
shot panel.vgf 19 screenshot-panel-19.png
shot plain.vgf 19 screenshot-plain-19.png
shot default.vgf 9 screenshot-default-9.png
shot default.vgf 19 screenshot-scaled.png 1280 960
echo "the pictures are in docs/"
