# Shared steps of the end-to-end tests: a private X server, a game directory
# laid out as an installation, the program under test, mouse clicks and
# screenshots. Sourced by each test; every wait is bounded.
#
# Needs: BUILD_DIR (the build tree). Each test writes the settings it wants.

set -euo pipefail

TMP=$(mktemp -d /tmp/vorel-e2e.XXXXXX)
# Game records go to the private directory, never into the user's own.
export XDG_DATA_HOME="$TMP/data"
XVFB_PID=""
VOREL_PID=""

# The program reads a user's own settings before the .Vorel a test writes:
# no settings file of the person running the tests may take part.
export XDG_CONFIG_HOME="$TMP/config"

cleanup() {
    if [[ -n "$VOREL_PID" ]] && kill -0 "$VOREL_PID" 2>/dev/null; then
        kill "$VOREL_PID" 2>/dev/null || true
        wait "$VOREL_PID" 2>/dev/null || true
    fi
    if [[ -n "$XVFB_PID" ]]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$TMP"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -f "$TMP/game/out.log" ]]; then
        echo "--- standard output (last 40 lines)" >&2
        tail -n 40 "$TMP/game/out.log" >&2
        echo "--- standard error (last 40 lines)" >&2
        tail -n 40 "$TMP/game/err.log" >&2
    fi
    exit 1
}

# A private X server on a free display, of the size in XVFB_SCREEN (the
# default fits the 800 x 600 themes). It must not reset when its last
# client leaves: each xdotool call is a client, and a program connecting
# during such a reset finds no server (about one start in a hundred).
start_xvfb() {
    exec 3>"$TMP/display"
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset >"$TMP/xvfb.log" 2>&1 &
    XVFB_PID=$!
    exec 3>&-
    for _ in $(seq 100); do
        if [[ -s "$TMP/display" ]]; then
            export DISPLAY=":$(cat "$TMP/display")"
            return
        fi
        sleep 0.05
    done
    fail "Xvfb did not start"
}

# A game directory as an installation has it: program, theme, font, engine
# wrappers; the test writes .Vorel itself.
make_game_dir() {
    local theme=${1:-default.vgf}
    GAME="$TMP/game"
    mkdir -p "$GAME"
    cp "$BUILD_DIR/vorel" "$BUILD_DIR/timrom.ttf" "$BUILD_DIR/$theme" "$BUILD_DIR"/gnugo-* \
        "$BUILD_DIR/tests/scripted_engine" "$GAME/"
}

# A wrapper that runs the scripted engine with the given script.
scripted_engine() {
    local name=$1
    cat >"$GAME/$name.script"
    printf '#!/bin/sh\nexec "%s/scripted_engine" --script "%s/%s.script"\n' "$GAME" "$GAME" "$name" >"$GAME/$name"
    chmod +x "$GAME/$name"
}

# Screen positions of board points and buttons of the theme at a board size:
# locate THEME SIZE NAME... fills POS[NAME]="X Y" (NAME: a vertex or button:N).
declare -A POS
locate() {
    local theme=$1 size=$2 name x y
    shift 2
    while read -r name x y; do
        POS[$name]="$x $y"
    done < <(cd "$GAME" && "$BUILD_DIR/tests/theme_points" "$theme" "$size" "$@" 2>/dev/null)
    for name in "$@"; do
        [[ -n "${POS[$name]:-}" ]] || fail "theme_points found no position for $name"
    done
}

click_at() { click ${POS[$1]}; }

# Two humans' moves in turn, the first by COLOUR, each clicked once the one
# before it has been told to the engines: play_moves THEME SIZE COLOUR VERTEX...
play_moves() {
    local theme=$1 size=$2 colour=$3 v
    shift 3
    locate "$theme" "$size" "$@"
    for v in "$@"; do
        click_at "$v"
        wait_for_line "^o[0-9]+ $colour $v\$"
        if [[ $colour == black ]]; then colour=white; else colour=black; fi
    done
}

# The program's engine processes, children of the program.
engine_pids() { ps -o pid= --ppid "$VOREL_PID" 2>/dev/null | tr -d ' ' || true; }

settings() { cat >"$GAME/.Vorel"; }

# start_vorel [TRIES]: waits TRIES times 50 ms (default 200) for the window.
# A command in VOREL_RUNNER (such as valgrind) runs the program, from the
# directory VOREL_CWD (default /), with the arguments in the array VOREL_ARGS.
VOREL_ARGS=()
start_vorel() {
    (cd "${VOREL_CWD:-/}" && exec ${VOREL_RUNNER:-} "$GAME/vorel" "${VOREL_ARGS[@]}" >"$GAME/out.log" 2>"$GAME/err.log") &
    VOREL_PID=$!
    WINDOW=""
    for _ in $(seq "${1:-200}"); do
        WINDOW=$(xdotool search --name '^Vorel$' 2>/dev/null | head -n 1 || true)
        [[ -n "$WINDOW" ]] && break
        kill -0 "$VOREL_PID" 2>/dev/null || fail "vorel ended before its window appeared"
        sleep 0.05
    done
    [[ -n "$WINDOW" ]] || fail "no Vorel window"
}

# Waits until standard output holds a line matching the pattern (grep -E).
wait_for_line() {
    local pattern=$1 tries=${2:-200}
    for _ in $(seq "$tries"); do
        grep -Eq -- "$pattern" "$GAME/out.log" 2>/dev/null && return 0
        sleep 0.05
    done
    fail "no line matching '$pattern' on standard output"
}

count_lines() { grep -Ec -- "$1" "$GAME/out.log" || true; }

# Mouse press and release at window coordinates.
click() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" mousedown 1 mouseup 1
}

# The window's pixels as a PNG file.
screenshot() {
    import -window "$WINDOW" "$1"
}

# The brightness (0 to 255) of one pixel of a screenshot: pixel FILE X Y.
brightness() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.intensity)]" info:
}

# The brightness at a named position: brightness_at FILE NAME [DX DY].
brightness_at() {
    local x y
    read -r x y <<<"${POS[$2]}"
    brightness "$1" $((x + ${3:-0})) $((y + ${4:-0}))
}

# Waits for the program to end and sets EXIT_STATUS.
wait_exit() {
    local tries=${1:-200}
    for _ in $(seq "$tries"); do
        if ! kill -0 "$VOREL_PID" 2>/dev/null; then
            EXIT_STATUS=0
            wait "$VOREL_PID" || EXIT_STATUS=$?
            VOREL_PID=""
            return
        fi
        sleep 0.05
    done
    fail "vorel did not end"
}

# Waits until every given process has ended.
wait_gone() {
    local pid
    for pid in "$@"; do
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || continue 2
            sleep 0.05
        done
        fail "process $pid is still running"
    done
}

# The shipped default game: a human on black against GNU Go on white, which
# also referees.
human_against_gnugo() {
    settings <<SETTINGS
boardsize ${1:-19}
black 0
white 1
controller 1
computer1 gnugo-fast
graphics default.vgf
SETTINGS
}

# Releases Return while Alt is held, as a player toggles full screen.
fullscreen_chord() {
    xdotool windowfocus "$WINDOW"
    xdotool keydown alt keydown Return keyup Return keyup alt
}
