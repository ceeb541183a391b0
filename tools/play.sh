#!/usr/bin/env bash
# Builds Vorel, installs it into ./install and starts a game against GNU Go.
# Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh

prefix="$PWD/install"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build build -j "$(nproc)"
cmake --install build >/dev/null
exec "$prefix/bin/vorel"
