#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60).
# Findings land in build-fuzz/artifacts; the committed seeds stay untouched.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)  # the targets work in the build directory, beside "timrom.ttf"
seconds=${1:-60}

cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOREL_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)"

status=0
for target in datafile; do
  work=$root/build-fuzz/corpus/$target
  mkdir -p "$work" "$root/build-fuzz/artifacts"
  SDL_VIDEODRIVER=dummy "$root/build-fuzz/fuzz/${target}_fuzz" "$work" "$root/fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$root/build-fuzz/artifacts/${target}-" -print_final_stats=1 || status=1
done
exit $status
