#!/usr/bin/env bash
# Live fuzzing, a command of its own (the tests only replay the corpora).
# Builds the fuzz targets (tools/sanitizer-build.sh) and runs each for
# SECONDS (default 60), or only the targets named, at most one per core at a
# time, seeded from fuzz/corpus/<target>/. New inputs go to build-asan/corpus,
# so the committed seeds stay untouched; a crash, leak or time-out is saved
# in build-asan/artifacts and makes the script fail.
#
#   fuzz/run.sh [SECONDS [TARGET...]]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

tools/sanitizer-build.sh >/dev/null
build=$root/build-asan
mkdir -p "$build/artifacts"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp"
export SDL_VIDEODRIVER=dummy

run() {
  local target=$1 log=$build/$1-fuzz.log
  mkdir -p "$build/corpus/$target"
  if "$build/fuzz/${target}_fuzz" "$build/corpus/$target" "$root/fuzz/corpus/$target" \
       -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=8192 \
       -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 >"$log" 2>&1; then
    echo "$target: $(awk '/^stat::number_of_executed_units/ {print $2}' "$log") runs in ${seconds} s, no finding"
  else
    echo "$target: FINDING, see $log and $build/artifacts"
    grep -E -A40 '^==[0-9]+==ERROR|runtime error|deadly signal|^SUMMARY|Test unit written' "$log" | head -80
    return 1
  fi
}

failed=$build/artifacts/failed
rm -f "$failed"
for target in "${targets[@]}"; do
  [[ -d "fuzz/corpus/$target" ]] || { echo "no fuzz target $target" >&2; exit 2; }
  while (($(jobs -rp | wc -l) >= $(nproc))); do wait -n || true; done
  { run "$target" || echo "$target" >>"$failed"; } &
done
wait
[[ ! -e "$failed" ]]
