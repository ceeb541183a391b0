#!/usr/bin/env bash
# Builds Vorel and runs every test. Installs missing Debian packages first.
#
# Three rounds: the normal build and its tests; the same tests built by clang
# with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer (in
# build-asan, which also holds the fuzzers); and every fuzzer for
# $VOREL_FUZZ_SECONDS (default 60) seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DVOREL_SANITIZE=ON -DVOREL_FUZZ=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

fuzz/run.sh "${VOREL_FUZZ_SECONDS:-60}"
