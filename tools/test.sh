#!/usr/bin/env bash
# Builds Vorel and runs every test. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The theme loader's fuzzer, for about a minute (clang, ASan and UBSan).
fuzz/run.sh 60
