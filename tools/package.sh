#!/usr/bin/env bash
# Builds the Debian package vorel_VERSION_ARCH.deb: a release build
# installed under /usr, the man pages compressed, the label font a link to
# Debian's Liberation Serif, the dependencies computed from the libraries the
# programs link (dpkg-shlibdeps).
#   tools/package.sh [OUTPUT_DIR]   (default: the current directory)
# BUILD_DIR (default build-package) holds the build and the staged tree.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-.}" && cd "${1:-.}" && pwd)
build=$(mkdir -p "${BUILD_DIR:-build-package}" && cd "${BUILD_DIR:-build-package}" && pwd)
"$source_dir/tools/setup.sh"

# Debian's hardening flags (fortified functions, full RELRO, stack protector).
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
CFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_TESTING=OFF -DVOREL_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-6}" >/dev/null
maintainer=${MAINTAINER:-$(git -C "$source_dir" log -1 --format='%an <%ae>' 2>/dev/null || echo "Vorel developers <vorel@localhost>")}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)

root="$build/deb"
rm -rf "$root"
DESTDIR="$root" cmake --install "$build" --strip >/dev/null
lib="$root/usr/lib/vorel"
# A game's commands go in /usr/games, as Debian's other games' (gnugo). One
# copy of each program: the tools there are links into the program's
# directory, where the wrappers find vorel-gtp2 beside themselves.
mv "$root/usr/bin" "$root/usr/games"
for tool in vorel-theme vorel-gtp2; do
    ln -sf "../lib/vorel/$tool" "$root/usr/games/$tool"
done
# The font is Debian's, not a copy of it.
ln -sf ../../share/fonts/truetype/liberation/LiberationSerif-Regular.ttf "$lib/timrom.ttf"
gzip -9n "$root"/usr/share/man/man6/*.6

doc="$root/usr/share/doc/vorel"
mkdir -p "$doc"
cp "$source_dir/dist/copyright" "$doc/copyright"
# A native package's changelog: this version, from the last commit's date.
date=$(git -C "$source_dir" log -1 --format=%aD 2>/dev/null || date -R)
printf 'vorel (%s) unstable; urgency=medium\n\n  * Vorel %s.\n\n -- %s  %s\n' \
    "$version" "$version" "$maintainer" "$date" | gzip -9n >"$doc/changelog.gz"
find "$root" -type d -exec chmod 0755 {} +

# dpkg-shlibdeps wants a debian/control beside it; it reads nothing from it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/debian"
: >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O -e"$lib/vorel" -e"$lib/vorel-theme" -e"$lib/vorel-gtp2" 2>/dev/null |
              sed -n 's/^shlibs:Depends=//p')
# SDL_ttf is opened at run time, not linked: its dependency is the one its
# own package declares for its soname.
ttf=$(grep -h '^libSDL_ttf-2.0 0 ' /var/lib/dpkg/info/*.shlibs | head -n 1 | cut -d' ' -f3-)
[[ -n $ttf ]] || { echo "package.sh: the shlibs of libsdl-ttf2.0-0 are missing" >&2; exit 1; }
depends="$depends, $ttf"
# The SDL 1.2 the program is built and tested on is Debian's compatibility
# layer over SDL 2; the classic library also provides the dependency.
depends=${depends//"libsdl1.2debian (>= 1.2.15)"/"libsdl1.2-compat-shim (>= 1.2.60) | libsdl1.2debian (>= 1.2.15)"}

mkdir -p "$root/DEBIAN"
cat >"$root/DEBIAN/control" <<CONTROL
Package: vorel
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends, fonts-liberation
Recommends: gnugo
Suggests: leela-zero
Section: games
Priority: optional
Description: play Go against GNU Go, KataGo and other GTP engines
 Vorel shows a Go board in a window and plays a game between a human and Go
 engines that speak the Go Text Protocol, such as GNU Go, KataGo and Leela
 Zero, or lets the engines play each other. One engine referees every move
 and counts the game at its end. Every game is kept as an SGF record; a game
 clock, handicap, komi and rules, live analysis from KataGo or Leela Zero and
 four themes come with it, with a tool to make themes of one's own.
CONTROL

(cd "$root" && find usr -type f -printf '%P\0' | sort -z | (cd usr && xargs -0 md5sum) |
    sed 's|  |  usr/|' >DEBIAN/md5sums)

deb="$out/vorel_${version}_${arch}.deb"
dpkg-deb --root-owner-group --build "$root" "$deb" >/dev/null
echo "$deb"
