# Leela Zero in the end-to-end tests, on top of lib.sh: the game directory
# also holds the adapter and the wrappers that use it, and LEELAZ_WEIGHTS
# names a network made here. The network is Leela Zero's text format (a
# version line, then one line of numbers per weight tensor) with all weights
# zero, 16 filters and one residual block: it plays at once, and badly.
# A test that sources faults.sh first has lib.sh already.
declare -F start_xvfb >/dev/null || source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

[[ -x /usr/games/leelaz ]] || { echo "FAIL: /usr/games/leelaz is missing (tools/setup.sh installs leela-zero)" >&2; exit 1; }

# tiny_network FILE
tiny_network() {
    awk 'BEGIN {
        f = 16                                      # filters
        shape = (18 * f * 9) " " f " " f " " f      # input convolution, biases, batch norm means, variances
        for (i = 0; i < 2; i++) shape = shape " " (f * f * 9) " " f " " f " " f   # one residual block
        shape = shape " " (2 * f) " 2 2 2 " (2 * 361 * 362) " 362"                # policy head
        shape = shape " " f " 1 1 1 " (361 * 256) " 256 256 1"                    # value head
        print 1
        n = split(shape, sizes, " ")
        for (i = 1; i <= n; i++) {
            line = "0"
            for (j = 1; j < sizes[i]; j++) line = line " 0"
            print line
        }
    }' >"$1"
}

leelaz_game_dir() {
    make_game_dir
    cp "$BUILD_DIR/vorel-gtp2" "$BUILD_DIR/leelaz" "$GAME/"
    tiny_network "$TMP/network"
    export LEELAZ_WEIGHTS="$TMP/network"
}

# The engine the adapter of a seat runs: adapted_engine COMMAND-NAME.
adapted_engine() {
    local pid
    for pid in $(engine_pids); do
        [[ $(ps -o comm= -p "$pid") == vorel-gtp2 ]] || continue
        ps -o pid=,comm= --ppid "$pid" | awk -v name="$1" '$2 == name { print $1 }'
    done
}
