#!/usr/bin/env bash
# Game records against GNU Go: a game is kept while it is played; opened
# with "vorel FILE" it shows its position with the right side to move and
# goes on in a new record that holds the whole game, the first unchanged;
# a program killed in mid-game leaves a record that holds every move shown.
source "$(dirname "$0")/faults.sh"

GAMES=$XDG_DATA_HOME/vorel/games
POINTS=(C3 E5 G7 C7 G3 E3 C5 G5 D4 F6 D6 F4)

start_xvfb
make_game_dir
human_against_gnugo 9
locate default.vgf 9 "${POINTS[@]}" button:0

# The SGF letters of a point of the 9x9 board: columns skip no letter, rows
# count from the top.
sgf_point() {
    local columns=ABCDEFGHJ before
    before=${columns%%"${1:0:1}"*}
    printf "\\x$(printf %x $((97 + ${#before})))\\x$(printf %x $((97 + 9 - ${1:1})))"
}

moves_in() { grep -o ';[BW]\[[a-z]*\]' "$1" | tr -d '\n'; }
newest_record() { ls -t "$GAMES"/*.sgf 2>/dev/null | sed -n 1p; }

# play COUNT: clicks points until COUNT of them were legal, each followed by
# GNU Go's answer; the moves, as SGF nodes, go to PLAYED.
PLAYED=""
play() {
    local legal=0 judged answered point answer
    for point in "${POINTS[@]}"; do
        judged=$(count_lines '^i[01]$')
        answered=$(count_lines '^i([A-HJ-T][0-9]+|PASS)$')
        click_at "$point"
        wait_for_count '^i[01]$' $((judged + 1))
        [[ "$(grep -E '^i[01]$' "$GAME/out.log" | tail -n 1)" == i1 ]] || continue
        wait_for_count '^i([A-HJ-T][0-9]+|PASS)$' $((answered + 1))
        answer=$(grep -E '^i([A-HJ-T][0-9]+|PASS)$' "$GAME/out.log" | tail -n 1)
        answer=${answer#i}
        PLAYED+=";B[$(sgf_point "$point")];W[$([[ $answer == PASS ]] || sgf_point "$answer")]"
        WHITE_LAST=$answer
        BLACK_LAST=$point
        legal=$((legal + 1))
        ((legal < $1)) || return 0
    done
    fail "only $legal moves were legal"
}

# Waits until the newest record holds exactly the moves given.
wait_for_record() {
    for _ in $(seq 200); do
        [[ -n "$(newest_record)" && "$(moves_in "$(newest_record)")" == "$1" ]] && return 0
        sleep 0.05
    done
    fail "the record holds '$(moves_in "$(newest_record)" 2>/dev/null)', not '$1'"
}

quit_vorel() {
    click_at button:0
    wait_exit
    [[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS"
}

# ---- a game kept while it is played
start_vorel
wait_for_line '^o1 boardsize 9$'
play 2
wait_for_record "$PLAYED"
quit_vorel
first=$(newest_record)
[[ $(ls "$GAMES" | wc -l) -eq 1 ]] || fail "expected one record: $(ls "$GAMES")"
grep -q 'PB\[Human\]PW\[gnugo-fast\]' "$first" || fail "players not recorded: $(head -n 1 "$first")"
cp "$first" "$TMP/first.sgf"
first_moves=$PLAYED

# ---- opened to play on, named from the directory the program starts in
VOREL_ARGS=("${first#/}")
start_vorel
wait_for_line "^o[0-9]+ loadsgf $first\$"
# Every point of the board is read back from the referee. (The marker on
# the last move is large on this board: the stones are looked at below it.)
wait_for_count '^o[0-9]+ color ' 81
wait_idle
screenshot "$TMP/opened.png"
[[ $(brightness_at "$TMP/opened.png" "$BLACK_LAST" 0 20) -lt 90 ]] || fail "no black stone at $BLACK_LAST"
if [[ "$WHITE_LAST" != PASS ]]; then
    locate default.vgf 9 "$WHITE_LAST"
    [[ $(brightness_at "$TMP/opened.png" "$WHITE_LAST" 0 20) -gt 150 ]] || fail "no white stone at $WHITE_LAST"
fi
PLAYED=""
play 1
judged=$(grep -E '^o[0-9]+ is_legal' "$GAME/out.log" | sed -n 1p)
[[ "$judged" == *" is_legal black "* ]] || fail "black is not to move after the record: $judged"
wait_for_record "$first_moves$PLAYED"
quit_vorel
[[ $(ls "$GAMES" | wc -l) -eq 2 ]] || fail "expected a second record: $(ls "$GAMES")"
cmp -s "$first" "$TMP/first.sgf" || fail "the opened record was changed"

# ---- killed in mid-game
VOREL_ARGS=()
start_vorel
wait_for_line '^o1 boardsize 9$'
PLAYED=""
# Six moves: every one after the first is written into the record in place.
play 3
wait_for_record "$PLAYED"
killed=$(newest_record)
engines=$(engine_pids)
kill -KILL "$VOREL_PID"
wait "$VOREL_PID" 2>/dev/null || true
VOREL_PID=""
wait_gone $engines
[[ "$(moves_in "$killed")" == "$PLAYED" ]] || fail "the record after SIGKILL holds $(moves_in "$killed")"
# sed reads GNU Go's whole answer: head would leave, and GNU Go, still
# answering "quit", would die of SIGPIPE and fail the pipeline.
answer=$(printf 'loadsgf %s\nquit\n' "$killed" | /usr/games/gnugo --mode gtp --quiet | sed -n 1p)
[[ "$answer" == "= black" ]] || fail "GNU Go does not load the record left by SIGKILL: $answer"
echo PASS
