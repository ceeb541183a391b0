#!/usr/bin/env bash
# A user's settings file that is there but cannot be read (here a link to
# itself, which even root cannot read) is never taken for no file: the
# program says so and plays on the shipped settings, and Options then leave
# it as it is, saying why, rather than writing the shipped lines over it.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
human_against_gnugo 19
mkdir -p "$XDG_CONFIG_HOME/vorel"
user="$XDG_CONFIG_HOME/vorel/settings"
ln -s "$user" "$user"
locate default.vgf 19 button:2 button:4
start_vorel
wait_for_line '^o1 boardsize 19$'
grep -qxF "vorel: $user: cannot be read (Too many levels of symbolic links); using the shipped settings $GAME/.Vorel" \
    "$GAME/err.log" || fail "no line for the settings file that cannot be read"
wait_asleep
# 9 x 9 in Options (ten steps left of 19), OK, New: played, not written.
click_at button:4
sleep 0.3
xdotool windowfocus --sync "$WINDOW" key Left Left Left Left Left Left Left Left Left Left Return
sleep 0.2
click_at button:2
wait_for_line '^o[0-9]+ boardsize 9$'
file_has_line "$GAME/err.log" "^vorel: cannot write the settings file \"$user\": it cannot be read \(Too many levels of symbolic links\), so it is left as it is; the options hold until the program ends\$" ||
    fail "no line for the settings file left alone"
[[ $(readlink "$user") == "$user" ]] || fail "the settings file was replaced"
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
((EXIT_STATUS == 0)) || fail "exit status $EXIT_STATUS"
echo PASS
