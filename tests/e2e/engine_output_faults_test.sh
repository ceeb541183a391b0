#!/usr/bin/env bash
# Engines that talk nonsense. Noise is read and dropped, however much comes:
# a mebibyte of lines, a 512 KiB line, a mebibyte on standard error; a move
# that is no board point is a pass, with a warning. The game goes on with as
# many descriptors as before, and an engine flooding its output for ever
# leaves the window alive: a close request still ends the program cleanly.
# A line of more than 1 MiB, or an answer to a number never sent, stops it
# with a line naming the engine.
source "$(dirname "$0")/faults.sh"

start_xvfb
make_game_dir
locate default.vgf 9 C3 C5 G3 G7

scripted_logged chatty <<'SCRIPT'
genmove_white \F=%n D4\n\n
genmove_white \L=%n E5\n\n
genmove_white =%n ÿ junk, not a move\n\n
genmove_white \E=%n F6\n\n
genmove_white \Y
SCRIPT
game_settings 0 1 1 chatty
start_vorel
wait_started 1
engine=$(logged_pid chatty)
click_at C3
wait_for_line '^iD4$'
# From the first move on, the game's record is kept open.
before=$(descriptors)
click_at C5
wait_for_line '^iE5$'
click_at G3
wait_for_line '^i.* junk, not a move$'
grep -q '^vorel: the engine "chatty" answered ".* junk, not a move" for its move, which is no board point; taken as a pass$' \
    "$GAME/err.log" || fail "no warning for the move that is no board point"
expect_plays_on "$before"
click_at G7
wait_for_line '^iF6$'
(($(stat -c %s "$GAME/err.log") > 1048576)) || fail "the engine's standard error did not come through"
expect_plays_on "$before"
click_at C5
wait_for_line 'genmove_white$'
sleep 1  # a second of endless noise
expect_plays_on "$before"
expect_clean_close "$engine"

scripted_logged endless-line <<<'genmove_black \Z'
game_settings 1 0 1 endless-line
launch_vorel
expect_stop 1 '^vorel: the engine "endless-line" sent a line of more than 1048576 bytes$' "$(logged_pid endless-line)"

scripted_logged stranger <<<'genmove_black =77 D4\n\n'
game_settings 1 0 1 stranger
launch_vorel
expect_stop 1 '^vorel: the engine "stranger" sent "=77 D4", which answers no command due$' "$(logged_pid stranger)"
echo PASS
