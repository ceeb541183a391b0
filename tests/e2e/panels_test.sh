#!/usr/bin/env bash
# Options, About and Done. Options opens a panel and Escape closes it, the
# screen as before pixel for pixel and no command sent meanwhile; 9 x 9
# chosen and New plays on 9 x 9, the user's settings file holds it with its
# other lines as they were, and the next start plays 9 x 9. About names the
# engine as it answered and goes on a click. The file is written once New
# has started the engines on the choices. Done takes back a move and the
# engine's reply.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
settings <<<"graphics default.vgf"  # the shipped file, never written
mkdir -p "$XDG_CONFIG_HOME/vorel"
USER_SETTINGS="$XDG_CONFIG_HOME/vorel/settings"
cat >"$USER_SETTINGS" <<SETTINGS
# my own settings
boardsize 19
black 0
white 1

controller 1
computer1 gnugo-fast
graphics default.vgf
SETTINGS
locate default.vgf 19 button:0 button:2 button:3 button:4 button:5
locate default.vgf 9 E5

differ() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# Waits until the window's pixels differ from (or, with "same", equal) a screenshot.
wait_screen() {
    local want=$1 reference=$2 n
    for _ in $(seq 100); do
        screenshot "$TMP/now.png"
        n=$(differ "$reference" "$TMP/now.png")
        if [[ $want == same ]]; then ((n == 0)) && return 0; else ((n > 0)) && return 0; fi
        sleep 0.05
    done
    fail "the screen is not $want as $reference ($n pixels differ)"
}
commands() { count_lines '^o'; }

start_vorel
wait_for_line '^o1 boardsize 19$'
wait_for_line '^o4 version$'
wait_asleep
screenshot "$TMP/before.png"

# Options, then Escape: nothing changed, nothing sent.
sent=$(commands)
click_at button:4
wait_screen differ "$TMP/before.png"
cp "$TMP/now.png" "$TMP/options.png"
xdotool windowfocus --sync "$WINDOW" key Escape
wait_screen same "$TMP/before.png"
(($(commands) == sent)) || fail "a command reached an engine while Options was open"

# About names GNU Go as it answered "name", and goes on a click.
click_at button:5
wait_screen differ "$TMP/before.png"
cp "$TMP/now.png" "$TMP/about.png"
wait_for_line '^iGNU Go$'
click 300 300
park_pointer  # off the empty point, where a stone would show under it
wait_screen same "$TMP/before.png"
(($(commands) == sent)) || fail "a command reached an engine while About was open, or its click played"

# 9 x 9 in Options (ten steps left from 19), OK with Return, then New.
click_at button:4
wait_screen differ "$TMP/before.png"
for _ in $(seq 10); do xdotool key Left; done
xdotool key Return
wait_screen same "$TMP/before.png"
(($(commands) == sent)) || fail "accepting Options sent a command before New"
grep -qx 'boardsize 19' "$USER_SETTINGS" || fail "the settings file was written before New tried the choices"
click_at button:2
wait_for_line '^o0 boardsize 9$'
wait_for_line '^o1 boardsize 9$'
wait_asleep
expected='# my own settings
boardsize 9
black 0
white 1

controller 1
computer1 gnugo-fast
graphics default.vgf'
diff "$USER_SETTINGS" <(echo "$expected") >&2 || fail "the settings file is not the one expected"
[[ $(cat "$GAME/.Vorel") == "graphics default.vgf" ]] || fail "the shipped settings were written"
screenshot "$TMP/empty9.png"

# Done after a move and the engine's reply takes both back.
click_at E5
wait_for_line '^o[0-9]+ black E5$'
wait_for_line '^o[0-9]+ genmove_white$'
answer_to '^o[0-9]+ genmove_white$' >/dev/null
wait_asleep
sizes=$(count_lines ' boardsize 9$')
click_at button:3
wait_for_count ' boardsize 9$' $((sizes + 1))
wait_screen same "$TMP/empty9.png"

click_at button:0
wait_exit
((EXIT_STATUS == 0)) || fail "Quit ended with status $EXIT_STATUS"

start_vorel
wait_for_line '^o1 boardsize 9$'
click_at button:0
wait_exit
for shot in options about; do cp "$TMP/$shot.png" "$BUILD_DIR/panel-$shot.png"; done
echo PASS
