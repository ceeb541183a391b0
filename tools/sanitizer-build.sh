#!/usr/bin/env bash
# Configures and builds the sanitizer tree build-asan: the library, the
# program, the tests and the fuzzers, by clang with AddressSanitizer,
# UndefinedBehaviorSanitizer (LeakSanitizer included) and libFuzzer's
# coverage instrumentation. Used by tools/test.sh and fuzz/run.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-asan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DVOREL_FUZZ=ON >/dev/null
cmake --build build-asan -j "$(nproc)"
