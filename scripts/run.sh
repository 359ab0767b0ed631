#!/usr/bin/env bash
# `make run`: the game in a window where there is a display, else a headless run that plays
# every bundled level with its solution, in level order, and keeps a screenshot of each in play.
set -euo pipefail
build=${1:-build}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/inkguard"
fi
here=$(cd "$(dirname "$0")/.." && pwd)
solutions="$here/tests/e2e/solutions"
shots="$build/screenshots"
data="$build/run-data"
mkdir -p "$shots" "$data"
# The start-up (start screen, loading view) takes about two game seconds before a level is set up.
setup=2.5
echo "No display: playing every level headless, screenshots in $shots/"
status=0
# Alternative solutions (level-N.name.replay) are for the tests.
levels=$(ls "$solutions" | sed -n 's/^level-\([0-9][0-9]*\)\.replay$/\1/p' | sort -n)
for level in $levels; do
  name=level-$level
  replay="$solutions/$name.replay"
  # The picture is taken a moment after the solution's last stroke, while the round's clock runs.
  last=$(grep -v '^[[:space:]]*#' "$replay" | awk 'NF { t = $1 } END { print t + 0 }')
  seconds=$(awk -v s="$setup" -v t="$last" 'BEGIN { print s + t + 1.0 }')
  rm -rf "$data/$name"
  if ! SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
      "$build/inkguard" --headless --level "$level" --replay "$replay" --data-dir "$data/$name" \
      --seconds "$seconds" --screenshot "$shots/$name.png" >"$data/$name.out" 2>"$data/$name.log"; then
    echo "level $level: the run failed, see $data/$name.log"
    status=1
  elif grep -q '^result:' "$data/$name.out"; then
    echo "level $level: the round ended before its screenshot ($(cat "$data/$name.out"))"
    status=1
  fi
done
exit $status
