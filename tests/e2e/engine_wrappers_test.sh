#!/usr/bin/env bash
# The shipped wrappers that cannot run their engine say why at once: the
# leelaz wrapper without a network file stops, and Vorel with it (status 1,
# the engine named as ended); the katago wrapper without KataGo, its network
# or its configuration.
source "$(dirname "$0")/faults.sh"
source "$(dirname "$0")/leelaz.sh"

start_xvfb
leelaz_game_dir
unset LEELAZ_WEIGHTS
settings <<SETTINGS
boardsize 19
black 2
white 0
controller 1
computer1 gnugo-fast
computer2 leelaz
graphics default.vgf
SETTINGS
mkdir "$TMP/home"
(cd / && HOME="$TMP/home" exec "$GAME/vorel" >"$GAME/out.log" 2>"$GAME/err.log") &
VOREL_PID=$!
expect_stop 1 '^vorel: the engine "leelaz" has ended before its first answer; it wrote: leelaz: no Leela Zero network at .*, or name one in LEELAZ_WEIGHTS$'
grep -qxF "leelaz: no Leela Zero network at $TMP/home/.local/share/leela-zero/best-network: put a network file there, or name one in LEELAZ_WEIGHTS" \
    "$GAME/err.log" || fail "the leelaz wrapper did not say where the network goes"

# katago: each case gives its environment and the message expected.
katago() {
    local status=0
    (cd / && env -i PATH=/usr/bin:/bin HOME="$TMP/home" "$@" "$BUILD_DIR/katago" >"$TMP/katago.out" 2>"$TMP/katago.err") ||
        status=$?
    [[ $status -eq 1 ]] || fail "the katago wrapper ended with $status for: $*"
}
touch "$TMP/model.bin.gz" "$TMP/gtp.cfg"
while IFS='|' read -r environment message; do
    # shellcheck disable=SC2086
    katago $environment
    grep -qxF "$message" "$TMP/katago.err" || fail "katago wrapper: $(cat "$TMP/katago.err"), expected: $message"
done <<CASES
KATAGO=no-such-katago|katago: no KataGo program "no-such-katago": install KataGo, or name its program in KATAGO
KATAGO=/bin/true|katago: no KataGo network at $TMP/home/.katago/default_model.bin.gz: put one there, or name one in KATAGO_MODEL
KATAGO=/bin/true KATAGO_MODEL=$TMP/model.bin.gz|katago: no KataGo GTP configuration at $TMP/home/.katago/default_gtp.cfg: put one there, or name one in KATAGO_CONFIG
CASES
echo PASS
