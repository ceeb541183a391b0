#!/usr/bin/env bash
# Without a display SDL would pick its offscreen driver and the program would
# run with no window and no way to end it: instead it ends at once with
# status 2 and one line saying so, as for any video mode that cannot be set,
# before any engine.
source "$(dirname "$0")/faults.sh"

make_game_dir
human_against_gnugo 9
(cd / && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$GAME/vorel" \
    >"$GAME/out.log" 2>"$GAME/err.log") &
VOREL_PID=$!
wait_exit
[[ "$EXIT_STATUS" -eq 2 ]] || fail "exit status $EXIT_STATUS without a display"
[[ ! -s "$GAME/out.log" ]] || fail "it went on without a display"
# (SDL's own probes may add lines of their own, such as Wayland's.)
[[ "$(grep '^vorel:' "$GAME/err.log")" == "vorel: no display to open the window on: DISPLAY is not set" ]] ||
    fail "standard error: $(cat "$GAME/err.log")"
echo PASS
