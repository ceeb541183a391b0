#!/usr/bin/env bash
# Builds Vorel and runs every test. Installs missing Debian packages first.
#
# Three rounds: the normal build and its tests, then a short game under
# valgrind's memcheck; the same tests (unit and end-to-end) built by clang
# with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, in
# build-asan, where every fuzzer also replays its corpus once. Everything is
# deterministic: live fuzzing (fuzz/run.sh SECONDS) and the long soak
# (tests/soak/soak.sh, some 15 minutes) are commands of their own.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
BUILD_DIR=$PWD/build tests/valgrind/memcheck.sh

tools/sanitizer-build.sh
ctest --test-dir build-asan --output-on-failure -j "$jobs"
