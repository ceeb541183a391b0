#!/usr/bin/env bash
# Start-up writes its lines in order (the default theme's 19 x 19 board is
# hand-made, hence its note); closing the window ends the program
# cleanly: every engine is told to quit and none is left running.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
human_against_gnugo
start_vorel
wait_for_line '^o1 boardsize 19$'

expected='This is Vorel

  loading options...
  loading datafile...
  setting up video...
  loading special board size 19
o0 boardsize 19
o1 boardsize 19'
[[ "$(head -n 8 "$GAME/out.log")" == "$expected" ]] || fail "start-up lines differ"

engines=$(engine_pids)
[[ $(wc -w <<<"$engines") -eq 1 ]] || fail "expected one engine, found: $engines"

# Full screen and back. Without a window manager the X server cannot show
# the change, so this only shows the program takes the chord in its stride.
fullscreen_chord
sleep 0.3
fullscreen_chord
sleep 0.3
kill -0 "$VOREL_PID" || fail "the full-screen chord ended the program"

"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS after the close request"
[[ "$(tail -n 1 "$GAME/out.log")" == "oquit" ]] || fail "the engine was not told to quit"
wait_gone $engines
echo PASS
