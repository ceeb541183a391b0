#!/usr/bin/env bash
# vorel-match end to end: GNU Go level 1 against itself on 9 x 9 (two command
# lines, so that the colours can be told apart), whole, interrupted and
# resumed, in shards by hand and by GNU parallel; an engine that ends after
# its first move fails its games without stopping the match or leaving a
# process behind.
source "$(dirname "$0")/lib.sh"
command -v /usr/games/gnugo >/dev/null || { echo "SKIP: GNU Go is not installed"; exit 77; }

MATCH="$BUILD_DIR/vorel-match"
# A seed of its own makes GNU Go play the same game whenever it meets the same moves.
FIRST="/usr/games/gnugo --mode gtp --level 1 --seed 1"
SECOND="/usr/games/gnugo --level 1 --mode gtp --seed 1"
ARGS=(--first "$FIRST" --second "$SECOND" --games 4 --size 9)

rows() { tail -n +2 "$1/results.tsv"; }
# The rows without their timings, by game: what any two runs of the match share.
games_of() { rows "$1" | cut -f1-6 | sort -n; }

# Every game has its record and its row; the first engine is black in the
# odd games; each record's result is its row's.
check_folder() {
    local dir=$1 game black white result pb pw re
    [[ $(rows "$dir" | wc -l) -eq 4 ]] || fail "$dir: not 4 rows: $(rows "$dir")"
    [[ $(rows "$dir" | cut -f1 | sort -u | wc -l) -eq 4 ]] || fail "$dir: a game twice: $(rows "$dir")"
    [[ $(ls "$dir"/game-*.sgf | wc -l) -eq 4 ]] || fail "$dir: not 4 records: $(ls "$dir")"
    while IFS=$'\t' read -r game black white result _; do
        local sgf
        sgf=$(printf '%s/game-%04d.sgf' "$dir" "$game")
        if ((game % 2)); then [[ $black == "$FIRST" && $white == "$SECOND" ]] || fail "game $game: $black against $white"
        else [[ $black == "$SECOND" && $white == "$FIRST" ]] || fail "game $game: $black against $white"; fi
        pb=$(grep -o 'PB\[[^]]*\]' "$sgf") pw=$(grep -o 'PW\[[^]]*\]' "$sgf") re=$(grep -o 'RE\[[^]]*\]' "$sgf")
        [[ $pb == "PB[$black]" && $pw == "PW[$white]" ]] || fail "game $game's record names $pb $pw"
        [[ $re == "RE[$result]" && $result =~ ^[BW]\+ ]] || fail "game $game: the record's $re, the row's $result"
        grep -q 'KM\[6.5\]' "$sgf" || fail "game $game's record has no komi"
    done < <(rows "$dir")
}

# The man page names every option that --help does (as roff writes them, "\-\-first").
man_page="$(dirname "$0")/../../dist/vorel-match.6"
for flag in $("$MATCH" --help | grep -o -- '--[a-z]*' | sort -u) report; do
    grep -qF -- "${flag//-/\\-}" "$man_page" || fail "the man page lacks $flag"
done

"$MATCH" "${ARGS[@]}" --jobs 2 --out "$TMP/whole" >"$TMP/whole.out" || fail "the match failed: $(cat "$TMP/whole.out")"
check_folder "$TMP/whole"
# Not on a terminal: the rows and nothing else.
[[ $(wc -l <"$TMP/whole.out") -eq 4 ]] && ! grep -qv $'^[1-4]\t' "$TMP/whole.out" || fail "output: $(cat "$TMP/whole.out")"
[[ ! -e "$TMP/whole/.playing" ]] || fail "the games' work folders were left"
# Played again: nothing is missing, nothing is played.
"$MATCH" "${ARGS[@]}" --jobs 2 --out "$TMP/whole" >"$TMP/again.out" || fail "the second run failed"
[[ ! -s "$TMP/again.out" ]] || fail "the second run played: $(cat "$TMP/again.out")"
# Another match is refused the folder.
if "$MATCH" "${ARGS[@]}" --komi 0.5 --out "$TMP/whole" 2>"$TMP/other.err"; then fail "another match took the folder"; fi
grep -q 'holds another match' "$TMP/other.err" || fail "refusal: $(cat "$TMP/other.err")"

# Interrupted once the first game is in: the run ends, the game in progress
# leaves nothing, and the next run plays only what is missing.
"$MATCH" "${ARGS[@]}" --jobs 1 --out "$TMP/cut" >/dev/null 2>"$TMP/cut.err" &
pid=$!
for _ in $(seq 200); do
    [[ -f "$TMP/cut/results.tsv" && $(rows "$TMP/cut" | wc -l) -ge 1 ]] && break
    sleep 0.05
