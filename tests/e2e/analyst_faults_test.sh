#!/usr/bin/env bash
# A scripted analyst (engine 2, which only analyses) that streams malformed
# lines and lines of 1 MiB, then one whose stream goes silent: the window
# stays alive and takes clicks meanwhile, every move reaches both engines and
# the screen, and nothing is said on standard error. Then GNU Go as the
# analyst: one line, and the analysis stays off.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
printf '#!/bin/sh\nexec "%s/scripted_engine" --script "%s/analyst.script"\n' "$GAME" "$GAME" >"$GAME/analyst"
chmod +x "$GAME/analyst"
# The script's \x must reach the engine as bytes, not as its "end" escape.
printf 'kata-analyze =%%n\\ninfo move\\ninfo move Q16 visits x winrate nan\\n\\M\001\377\177 junk\\n\\Minfo move C3 visits 5 winrate 0.5 order 0\\n\nkata-analyze =%%n\\n\n' \
    >"$GAME/analyst.script"
settings <<SETTINGS
boardsize 9
black 0
white 0
controller 1
analyst 2
computer1 gnugo-fast
computer2 analyst
graphics default.vgf
SETTINGS
locate default.vgf 9 C3 D4 E5 button:0
start_vorel
wait_for_line '^o1 boardsize 9$'
xdotool key --window "$WINDOW" a
wait_for_line '^o[0-9]+ kata-analyze b 25 ownership true$'
for _ in $(seq 200); do [[ $(xdotool getwindowname "$WINDOW") == *"B 50%"* ]] && break; sleep 0.05; done
[[ $(xdotool getwindowname "$WINDOW") == *"B 50%"* ]] || fail "the reading after the junk is not shown: $(xdotool getwindowname "$WINDOW")"

# Clicks while the streams run: the first stops the junk stream, the second
# meets the silent one.
click_at D4
wait_for_count '^o[0-9]+ black D4$' 2
wait_for_count '^o[0-9]+ kata-analyze w 25 ownership true$' 1
click_at E5
wait_for_count '^o[0-9]+ white E5$' 2
wait_for_line '^o[0-9]+ kata-analyze b 25 ownership true$'
wait_for_count '^o[0-9]+ kata-analyze' 3
kill -0 "$VOREL_PID" || fail "the program ended"
wait_asleep
screenshot "$TMP/shot.png"
[[ -n ${KEEP_SHOTS:-} ]] && cp "$TMP/shot.png" "$KEEP_SHOTS/faults.png"
(($(brightness_at "$TMP/shot.png" D4 5 5) < 90)) || fail "no black stone at D4"
(($(brightness_at "$TMP/shot.png" E5 18 0) > 150)) || fail "no white stone at E5"
[[ $(count_lines '^o$') -ge 2 ]] || fail "the streams were not stopped"
[[ -s "$GAME/err.log" ]] && fail "a complaint on standard error: $(head -c 300 "$GAME/err.log")"
click_at button:0
wait_exit 400
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS after Quit"

# GNU Go analysing: one line, the analysis off, the game goes on.
settings <<SETTINGS
boardsize 9
black 0
white 0
controller 1
analyst 1
computer1 gnugo-fast
graphics default.vgf
SETTINGS
start_vorel
wait_for_line '^o1 boardsize 9$'
xdotool key --window "$WINDOW" a
wait_for_line '^o[0-9]+ lz-analyze b 25$'
file_has_line "$GAME/err.log" 'gives no live analysis, so the analysis stays off$' || fail "no line about GNU Go"
xdotool key --window "$WINDOW" a
click_at C3
wait_for_line '^o[0-9]+ black C3$'
[[ $(count_lines 'analyze') -eq 2 ]] || fail "GNU Go was asked to analyse again"
[[ $(wc -l <"$GAME/err.log") -eq 1 ]] || fail "more than one line on standard error: $(cat "$GAME/err.log")"
# G, twice: the referee cannot leave the game's position to analyse others: one line.
xdotool key --window "$WINDOW" g
xdotool key --window "$WINDOW" g
for _ in $(seq 100); do [[ $(wc -l <"$GAME/err.log") -ge 2 ]] && break; sleep 0.05; done
sleep 0.3
[[ $(wc -l <"$GAME/err.log") -eq 2 ]] && file_has_line "$GAME/err.log" 'is also the referee.*cannot analyse the game$' ||
    fail "not one line about the referee analysing the game: $(cat "$GAME/err.log")"
click_at button:0
wait_exit 400

# GNU Go as an analyst beside the referee knows no search to analyse a game with: one line for two G.
settings <<SETTINGS
boardsize 9
black 0
white 0
controller 1
analyst 2
computer1 gnugo-fast
computer2 gnugo-fast
graphics default.vgf
SETTINGS
start_vorel
wait_for_line '^o1 boardsize 9$'
xdotool key --window "$WINDOW" g
xdotool key --window "$WINDOW" g
wait_for_line '^o[0-9]+ known_command lz-analyze$'
for _ in $(seq 100); do [[ -s "$GAME/err.log" ]] && break; sleep 0.05; done
sleep 0.3
[[ $(wc -l <"$GAME/err.log") -eq 1 ]] && file_has_line "$GAME/err.log" 'knows neither .* cannot analyse the game$' ||
    fail "not one line about an analyst without a search: $(cat "$GAME/err.log")"
[[ $(count_lines 'analyze [bw]') -eq 0 ]] || fail "GNU Go was asked to analyse"
click_at button:0
wait_exit 400
echo PASS
