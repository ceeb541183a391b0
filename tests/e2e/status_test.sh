#!/usr/bin/env bash
# The status says what is happening now, in the caption and below the
# buttons: black to play at the start, white's engine thinking with its
# seconds counting, a capture, the referee counting, then the result.
source "$(dirname "$0")/lib.sh"

caption() { xdotool getwindowname "$WINDOW"; }
# Waits until the caption matches the pattern (bash's [[ == ]] syntax).
wait_for_caption() {
    for _ in $(seq "${2:-200}"); do
        # shellcheck disable=SC2053
        [[ $(caption) == $1 ]] && return 0
        sleep 0.05
    done
    fail "the caption is \"$(caption)\", not \"$1\""
}
# steady_shot FILE: a screenshot of the window at rest, taken while the
# caption stayed the same (left in SHOT_CAPTION): on a loaded machine the
# next second may begin while the screenshot is taken.
steady_shot() {
    for _ in $(seq 20); do
        SHOT_CAPTION=$(caption)
        wait_idle
        screenshot "$1"
        [[ $(caption) == "$SHOT_CAPTION" ]] && return 0
    done
    fail "the caption never stood still for a screenshot"
}

start_xvfb
make_game_dir
human_against 9 slow-white
# White thinks for eight seconds, then plays A1: time enough for two
# screenshots a second apart on a loaded machine.
scripted_engine slow-white <<<"genmove_white $(printf '\\d%.0s' $(seq 80))=%n A1\n\n"
locate default.vgf 9 A2 B1 button:0 status status-end
start_vorel
wait_for_caption "Vorel: move 0, Black (you) to play"

click_at A2
wait_for_caption "Vorel: move 1, White (slow-white) thinking"
# The caption changes a moment before the picture reaches the screen.
wait_for_caption "Vorel: move 1, White (slow-white) thinking [1-3] s"
steady_shot "$TMP/one.png"
first=$SHOT_CAPTION
for _ in $(seq 200); do
    [[ $(caption) != "$first" ]] && break
    sleep 0.05
done
wait_for_caption "Vorel: move 1, White (slow-white) thinking [2-7] s"
steady_shot "$TMP/two.png"
[[ $SHOT_CAPTION != "$first" ]] || fail "the thinking seconds did not count in the caption"
status_of "$TMP/one.png" "$TMP/one-status.png"
status_of "$TMP/two.png" "$TMP/two-status.png"
[[ $(differ "$TMP/one-status.png" "$TMP/two-status.png") -gt 0 ]] || fail "the seconds did not count on screen"
[[ $(differ "$TMP/one.png" "$TMP/two.png") -eq $(differ "$TMP/one-status.png" "$TMP/two-status.png") ]] ||
    fail "the second's redraw changed more than the status"

wait_for_caption "Vorel: move 2, Black (you) to play" 300
steady_shot "$TMP/before.png"
click_at B1  # takes A1; white then passes at once
wait_for_caption "Vorel: move [34], *, Black has taken 1, White has taken 0*"
steady_shot "$TMP/after.png"
status_of "$TMP/before.png" "$TMP/before-status.png"
status_of "$TMP/after.png" "$TMP/after-status.png"
[[ $(differ "$TMP/before-status.png" "$TMP/after-status.png") -gt 0 ]] || fail "the capture is not on screen"
click_at button:0
wait_exit

# Two humans and a referee that counts for five seconds.
scripted_engine slow-referee <<<"final_score $(printf '\\d%.0s' $(seq 50))=%n W+7.5\n\n"
settings <<SETTINGS
boardsize 9
black 0
white 0
controller 1
computer1 slow-referee
graphics default.vgf
SETTINGS
locate default.vgf 9 button:0 button:1
start_vorel
wait_for_caption "Vorel: move 0, Black (you) to play"
click_at button:1
click_at button:1
wait_for_caption "Vorel: move 2, counting"
wait_for_caption "Vorel: W+7.5" 300
click_at button:0
wait_exit
echo PASS
