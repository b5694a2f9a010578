#!/usr/bin/env bash
# Sets up the machine, builds the release and runs kivo-player: in a window
# when a display is there, else headless with the autopilot playing a mission.
# Extra arguments go to kivo-player.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target kivo-player
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/bin/kivo-player "$@"
fi
exec build/release/bin/kivo-player --headless --autopilot --missions 1 --screenshot build/kivo-player.png "$@"
