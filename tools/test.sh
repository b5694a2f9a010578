#!/usr/bin/env bash
# Sets up the machine, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test (each in its own process), then
# runs each fuzz target for 60 s (KIVO_FUZZ_SECONDS to change that).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
tools/fuzz.sh "${KIVO_FUZZ_SECONDS:-60}"
