# The real KataGo in the end-to-end tests, on top of lib.sh: the build and
# network beside the source tree (../shared/engines/katago), found by the
# shipped wrappers through KATAGO, KATAGO_MODEL and KATAGO_CONFIG. The
# configuration is the shared one with resignation off, so that a game ends
# in a count, and with KataGo's own log of every command it receives in
# $TMP/katago-log. Where that KataGo is absent the test is skipped (77).
declare -F start_xvfb >/dev/null || source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

KATAGO_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/../shared/engines/katago
if [[ ! -x $KATAGO_DIR/katago || ! -f $KATAGO_DIR/g170-b6c96.bin.gz ]]; then
    echo "SKIP: no KataGo build and network at $KATAGO_DIR"
    exit 77
fi
export KATAGO="$KATAGO_DIR/katago" KATAGO_MODEL="$KATAGO_DIR/g170-b6c96.bin.gz" KATAGO_CONFIG="$TMP/katago.cfg"
sed -e 's/^allowResignation = .*/allowResignation = false/' \
    -e 's/^logAllGTPCommunication = .*/logAllGTPCommunication = true/' "$KATAGO_DIR/gtp.cfg" >"$KATAGO_CONFIG"
echo "logDir = $TMP/katago-log" >>"$KATAGO_CONFIG"

katago_game_dir() {
    make_game_dir
    cp "$BUILD_DIR/vorel-gtp2" "$BUILD_DIR"/katago* "$GAME/"
}

# A human (black) on 19 x 19 against KataGo (white), which also analyses on
# A, GNU Go refereeing: started and told the board size.
start_analyst_game() {
    start_xvfb
    katago_game_dir
    settings <<SETTINGS
boardsize 19
black 0
white 2
controller 1
analyst 2
computer1 gnugo-fast
computer2 katago
graphics default.vgf
SETTINGS
    start_vorel
    wait_for_line '^o1 boardsize 19$'
}

# What KataGo was sent, as its log has it: one command a line.
katago_received() { cat "$TMP"/katago-log/*.log 2>/dev/null | sed -n 's/^.*Controller: //p'; }

# Waits until KataGo's log holds a command line matching the pattern (grep -E, whole line).
wait_katago_received() {
    for _ in $(seq 200); do
        katago_received | grep -qxE -- "$1" && return 0
        sleep 0.05
    done
    fail "KataGo received no line matching '$1'; it received: $(katago_received | tr '\n' '|')"
}

# The record the game left: the only file in the records directory.
the_record() {
    local files=("$XDG_DATA_HOME"/vorel/games/*.sgf)
    [[ ${#files[@]} -eq 1 && -f ${files[0]} ]] || fail "expected one record, found: ${files[*]}"
    echo "${files[0]}"
}

# The number of pixels in which two pictures differ, in the whole picture or
# in the box of HALF pixels around a point: differing A B [NAME HALF].
differing() {
    local a=$1 b=$2 crop=()
    if [[ $# -ge 4 ]]; then
        local x y
        read -r x y <<<"${POS[$3]}"
        crop=(-crop "$((2 * $4 + 1))x$((2 * $4 + 1))+$((x - $4))+$((y - $4))" +repage)
    fi
    convert "$a" "${crop[@]}" "$TMP/differing-a.png"
    convert "$b" "${crop[@]}" "$TMP/differing-b.png"
    compare -metric AE "$TMP/differing-a.png" "$TMP/differing-b.png" null: 2>&1 || true
}

caption() { xdotool getwindowname "$WINDOW"; }
key() { xdotool key --window "$WINDOW" "$1"; }
