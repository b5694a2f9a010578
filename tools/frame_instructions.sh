#!/usr/bin/env bash
# Instructions and simulated cache misses per frame and object of the
# engine-frame benchmark under callgrind: figures that do not move with the
# machine's load.
#   tools/frame_instructions.sh [BUILD_DIR] [OBJECTS...]   (default: build/release 10000 100000)
# Only the timed loop is counted (callgrind zeroes at its start and dumps at
# its end); frames are counted as the calls of Engine::step in that dump.
set -euo pipefail

build=${1:-build/release}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000)
bench="$build/bench/engine_frame_bench"
[ -x "$bench" ] || { echo "no $bench: build the release preset first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for objects in "${sizes[@]}"; do
  # Last level: this machine's 32 MiB third-level cache (valgrind misreads its geometry).
  valgrind --tool=callgrind --cache-sim=yes --LL=33554432,16,64 --callgrind-out-file="$work/cg.$objects" \
    --zero-before='benchmark::State::StartKeepRunning()' --dump-before='benchmark::State::FinishKeepRunning()' \
    "$bench" --benchmark_filter="BM_EngineFrame/$objects\$" --benchmark_min_time=0.05 >/dev/null 2>&1
  # The last dump is the final measured run.
  dump=$(ls -v "$work"/cg."$objects".* | tail -n 1)
  # Ir, first-level data misses (read, write), last-level data misses (read, write).
  read -r total d1r d1w llr llw < <(callgrind_annotate --show=Ir,D1mr,D1mw,DLmr,DLmw "$dump" 2>/dev/null |
    awk '/PROGRAM TOTALS/ { gsub(",", ""); gsub(/\([^)]*\)/, ""); gsub(/\./, "0"); print $1, $2, $3, $4, $5; exit }')
  frames=$(callgrind_annotate --tree=calling --inclusive=yes "$dump" 2>/dev/null |
    awk '/>  +\?\?\?:engine::Engine::step\(double\) \(/ { if (match($0, /\(([0-9,]+)x\)/)) { n = substr($0, RSTART + 1, RLENGTH - 3); gsub(",", "", n); s += n } }
         END { print s + 0 }')
  [ "$frames" -gt 0 ] || { echo "no frames counted for $objects objects" >&2; exit 1; }
  awk -v t="$total" -v f="$frames" -v n="$objects" -v d1=$((d1r + d1w)) -v ll=$((llr + llw)) \
    'BEGIN { printf "%d objects: %d frames; per object and frame %.1f instructions, %.2f first-level and %.2f last-level data misses\n",
             n, f, t / f / n, d1 / f / n, ll / f / n }'
done
