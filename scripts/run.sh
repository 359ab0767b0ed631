#!/usr/bin/env bash
# `make run`: the game in a window where there is a display, else a headless run that plays
# every bundled level with its solution and saves a screenshot of each.
set -euo pipefail
build=${1:-build}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/inkguard"
fi
here=$(cd "$(dirname "$0")/.." && pwd)
shots="$build/screenshots"
data="$build/run-data"
mkdir -p "$shots" "$data"
echo "No display: playing every level headless, screenshots in $shots/"
status=0
for replay in "$here"/tests/e2e/solutions/level-*.replay; do
  name=$(basename "$replay" .replay)
  case "$name" in *.*) continue ;; esac  # alternative solutions are for the tests
  level=${name#level-}
  rm -rf "$data/$name"
  if ! SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
      "$build/inkguard" --headless --level "$level" --replay "$replay" --data-dir "$data/$name" \
      --screenshot "$shots/$name.png" 2>"$data/$name.log"; then
    echo "level $level: the run failed, see $data/$name.log"
    status=1
  fi
done
exit $status
