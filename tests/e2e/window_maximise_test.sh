#!/usr/bin/env bash
# Under a window manager (openbox): the window maximised is drawn at the
# size the manager gives it and takes a click on D4 there, where the stone
# then shows; full screen and back gives that size again.
source "$(dirname "$0")/lib.sh"

command -v openbox >/dev/null && command -v wmctrl >/dev/null || {
    echo "SKIP: openbox and wmctrl are not installed (tools/setup.sh installs them)"
    exit 77
}
export XVFB_SCREEN=1600x1000x24
start_xvfb
openbox --sm-disable >"$TMP/openbox.log" 2>&1 &
WM_PID=$!
trap 'kill "$WM_PID" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 200); do
    wmctrl -m >/dev/null 2>&1 && break
    sleep 0.05
done
wmctrl -m >/dev/null 2>&1 || fail "the window manager did not start: $(tail -n 3 "$TMP/openbox.log")"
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
wait_for_line '^o1 boardsize 19$'
wait_idle

geometry() { xdotool getwindowgeometry "$WINDOW" | awk '/Geometry/ { print $2 }'; }
# Waits until the window's size is no longer the one given, at most 5 s.
size_changes_from() {
    for _ in $(seq 100); do
        [[ $(geometry) != "$1" ]] && return 0
        sleep 0.05
    done
    fail "the window stayed $1"
}

wmctrl -i -r "$WINDOW" -b add,maximized_vert,maximized_horz
size_changes_from 800x600
sleep 0.3
wait_idle
maximised=$(geometry)
width=${maximised%x*} height=${maximised#*x}
((width > 1200 && height > 900)) || fail "the maximised window is $maximised"
locate "default.vgf@$maximised" 19 D4
click_at D4
wait_for_line '^o[0-9]+ black D4$'
wait_idle
screenshot "$TMP/max.png"
[[ $(brightness_at "$TMP/max.png" D4 3 3) -lt 90 ]] || fail "no black stone drawn at D4 in the maximised window"

idle_after fullscreen_chord
[[ $(geometry) == 1600x1000 ]] || fail "full screen is $(geometry)"
idle_after fullscreen_chord
[[ $(geometry) == "$maximised" ]] || fail "after full screen and back the window is $(geometry), not $maximised"

"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS"
echo PASS
