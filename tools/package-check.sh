#!/usr/bin/env bash
# Proves the Debian package on a fresh Debian 12: builds it from a clean
# clone of this repository's HEAD, installs it with apt-get in a minimal
# bookworm root (made with debootstrap unless ROOT_DIR already holds one),
# runs `vorel --version` and a game of GNU Go against itself there, and
# passes the package through desktop-file-validate, appstreamcli and lintian.
# Slow (minutes, and downloads Debian packages through apt's own sources),
# so it is not part of the test run. Needs root.
#   tools/package-check.sh [ROOT_DIR]   (default /var/tmp/vorel-package-root)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
root=${1:-/var/tmp/vorel-package-root}
work=$(mktemp -d /tmp/vorel-package-check.XXXXXX)
mounted=""
cleanup() {
    [[ -n $mounted ]] && umount "$root/proc" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
step() { echo "== $*"; }
for tool in debootstrap lintian desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "package-check: $tool is missing (apt-get install debootstrap lintian desktop-file-utils appstream)" >&2; exit 1; }
done

if [[ ! -x $root/usr/bin/apt-get ]]; then
    # The mirror apt itself uses on this machine.
    mirror=$({ grep -hsE '^(URIs:|deb )' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources \
                   /etc/apt/sources.list.d/*.list || true; } | grep -oE 'https?://[^ ]+' | head -n 1)
    [[ -n $mirror ]] || { echo "package-check: no Debian mirror in apt's sources" >&2; exit 1; }
    step "debootstrap --variant=minbase bookworm $root"
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
        { tail -n 20 "$work/debootstrap.log" >&2; exit 1; }
fi

step "the package, built from a clean clone of HEAD"
git clone -q "$source_dir" "$work/clone"
deb=$(BUILD_DIR="$work/build" "$work/clone/tools/package.sh" "$work" | tail -n 1)
echo "$deb"

step "apt-get install ./$(basename "$deb") in $root"
mount -t proc proc "$root/proc" && mounted=yes
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i HOME=/root PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin:/usr/games \
                DEBIAN_FRONTEND=noninteractive "$@"; }
in_root apt-get update -qq
in_root sh -c "cd /tmp && apt-get install -y -qq ./$(basename "$deb")" >"$work/install.log" 2>&1 ||
    { tail -n 20 "$work/install.log" >&2; exit 1; }

step "vorel --version"
version=$(in_root vorel --version)
echo "$version"
[[ $version == "vorel $(dpkg-deb -f "$deb" Version)" ]] || { echo "package-check: unexpected version" >&2; exit 1; }

step "a game of GNU Go against itself, from the installed themes and wrappers"
in_root apt-get install -y -qq --no-install-recommends gnugo xvfb xauth >"$work/x.log" 2>&1 ||
    { tail -n 20 "$work/x.log" >&2; exit 1; }
in_root sh -c 'cd / && XDG_CONFIG_HOME=/tmp/config XDG_DATA_HOME=/tmp/data timeout 15 xvfb-run -a \
    vorel --black 1 --white 1 --records off >/tmp/game.log 2>&1' || true
for line in '^  loading special board size 19$' '^o[0-9]+ genmove_black$' '^i[A-HJ-T][0-9]+$'; do
    grep -Eq "$line" "$root/tmp/game.log" ||
        { echo "package-check: no line \"$line\" in the game's trace:" >&2; tail -n 20 "$root/tmp/game.log" >&2; exit 1; }
done
echo "the theme loaded, GNU Go was started through its wrapper and moved"

step "validators"
mkdir "$work/files"
dpkg-deb -x "$deb" "$work/files"
desktop-file-validate "$work/files/usr/share/applications/vorel.desktop"
appstreamcli validate --no-net "$work/files/usr/share/metainfo/vorel.metainfo.xml"
lintian --fail-on error "$deb"
step "all passed"
