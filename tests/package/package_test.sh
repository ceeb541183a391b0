#!/usr/bin/env bash
# Builds the Debian package (tools/package.sh) and checks what it holds: every
# installed file in its Debian place, the control fields, the dependencies
# on the libraries the programs link.
#   package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
deb=$(BUILD_DIR="$build/package" "$source_dir/tools/package.sh" "$build/package" | tail -n 1)
arch=$(dpkg --print-architecture)
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ $deb == "$build/package/vorel_${version}_${arch}.deb" ]] || fail "the package is $deb"

field() { dpkg-deb -f "$deb" "$1"; }
while read -r name expected; do
    [[ $(field "$name") == $expected ]] || fail "$name is \"$(field "$name")\", not $expected"
done <<FIELDS
Package vorel
Version $version
Architecture $arch
Section games
Recommends gnugo
Depends *libsdl1.2-compat-shim\ (>=\ *)\ |\ libsdl1.2debian*
Depends *libsdl-ttf2.0-0*
Depends *libc6\ (>=*
Depends *fonts-liberation*
FIELDS

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||')
expected="usr/games/vorel usr/games/vorel-theme usr/games/vorel-gtp2 usr/games/vorel-match
usr/lib/vorel/vorel usr/lib/vorel/vorel-theme usr/lib/vorel/vorel-gtp2 usr/lib/vorel/.Vorel
usr/lib/vorel/timrom.ttf usr/lib/vorel/default.vgf usr/lib/vorel/large.vgf usr/lib/vorel/panel.vgf usr/lib/vorel/plain.vgf
usr/lib/vorel/gnugo-fast usr/lib/vorel/gnugo-strong usr/lib/vorel/gnugo-gtp2 usr/lib/vorel/leelaz
usr/lib/vorel/katago usr/lib/vorel/katago-fast usr/lib/vorel/katago-strong usr/lib/vorel/gnugo-level5
usr/lib/vorel/katago-policy usr/lib/vorel/katago-policy-t1 usr/lib/vorel/katago-policy-t1.5 usr/lib/vorel/katago-policy-t2
usr/lib/vorel/katago-policy-t3 usr/lib/vorel/katago-policy-t5 usr/lib/vorel/presets
usr/lib/vorel/sounds/stone.wav usr/lib/vorel/sounds/capture.wav usr/lib/vorel/sounds/pass.wav usr/lib/vorel/sounds/tick.wav
usr/share/applications/vorel.desktop usr/share/icons/hicolor/scalable/apps/vorel.svg
usr/share/metainfo/vorel.metainfo.xml
usr/share/man/man6/vorel.6.gz usr/share/man/man6/vorel-theme.6.gz usr/share/man/man6/vorel-gtp2.6.gz usr/share/man/man6/vorel-match.6.gz
usr/share/doc/vorel/copyright usr/share/doc/vorel/changelog.gz"
for file in $expected; do
    grep -qxF "$file" <<<"$files" || fail "the package lacks $file"
done
# Nothing outside the tree above (directories aside).
extra=$(grep -v '/$' <<<"$files" | grep -vxF -f <(tr ' ' '\n' <<<"$expected") || true)
[[ -z $extra ]] || fail "the package holds files nobody asked for: $extra"
# The launcher finds the program in ../lib/vorel; the font is Debian's.
dpkg-deb -c "$deb" | grep -q ' \./usr/lib/vorel/timrom.ttf -> \.\./\.\./share/fonts/truetype/liberation/LiberationSerif-Regular.ttf$' ||
    fail "timrom.ttf is no link to Debian's Liberation Serif"
echo "$deb holds $(wc -l <<<"$files") entries, all in their places"
