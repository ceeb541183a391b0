#!/usr/bin/env bash
# The real KataGo, which knows no is_legal, chosen as the Referee in Options
# (three rows down, one step right): New tries it and it is refused before
# any click, with a line that says it cannot referee; GNU Go referees the
# game again, the settings file keeps its lines, and the next Options no
# longer offers KataGo as the Referee (the same keys then leave GNU Go, and
# New tries nothing).
source "$(dirname "$0")/katago.sh"

start_xvfb
katago_game_dir
mkdir -p "$XDG_CONFIG_HOME/vorel"
user="$XDG_CONFIG_HOME/vorel/settings"
cat >"$user" <<SETTINGS
boardsize 9
black 0
white 1
controller 1
computer1 gnugo-fast
computer2 katago-fast
graphics default.vgf
SETTINGS
cp "$user" "$TMP/before"
locate default.vgf 9 button:2 button:4 E5
start_vorel
wait_for_line '^o1 boardsize 9$'
options_keys() {
    click_at button:4
    sleep 0.3
    xdotool windowfocus --sync "$WINDOW" key "$@"
    sleep 0.2
}
options_keys Down Down Down Right Return
click_at button:2
file_has_line "$GAME/err.log" '^vorel: the engine "katago-fast" cannot referee: it does not know "is_legal"; choose another Referee; the settings file is left as it was$' 1200 ||
    fail "no line for KataGo as the referee"
diff "$user" "$TMP/before" >&2 || fail "the settings file changed"
xdotool windowfocus --sync "$WINDOW" key Escape
sleep 0.2
# The game of the settings before plays: a click is judged by GNU Go.
sizes=$(count_lines '^o[0-9]+ boardsize 9$')
click_at E5
wait_for_line '^o[0-9]+ is_legal black E5$'
options_keys Down Down Down Right Return
click_at button:2
wait_for_count '^o[0-9]+ boardsize 9$' $((sizes + 1))
# Offered again, KataGo would have been tried, and refused, a second time.
(($(grep -c 'cannot referee' "$GAME/err.log") == 1)) || fail "KataGo was offered as the Referee again"
diff "$user" "$TMP/before" >&2 || fail "the settings file changed"
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
((EXIT_STATUS == 0)) || fail "exit status $EXIT_STATUS"
echo PASS
