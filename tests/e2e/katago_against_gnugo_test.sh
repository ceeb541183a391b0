#!/usr/bin/env bash
# KataGo (black, katago-fast) against GNU Go (white, refereeing) to the end:
# on 9 x 9 with the defaults, and on 13 x 13 with komi 7.5 and Chinese rules
# from the command line. Every engine is told the komi (trace) and the rules
# (GNU Go's wrapper adds --chinese-rules, KataGo's log has kata-set-rules);
# the result line equals what a fresh GNU Go under the same rules counts of
# the moves played with the komi sent; the record's KM, RU and RE agree.
source "$(dirname "$0")/katago.sh"

start_xvfb
# size|options|komi|rules|GNU Go's option
while IFS='|' read -r size options komi rules gnugo_rules; do
    katago_game_dir
    rm -rf "$TMP/katago-log" "$XDG_DATA_HOME"
    settings <<SETTINGS
boardsize $size
black 2
white 1
controller 1
computer1 gnugo-fast
computer2 katago-fast
graphics default.vgf
SETTINGS
    # shellcheck disable=SC2206
    VOREL_ARGS=($options)
    start_vorel
    wait_for_count "^o[0-9]+ komi $komi\$" 2
    engines=$(engine_tree)
    referee=$(engine_pids | head -n 1)
    [[ $(ps -o args= -p "$referee") == *"--level 1$gnugo_rules" ]] || fail "GNU Go runs as: $(ps -o args= -p "$referee")"
    wait_katago_received "kata-set-rules $rules"
    wait_for_line '^  result ' 2400
    result=$(sed -n 's/^  result //p' "$GAME/out.log")

    # GNU Go's own count of the moves played, with the komi and rules sent.
    {
        echo "boardsize $size"
        echo "komi $komi"
        awk '/^o[0-9]+ genmove_(black|white)$/ {colour = substr($2, 9); want = 1; next}
             want && /^i/ {want = 0; if ($0 != "iPASS") print colour " " substr($0, 2)}' "$GAME/out.log"
        echo "final_score"
    } | /usr/games/gnugo --mode gtp --quiet --level 1 $gnugo_rules | grep -E '^= .' | tail -n 1 >"$TMP/score"
    expected=$(sed 's/^= //' "$TMP/score")
    [[ -n "$result" && "$result" == "$expected" ]] || fail "$size x $size: result $result, GNU Go counts $expected"

    record=$(the_record)
    # The record is saved a moment after the result line is written.
    for _ in $(seq 100); do grep -q 'RE\[' "$record" && break; sleep 0.05; done
    grep -q "KM\[$komi\]" "$record" || fail "no KM[$komi] in the record: $(head -c 300 "$record")"
    grep -q "RE\[$result\]" "$record" || fail "no RE[$result] in the record: $(head -c 300 "$record")"
    grep -qi "RU\[$rules\]" "$record" || fail "no RU for $rules in the record: $(head -c 300 "$record")"
    grep -q 'HA\[' "$record" && fail "a handicap in the record"

    locate default.vgf "$size" button:0
    click_at button:0
    wait_exit 400
    [[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS after Quit"
    wait_gone $engines
    grep -E '^(vorel|vorel-gtp2|katago):' "$GAME/err.log" && fail "a complaint on standard error"
done <<CASES
9||6.5|japanese|
13|--komi 7.5 --ruleset chinese|7.5|chinese| --chinese-rules
CASES
echo PASS
