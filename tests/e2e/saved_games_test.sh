#!/usr/bin/env bash
# L lists the games of the records folder newest first; Return opens the
# one marked, a double click the one clicked (on its own board size, with
# new engines); Escape leaves with nothing sent. The game being played
# keeps its record as it was saved.
source "$(dirname "$0")/lib.sh"

RECORDS="$(dirname "$0")/records"
GAMES=$XDG_DATA_HOME/vorel/games
start_xvfb
make_game_dir
two_humans 19
mkdir -p "$GAMES"
# Three records older than the game about to be played: a server's 9 x 9
# newest, then two 19 x 19 games.
cp "$RECORDS/review_game.sgf" "$GAMES/oldest.sgf"
cp "$RECORDS/names_utf8.sgf" "$GAMES/newest-9x9.sgf"
printf '(;GM[1]FF[4]SZ[19]PB[Human]PW[GNU Go];B[pd];W[dp])' >"$GAMES/middle.sgf"
touch -d '2026-01-03 10:00' "$GAMES/oldest.sgf"
touch -d '2026-01-05 10:00' "$GAMES/middle.sgf"
touch -d '2026-01-07 10:00' "$GAMES/newest-9x9.sgf"
locate default.vgf 19 D4

start_vorel
wait_for_line '^o4 version$'
play_moves default.vgf 19 black D4
current=""
for _ in $(seq 100); do
    current=$(ls -t "$GAMES"/2*.sgf 2>/dev/null | head -n 1 || true)
    [[ -n $current ]] && break
    sleep 0.05
done
[[ -n $current ]] || fail "the game played has no record"
cp "$current" "$TMP/current-before.sgf"
wait_asleep
screenshot "$TMP/before.png"
sent=$(count_lines '^o')

# L, then Escape: the screen as before, nothing sent.
xdotool windowfocus --sync "$WINDOW" key l
sleep 0.3
screenshot "$TMP/list.png"
(($(differ "$TMP/before.png" "$TMP/list.png") > 0)) || fail "L showed no list"
xdotool key Escape
sleep 0.3
screenshot "$TMP/after.png"
(($(differ "$TMP/before.png" "$TMP/after.png") == 0)) || fail "Escape did not give the board back as it was"
(($(count_lines '^o') == sent)) || fail "a command reached an engine while the list was open"

# The list is newest first: the game just played, then the 9 x 9 record,
# then middle, then oldest. Down twice and Return opens middle.
xdotool key l
sleep 0.3
xdotool key Down Down Return
wait_for_line "^o[0-9]+ loadsgf $GAMES/middle.sgf\$"

# A double click on the fourth line opens the oldest; its first line is at
# y 96 (the panel's margins and title), each 24 pixels high.
xdotool key l
sleep 0.3
xdotool mousemove --window "$WINDOW" 300 $((96 + 3 * 24 + 12)) click --repeat 2 --delay 80 1
wait_for_line "^o[0-9]+ loadsgf $GAMES/oldest.sgf\$"

# Return on the second line: the 9 x 9 record, in a new flow on 9 x 9.
xdotool key l
sleep 0.3
xdotool key Down Return
wait_for_line '^o[0-9]+ boardsize 9$'
wait_for_line "^o[0-9]+ loadsgf $GAMES/newest-9x9.sgf\$"

cmp -s "$current" "$TMP/current-before.sgf" || fail "opening another record changed the game's own record"
kill -0 "$VOREL_PID" || fail "the program ended"
echo "PASS"
