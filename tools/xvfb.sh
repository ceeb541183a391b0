# A private X server and bounded waits for a line, shared by the end-to-end
# tests (tests/e2e/lib.sh) and the benchmarks (bench/run.sh), which source it.

# start_private_xvfb DIR [SCREEN]: Xvfb on a free display (named through
# -displayfd in DIR/display, its log in DIR/xvfb.log) with one screen of
# SCREEN (default 1024x768x24); sets XVFB_PID and exports
# DISPLAY, or returns 1. It must not reset when its last client leaves: each
# xdotool call is a client, and a program connecting during such a reset
# finds no server (about one start in a hundred).
start_private_xvfb() {
    local dir=$1 screen=${2:-1024x768x24}
    exec 3>"$dir/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset >"$dir/xvfb.log" 2>&1 &
    XVFB_PID=$!
    exec 3>&-
    # On a loaded machine (a test run in parallel, a first start compiling
    # its keymap) the server may take several seconds to come up.
    for _ in $(seq 600); do
        if [[ -s "$dir/display" ]]; then
            export DISPLAY=":$(cat "$dir/display")"
            return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    return 1
}

# file_has_line FILE PATTERN [TRIES]: waits, TRIES times 50 ms (default
# 200), until FILE holds a line matching PATTERN (grep -E), or returns 1.
file_has_line() {
    local file=$1 pattern=$2 tries=${3:-200}
    for _ in $(seq "$tries"); do
        grep -Eq -- "$pattern" "$file" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}
