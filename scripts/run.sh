#!/usr/bin/env bash
# `make run`: the game in a window where there is a display, else a headless run.
set -euo pipefail
build=${1:-build}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/inkguard"
fi
mkdir -p "$build/screenshots"
echo "No display: running headless, screenshots in $build/screenshots/"
"$build/inkguard" --headless --seconds 3 --screenshot "$build/screenshots/start.png"
