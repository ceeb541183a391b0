# KataGo in the end-to-end tests, on top of lib.sh: the build of it beside
# the project (../shared/engines/katago from the source tree), seated through
# the shipped wrapper and the adapter, with a configuration of few visits so
# that a move takes a fraction of a second. Without that build the test is
# skipped (exit status 77), saying why.
declare -F start_xvfb >/dev/null || source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

KATAGO_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/../shared/engines/katago"

katago_game_dir() {
    if [[ ! -x "$KATAGO_DIR/katago" || ! -f "$KATAGO_DIR/g170-b6c96.bin.gz" || ! -f "$KATAGO_DIR/gtp.cfg" ]]; then
        echo "SKIP: no KataGo build with its network and gtp.cfg in $KATAGO_DIR"
        exit 77
    fi
    make_game_dir
    cp "$BUILD_DIR/vorel-gtp2" "$BUILD_DIR/katago" "$GAME/"
    sed 's/^maxVisits = .*/maxVisits = 20/' "$KATAGO_DIR/gtp.cfg" >"$TMP/katago.cfg"
    export KATAGO="$KATAGO_DIR/katago" KATAGO_MODEL="$KATAGO_DIR/g170-b6c96.bin.gz" KATAGO_CONFIG="$TMP/katago.cfg"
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
