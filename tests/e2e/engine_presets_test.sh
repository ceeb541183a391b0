#!/usr/bin/env bash
# The engine presets in Options: with KataGo absent its presets are listed
# as not installed and choosing one changes nothing; with the KataGo beside
# the source tree found through KATAGO, choosing the first KataGo preset
# above GNU Go level 1 for white writes its engine line and the seat, and
# New plays KataGo as white.
source "$(dirname "$0")/katago.sh"

start_xvfb
katago_game_dir
cp "$BUILD_DIR/presets" "$BUILD_DIR/gnugo-level5" "$GAME/"
settings <<<"graphics default.vgf"
mkdir -p "$XDG_CONFIG_HOME/vorel"
USER_SETTINGS="$XDG_CONFIG_HOME/vorel/settings"
cat >"$USER_SETTINGS" <<SETTINGS
boardsize 9
black 0
white 1
controller 1
computer1 gnugo-fast
graphics default.vgf
SETTINGS
cp "$USER_SETTINGS" "$TMP/settings.before"
locate default.vgf 9 button:0 button:2 button:4 E5

# White's choices after Human, by strength (the catalog has no two alike):
# from engine 1, GNU Go level 1, this many steps right reach the first KataGo preset.
order=$(grep -v '^#' "$GAME/presets" | sort -s -n -k2 | awk '{print $1}')
from=$(grep -nx gnugo-fast <<<"$order" | cut -d: -f1)
to=$(awk -v from="$from" 'NR > from && /^katago/ { print NR; exit }' <<<"$order")
[[ -n "$from" && -n "$to" ]] || fail "the catalog lacks GNU Go level 1 or a KataGo preset above it: $order"
preset=$(sed -n "${to}p" <<<"$order")
choose_white_preset() {
    click_at button:4
    sleep 0.5
    xdotool key Down Down
    for _ in $(seq $((to - from))); do xdotool key Right; done
    sleep 0.3
    screenshot "$1"
    xdotool key Return
}

# KataGo absent: listed as not installed, and nothing is written.
KATAGO="$TMP/no-katago" start_vorel
wait_for_line '^o1 boardsize 9$'
wait_asleep
choose_white_preset "$TMP/absent.png"
click_at button:2
wait_for_line '^o[0-9]+ boardsize 9$'
sleep 0.5
diff "$TMP/settings.before" "$USER_SETTINGS" >&2 || fail "a preset that is not installed was written"
grep -q '"KataGo' "$GAME/err.log" && fail "a preset that is not installed was started"
click_at button:0
wait_exit

# KataGo found: the preset takes engine 2 (1 referees) and white.
start_vorel
wait_for_line '^o1 boardsize 9$'
wait_asleep
choose_white_preset "$TMP/found.png"
# New tries the settings, then writes them.
click_at button:2
wait_katago_received '([0-9]+ )?boardsize 9'
for _ in $(seq 100); do grep -qx "white 2" "$USER_SETTINGS" && break; sleep 0.05; done
grep -qx "computer2 $preset" "$USER_SETTINGS" && grep -qx "white 2" "$USER_SETTINGS" && grep -qx "controller 1" "$USER_SETTINGS" ||
    fail "the settings do not seat $preset: $(cat "$USER_SETTINGS")"
wait_asleep
click_at E5
wait_for_line '^o[0-9]+ black E5$'
wait_katago_received '([0-9]+ )?genmove (w|white|W)'
wait_for_line '^o[0-9]+ genmove_white$'
answer_to '^o[0-9]+ genmove_white$' >/dev/null
for shot in absent found; do cp "$TMP/$shot.png" "$BUILD_DIR/presets-$shot.png"; done
echo PASS
