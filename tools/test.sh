#!/usr/bin/env bash
# Sets up the machine, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test (each in its own process), then
# runs each fuzz target for 60 s (KIVO_FUZZ_SECONDS to change that). Each
# phase ends with a line giving its time.
set -euo pipefail
cd "$(dirname "$0")/.."

phase() {
  local name="$1" start="$SECONDS"
  shift
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

phase "set-up" tools/setup.sh
phase "configure" cmake --preset debug
phase "build" cmake --build --preset debug -j "$(nproc)"
phase "tests" ctest --preset debug -j "$(nproc)"
phase "fuzz" tools/fuzz.sh "${KIVO_FUZZ_SECONDS:-60}"
