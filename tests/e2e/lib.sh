# Shared steps of the end-to-end tests: a private X server, a game directory
# laid out as an installation, the program under test, mouse clicks and
# screenshots. Sourced by each test; every wait is bounded.
#
# Needs: BUILD_DIR (the build tree). Each test writes the settings it wants.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb.sh"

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
# default fits the 800 x 600 themes).
# The pointer starts parked, so that no stone shows under it when the window opens.
start_xvfb() {
    start_private_xvfb "$TMP" "${XVFB_SCREEN:-}" || fail "Xvfb did not start: $(tail -n 3 "$TMP/xvfb.log")"
    park_pointer
}

# Moves the pointer to the screen's last pixel, off the window's board (the
# window opens at the top left): a stone under the pointer shows while a
# human is to move and the pointer is over an empty point.
park_pointer() {
    local geometry="" width height
    # A server just started on a loaded machine may not answer at once.
    for _ in $(seq 100); do
        geometry=$(xdotool getdisplaygeometry 2>/dev/null || true)
        [[ -n $geometry ]] && break
        sleep 0.05
    done
    [[ -n $geometry ]] || fail "the X server does not tell its screen's size"
    read -r width height <<<"$geometry"
    xdotool mousemove $((width - 1)) $((height - 1)) || fail "cannot move the pointer"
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

# The pids of the program's engines and of their own children (the engines
# behind adapters).
engine_tree() {
    local pid
    for pid in $(engine_pids); do
        echo "$pid"
        ps -o pid= --ppid "$pid" 2>/dev/null | tr -d ' ' || true
    done
}

settings() { cat >"$GAME/.Vorel"; }

# start_vorel [TRIES]: waits TRIES times 50 ms (default 200) for the window
# to be mapped.
# A command in VOREL_RUNNER (such as valgrind) runs the program, from the
# directory VOREL_CWD (default /), with the arguments in the array VOREL_ARGS.
VOREL_ARGS=()
start_vorel() {
    (cd "${VOREL_CWD:-/}" && exec ${VOREL_RUNNER:-} "$GAME/vorel" "${VOREL_ARGS[@]}" >"$GAME/out.log" 2>"$GAME/err.log") &
    VOREL_PID=$!
    WINDOW=""
    for _ in $(seq "${1:-200}"); do
        # Mapped, not only named: a click or a screenshot needs it viewable.
        WINDOW=$(xdotool search --onlyvisible --name '^Vorel($|: )' 2>/dev/null | head -n 1 || true)
        [[ -n "$WINDOW" ]] && break
        kill -0 "$VOREL_PID" 2>/dev/null || fail "vorel ended before its window appeared"
        sleep 0.05
    done
    [[ -n "$WINDOW" ]] || fail "no Vorel window"
}

# Waits until standard output holds a line matching the pattern (grep -E).
wait_for_line() { file_has_line "$GAME/out.log" "$1" "${2:-200}" || fail "no line matching '$1' on standard output"; }

# Waits until standard output holds, beyond its first FROM lines (default
# 0), the line after the last line matching the pattern (awk's syntax): the
# answer traced after a command. Prints it.
answer_to() {
    local pattern=$1 from=${2:-0} answer
    for _ in $(seq 200); do
        if answer=$(awk -v p="$pattern" -v from="$from" 'after { answer = $0; after = 0; got = 1 }
                                        NR > from && $0 ~ p { after = 1; got = 0 }
                                        END { if (!got) exit 1; print answer }' "$GAME/out.log" 2>/dev/null); then
            echo "$answer"
            return 0
        fi
        sleep 0.05
    done
    fail "no answer after a line matching '$pattern' on standard output beyond line $from"
}

count_lines() { grep -Ec -- "$1" "$GAME/out.log" || true; }

# Waits until standard output holds N lines matching the pattern (grep -E):
# wait_for_count PATTERN N [TRIES of 50 ms, default 200].
wait_for_count() {
    for _ in $(seq "${3:-200}"); do
        (($(count_lines "$1") >= $2)) && return 0
        sleep 0.05
    done
    fail "fewer than $2 lines matching '$1' on standard output"
}

# Mouse press and release at window coordinates.
click() {
    xdotool mousemove --window "$WINDOW" "$1" "$2" mousedown 1 mouseup 1
}

# The window's pixels as a PNG file. A window that is named but not yet
# mapped (a start on a loaded machine) cannot be read: tried again, 5 s at most.
screenshot() {
    for _ in $(seq 100); do
        import -window "$WINDOW" "$1" 2>/dev/null && return 0
        sleep 0.05
    done
    fail "cannot read the window's pixels: $(import -window "$WINDOW" "$1" 2>&1 | head -n 1)"
}

# A room of the window cut out of a screenshot: room_of NAME FILE OUT (after
# locate THEME SIZE NAME NAME-end), NAME "status" (below the buttons) or
# "comment" (above them).
room_of() {
    local x y x2 y2
    read -r x y <<<"${POS[$1]}"
    read -r x2 y2 <<<"${POS[$1-end]}"
    convert "$2" -crop "$((x2 - x))x$((y2 - y))+$x+$y" +repage "$3"
}
status_of() { room_of status "$@"; }

# A screenshot with the status room painted over, for comparing pictures
# while an engine's thinking seconds count there: blank_status FILE OUT.
blank_status() {
    local x y x2 y2
    read -r x y <<<"${POS[status]}"
    read -r x2 y2 <<<"${POS[status-end]}"
    convert "$1" -fill black -draw "rectangle $x,$y $((x2 - 1)),$((y2 - 1))" "$2"
}

# Whether two pictures differ: the number of pixels that do.
differ() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# Takes screenshots into FILE until a white stone shows on the named point
# (5 s at most): screenshot_until_white FILE NAME.
screenshot_until_white() {
    for _ in $(seq 100); do
        screenshot "$1"
        [[ $(brightness_at "$1" "$2" 5 5) -gt 150 ]] && return 0
        sleep 0.05
    done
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

# A game on the default theme refereed by GNU Go, a human on black and on
# white the seat given (0 a human, 1 GNU Go, 2 engine 2, the program in the
# game directory named ENGINE2): gnugo_game SIZE WHITE [ENGINE2].
gnugo_game() {
    {
        printf 'boardsize %s\nblack 0\nwhite %s\ncontroller 1\ncomputer1 gnugo-fast\n' "$1" "$2"
        [[ -z ${3:-} ]] || echo "computer2 $3"
        echo "graphics default.vgf"
    } | settings
}

# The shipped default game: a human on black against GNU Go on white, which
# also referees.
human_against_gnugo() { gnugo_game "${1:-19}" 1; }

# Two humans, GNU Go refereeing.
two_humans() { gnugo_game "${1:-19}" 0; }

# A human on black against the engine named, GNU Go refereeing:
# human_against SIZE ENGINE.
human_against() { gnugo_game "$1" 2 "$2"; }

# Releases Return while Alt is held, as a player toggles full screen.
fullscreen_chord() {
    xdotool windowfocus "$WINDOW"
    xdotool keydown alt keydown Return keyup Return keyup alt
}

# Waits until the program sleeps in poll, as it does between inputs. A kernel
# that names no wait channels (every reading "0") cannot tell: then it only
# notes that.
wait_asleep() {
    local channel named=0
    for _ in $(seq 200); do
        channel=$(cat "/proc/$VOREL_PID/wchan" 2>/dev/null || true)
        [[ $channel == *poll* ]] && return 0
        [[ -n $channel && $channel != 0 ]] && named=1
        sleep 0.05
    done
    ((named)) || { echo "note: the kernel names no wait channels; not checked that the program sleeps" >&2; return 0; }
    fail "the program never slept in poll (last wait channel: $channel)"
}

# The times the program's main thread has gone to sleep so far.
sleeps() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$VOREL_PID/status" 2>/dev/null; }

# wait_idle [SINCE]: waits until the program rests in the event loop's wait
# between inputs, everything it had to do (engine questions, drawing) done.
# Only that wait uses ppoll (an engine's answer is awaited with poll), which
# /proc/PID/syscall names. With SINCE, a count from sleeps, the program must
# also have slept since then, so that input sent after the count is taken in
# rather than still on its way.
PPOLL=$(case $(uname -m) in aarch64) echo 73 ;; *) echo 271 ;; esac)
wait_idle() {
    local since=${1:-} call=""
    for _ in $(seq 400); do
        call=$(cut -d' ' -f1 "/proc/$VOREL_PID/syscall" 2>/dev/null || true)
        if [[ $call == "$PPOLL" ]] && { [[ -z $since ]] || (($(sleeps) > since)); }; then return 0; fi
        kill -0 "$VOREL_PID" 2>/dev/null || fail "vorel ended while it was awaited to rest"
        sleep 0.02
    done
    fail "the program never came to rest (last system call: ${call:-unknown})"
}

# idle_after COMMAND...: runs the command (a click, a key) and waits until
# the program has taken it in and rests again.
idle_after() {
    local since
    since=$(sleeps)
    "$@"
    wait_idle "$since"
}
