#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for SECONDS each, at most one
# per core at a time, seeded from fuzz/corpus/<target>/. New inputs go to a
# scratch corpus, so the seeds in the repository stay as they are. A crash,
# leak or time-out is saved under $VOREL_FUZZ_ARTIFACTS (default
# build-asan/fuzz/artifacts) and makes the script fail.
#
#   fuzz/run.sh SECONDS [TARGET...]
# Needs the sanitizer build (tools/test.sh makes it in build-asan, or set
# VOREL_FUZZ_BUILD to another build directory made with -DVOREL_FUZZ=ON).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
build=${VOREL_FUZZ_BUILD:-build-asan}
artifacts=${VOREL_FUZZ_ARTIFACTS:-$build/fuzz/artifacts}
targets=("$@")
if ((${#targets[@]} == 0)); then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp"

run() {
  local target=$1 log=$scratch/$1.log
  mkdir -p "$scratch/$target"
  if "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$artifacts/$target-" \
       "$scratch/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    echo "$target: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs, no finding"
  else
    echo "$target: FINDING (inputs in $artifacts)"
    grep -E -A30 '^==[0-9]+==ERROR|runtime error|deadly signal|^SUMMARY|Test unit written' "$log" | head -60
    return 1
  fi
}

pids=()
status=0
for target in "${targets[@]}"; do
  [[ -x "$build/fuzz/${target}_fuzzer" ]] || { echo "$target: no fuzzer in $build/fuzz" >&2; exit 2; }
  run "$target" &
  pids+=($!)
  # At most one fuzzer per core.
  while (($(jobs -rp | wc -l) >= $(nproc))); do wait -n || status=1; done
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
