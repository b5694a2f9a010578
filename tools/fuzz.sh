#!/usr/bin/env bash
# Builds the fuzz targets (libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz preset) and runs each for the given
# number of seconds, starting from its seed corpus in fuzz/corpus/NAME.
#
#   tools/fuzz.sh [SECONDS] [NAME...]      (default 60 s, every target)
#
# New inputs go to build/fuzz/corpus/NAME, never into the checked-in seeds;
# a crash leaves its input in build/fuzz/artifacts/ and fails the script.
# One line per target: executions, time, coverage (edges) and corpus size.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

targets=("$@")
if ((${#targets[@]} == 0)); then
  for source in fuzz/*_fuzz.cpp; do
    name="$(basename "$source" .cpp)"
    targets+=("${name%_fuzz}")
  done
fi

mkdir -p build/fuzz/artifacts
# One target's run; its exit code says whether it found a fault.
run_target() {
  local name="$1" corpus="build/fuzz/corpus/$1"
  mkdir -p "$corpus"
  build/fuzz/fuzz/"${name}_fuzz" "$corpus" "fuzz/corpus/$name" -max_total_time="$seconds" \
    -print_final_stats=1 -rss_limit_mb=2048 -timeout=10 -artifact_prefix=build/fuzz/artifacts/"$name"- \
    >"build/fuzz/$name.log" 2>&1
}

# A fuzzer keeps one core busy: as many run at once as there are cores, each
# still for the whole time.
declare -A running
for name in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= $(nproc))); do wait -n || true; done
  run_target "$name" &
  running[$name]=$!
done

failed=0
for name in "${targets[@]}"; do
  log="build/fuzz/$name.log"
  if wait "${running[$name]}"; then
    outcome="ok"
  else
    outcome="FAILED (see $log)"
    failed=1
  fi
  executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  coverage="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)"
  inputs="$(find "build/fuzz/corpus/$name" -type f | wc -l)"
  echo "$name: $outcome, ${executions:-?} executions in $seconds s, coverage ${coverage:-?} edges, corpus $inputs inputs"
done
exit "$failed"
