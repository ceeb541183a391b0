#!/usr/bin/env bash
# Installs the Debian packages Vorel needs to build, play and test, also on
# a minimal Debian 12 (the tests read the man page with man, print the
# benchmark table with column and look at engine processes with ps; GNU
# parallel runs the shards of a match in its test).
# Idempotent: when everything is present it only runs dpkg-query and returns.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl1.2-compat-dev libsdl-ttf2.0-dev libfontconfig-dev fonts-wqy-zenhei
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  gnugo leela-zero fonts-liberation
  xvfb xdotool imagemagick libx11-dev libxdamage-dev openbox wmctrl
  clang libclang-rt-14-dev
  nlohmann-json3-dev libpng-dev libimagequant-dev
  valgrind
  man-db bsdextrautils procps
  parallel
  dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
