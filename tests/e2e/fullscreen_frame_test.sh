#!/usr/bin/env bash
# Moves shown through SDL 2's window surface: the same pixels as through the
# compatibility layer's renderer (which the program leaves to OpenGL, when
# asked for); and after full screen and back, where a move's changed
# rectangle goes straight to the window while the layer keeps a frame of its
# own and shows it at the toggle, that frame holds the whole board, never
# only the rectangles it was given (the rest would show black).
source "$(dirname "$0")/lib.sh"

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
locate default.vgf 19 D4 Q16 K10

# move_and_shoot N VERTEX FILE: the human's Nth move, the engine's answer,
# the window's pixels once the program rests.
move_and_shoot() {
    idle_after click_at "$2"
    # The engine's answer, not only its question: while it thinks the
    # program rests too, with the status saying so.
    wait_for_count '^i[A-HJ-T][0-9]+$' "$1"
    wait_idle
    # The layer shows its last frame a frame's time after it took it, when
    # the program may already rest (it wakes for that frame; before it did,
    # the status of an update that came too soon after the stone's stayed
    # old until the next input): the pixels count once two screenshots half
    # a second apart agree.
    screenshot "$3"
    for _ in $(seq 50); do
        sleep 0.5
        screenshot "$TMP/again.png"
        [[ $(differ "$3" "$TMP/again.png") == 0 ]] && return 0
        cp "$TMP/again.png" "$3"
    done
    fail "the window never stood still after the move at $2"
}

VOREL_RUNNER="env SDL_RENDER_DRIVER=opengl" start_vorel
wait_for_line '^o1 boardsize 19$'
move_and_shoot 1 D4 "$TMP/layer.png"
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit

start_vorel
wait_for_line '^o1 boardsize 19$'
wait_idle

# The black pixels of a screenshot: stones' outlines and the labels' ink
# only, a few hundred on this board.
black_pixels() { convert "$1" -fill white +opaque black -negate -format '%[fx:int(mean*w*h)]' info:; }

moves=0
for step in D4 chord Q16 chord K10; do
    if [[ $step == chord ]]; then
        idle_after fullscreen_chord
        continue
    fi
    moves=$((moves + 1))
    move_and_shoot "$moves" "$step" "$TMP/shot.png"
    if ((moves == 1)); then
        [[ $(differ "$TMP/layer.png" "$TMP/shot.png") == 0 ]] ||
            fail "the window surface shows other pixels than the layer: $(differ "$TMP/layer.png" "$TMP/shot.png")"
    fi
    black=$(black_pixels "$TMP/shot.png")
    ((black < 4800)) || fail "after the move at $step, $black of the window's pixels are black"
done

"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS"
echo PASS