done
kill -INT "$pid"
status=0
wait "$pid" || status=$?
[[ $status -eq 130 ]] || fail "interrupted, the exit status was $status"
done_rows=$(rows "$TMP/cut" | wc -l)
((done_rows >= 1 && done_rows < 4)) || fail "interrupted with $done_rows rows"
[[ $(ls "$TMP/cut"/game-*.sgf | wc -l) -eq $done_rows && ! -e "$TMP/cut/.playing" ]] ||
    fail "a game in progress was kept: $(ls -a "$TMP/cut")"
"$MATCH" "${ARGS[@]}" --jobs 2 --out "$TMP/cut" >"$TMP/cut.out" || fail "the resumed match failed"
[[ $(wc -l <"$TMP/cut.out") -eq $((4 - done_rows)) ]] || fail "resumed, it played: $(cat "$TMP/cut.out")"
check_folder "$TMP/cut"

# Shards by hand and by GNU parallel: the same 4 games, and report merges them.
"$MATCH" "${ARGS[@]}" --shard 1/2 --out "$TMP/shard1" >/dev/null || fail "shard 1 failed"
"$MATCH" "${ARGS[@]}" --shard 2/2 --out "$TMP/shard2" >/dev/null || fail "shard 2 failed"
[[ $(rows "$TMP/shard1" | cut -f1 | tr '\n' ' ') == "1 3 " ]] || fail "shard 1 played $(rows "$TMP/shard1" | cut -f1)"
[[ "$(cat <(rows "$TMP/shard1") <(rows "$TMP/shard2") | cut -f1-6 | sort -n)" == "$(games_of "$TMP/whole")" ]] ||
    fail "the shards played other games"
"$MATCH" report "$TMP/shard1" "$TMP/shard2" >"$TMP/report" || fail "report failed"
"$MATCH" report "$TMP/whole" >"$TMP/report.whole"
grep -q '^games: 4 ' "$TMP/report" || fail "report: $(cat "$TMP/report")"
diff <(grep -v '^mean time' "$TMP/report") <(grep -v '^mean time' "$TMP/report.whole") >&2 ||
    fail "the shards' report is not the whole match's"
if command -v parallel >/dev/null; then
    parallel "$MATCH" --first "'$FIRST'" --second "'$SECOND'" --games 4 --size 9 --shard {}/2 --out "$TMP/par{}" \
        ::: 1 2 >/dev/null || fail "GNU parallel's shards failed"
    [[ "$(cat <(rows "$TMP/par1") <(rows "$TMP/par2") | cut -f1-6 | sort -n)" == "$(games_of "$TMP/whole")" ]] ||
        fail "GNU parallel's shards played other games"
else
    echo "GNU parallel is not installed (tools/setup.sh): its part is skipped"
fi

# An engine that ends after its first move: every game fails with the
# reason, the match plays them all, its exit status says so, and no process
# of the match is left.
cat >"$TMP/once.script" <<'SCRIPT'
play-first-empty
genmove_black =%n A1\n\n\x
genmove_white =%n A1\n\n\x
SCRIPT
once="$BUILD_DIR/tests/scripted_engine --script $TMP/once.script"
status=0
env VOREL_MATCH_MARK="$TMP" "$MATCH" --first "$once" --second "$FIRST" --referee "$FIRST" --games 3 --size 9 \
    --jobs 2 --out "$TMP/dies" >"$TMP/dies.out" 2>"$TMP/dies.err" || status=$?
[[ $status -eq 1 ]] || fail "with failed games the exit status was $status"
[[ $(rows "$TMP/dies" | wc -l) -eq 3 ]] || fail "not 3 rows: $(rows "$TMP/dies")"
[[ $(rows "$TMP/dies" | cut -f10 | grep -c 'ended') -eq 3 ]] || fail "the rows lack the error: $(rows "$TMP/dies")"
[[ $(ls "$TMP/dies"/game-*.errors | wc -l) -eq 3 ]] || fail "the failed games' messages were not kept"
left=$(grep -las "VOREL_MATCH_MARK=$TMP" /proc/[0-9]*/environ || true)
[[ -z "$left" ]] || fail "processes were left: $left"
"$MATCH" report "$TMP/dies" | grep -q '^games lost to errors: 3$' || fail "report: $("$MATCH" report "$TMP/dies")"
echo PASS
