#!/usr/bin/env bash
# Four handicap stones against KataGo (white) on 19 x 19, no komi set: the
# referee places them with fixed_handicap, KataGo gets the same points as
# handicap (set_free_handicap, through the adapter), the board shows them on
# the star points and KataGo moves first without a click. The record says
# HA[4], AB with the four points and KM[0.5], and a fresh GNU Go that loads
# it holds every point as the screen shows it.
source "$(dirname "$0")/katago.sh"

start_xvfb
katago_game_dir
settings <<SETTINGS
boardsize 19
black 0
white 2
controller 1
computer1 gnugo-fast
computer2 katago-fast
handicap 4
graphics default.vgf
SETTINGS
stars=(D4 Q16 D16 Q4)
locate default.vgf 19 "${stars[@]}" button:0
start_vorel
points=$(answer_to '^o[0-9]+ fixed_handicap 4$')
[[ $(tr ' ' '\n' <<<"${points#i}" | sort | tr '\n' ' ') == "D16 D4 Q16 Q4 " ]] ||
    fail "the referee placed $points"
wait_for_line "^o[0-9]+ set_free_handicap ${points#i}\$"
[[ $(count_lines '^o[0-9]+ set_free_handicap ') -eq 1 ]] || fail "set_free_handicap went to more than KataGo"
[[ $(count_lines '^o[0-9]+ komi 0\.5$') -eq 2 ]] || fail "not every engine was told komi 0.5"
wait_katago_received "[0-9]+ set_free_handicap ${points#i}"

# White's first move comes without a click.
white=$(answer_to '^o[0-9]+ genmove_white$')
[[ "$white" =~ ^i[A-HJ-T][0-9]+$ ]] || fail "no move from KataGo: $white"
white=${white#i}
[[ $(count_lines '^o[0-9]+ genmove_black$|^o[0-9]+ is_legal ') -eq 0 ]] || fail "black was asked to move first"
wait_for_line "^o[0-9]+ color $white\$"
locate default.vgf 19 "$white"
screenshot_until_white "$TMP/shot.png" "$white"
for v in "${stars[@]}"; do
    [[ $(brightness_at "$TMP/shot.png" "$v" 5 5) -lt 90 ]] || fail "no black stone at $v"
done
[[ $(brightness_at "$TMP/shot.png" "$white" 5 5) -gt 150 ]] || fail "no white stone at $white"

record=$(the_record)
grep -q 'HA\[4\]' "$record" || fail "no HA[4] in the record: $(cat "$record")"
grep -q 'KM\[0\.5\]' "$record" || fail "no KM[0.5] in the record: $(cat "$record")"
ab=$(grep -o 'AB\(\[[a-s][a-s]\]\)*' "$record" | grep -o '\[..\]' | sort | tr -d '\n')
[[ $ab == "[dd][dp][pd][pp]" ]] || fail "the record's AB: $ab"

# A fresh GNU Go loads the record: the four stones and KataGo's reply, no other.
printf 'loadsgf %s\nlist_stones black\nlist_stones white\n' "$record" |
    /usr/games/gnugo --mode gtp --quiet | grep '^= .' | tail -n 2 | cut -c3- >"$TMP/stones"
[[ $(sed -n 1p "$TMP/stones" | tr ' ' '\n' | sort | tr '\n' ' ') == "D16 D4 Q16 Q4 " ]] ||
    fail "GNU Go's black stones: $(sed -n 1p "$TMP/stones")"
[[ $(sed -n 2p "$TMP/stones") == "$white" ]] || fail "GNU Go's white stones: $(sed -n 2p "$TMP/stones")"

engines=$(engine_tree)
click_at button:0
wait_exit 400
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS after Quit"
wait_gone $engines
grep -E '^(vorel|vorel-gtp2|katago):' "$GAME/err.log" && fail "a complaint on standard error"
echo PASS
