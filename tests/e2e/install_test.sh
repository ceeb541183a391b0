#!/usr/bin/env bash
# An installation holds everything together, and the launcher on PATH starts
# the shipped game: a human against GNU Go on the default theme.
source "$(dirname "$0")/lib.sh"

prefix="$TMP/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null
home="$prefix/lib/vorel"
for f in vorel .Vorel default.vgf large.vgf plain.vgf panel.vgf timrom.ttf gnugo-fast gnugo-strong gnugo-gtp2 \
    leelaz katago katago-policy katago-policy-t3 gnugo-level5 presets vorel-gtp2 vorel-theme; do
    [[ -e "$home/$f" ]] || fail "the installation lacks $f"
done
for f in bin/vorel bin/vorel-theme bin/vorel-gtp2 bin/vorel-match share/applications/vorel.desktop \
    share/icons/hicolor/scalable/apps/vorel.svg share/man/man6/vorel.6 share/man/man6/vorel-match.6; do
    [[ -e "$prefix/$f" ]] || fail "the installation lacks $f"
done
man -l "$prefix/share/man/man6/vorel.6" 2>/dev/null | grep -q 'computer1' || fail "the man page does not render"
man -l "$prefix/share/man/man6/vorel-match.6" 2>/dev/null | grep -q 'results.tsv' || fail "vorel-match's man page does not render"
"$prefix/bin/vorel-match" --help | grep -q '^usage: vorel-match' || fail "the installed vorel-match does not run"

start_xvfb
GAME="$TMP/run"
mkdir -p "$GAME"
(cd / && PATH="$prefix/bin:$PATH" exec vorel >"$GAME/out.log" 2>"$GAME/err.log") &
VOREL_PID=$!
wait_for_line '^o1 boardsize 19$'
WINDOW=$(xdotool search --name '^Vorel($|: )' | sed -n 1p)
[[ -n "$WINDOW" ]] || fail "no window"

# Clicking a point is enough to show that the shipped game is playable.
cp "$home/timrom.ttf" "$home/default.vgf" "$GAME/"
locate default.vgf 19 Q4
click_at Q4
wait_for_line 'is_legal black Q4$'
wait_for_line '^o[0-9]+ genmove_white$'
wait_for_line '^i[A-HJ-T][0-9]+$'
"$BUILD_DIR/tests/close_request" "$WINDOW"
wait_exit
[[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS"
echo PASS
