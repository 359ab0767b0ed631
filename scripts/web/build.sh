#!/usr/bin/env bash
# `make web`: the libraries once (cached outside the repository), then the game for the browser
# into build-web/ (index.html, index.js, index.wasm, index.data), laid out for serving in
# build-web/site/.
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT=${1:-build-web}
export NODE_PATH=/usr/share/nodejs
bash scripts/install-deps.sh --web
PREFIX=$(bash scripts/web/build-deps.sh | tail -1)
JOBS=${JOBS:-$(nproc)}
if [ ! -f "$OUT/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$OUT" -DCMAKE_BUILD_TYPE=Release -DINKGUARD_WEB_PREFIX="$PREFIX" \
    -DINKGUARD_TESTS=OFF -DINKGUARD_BENCH=OFF > "$OUT.configure.log" 2>&1 || { cat "$OUT.configure.log"; exit 1; }
fi
cmake --build "$OUT" -j "$JOBS" --target inkguard
# What is served, and only that: $OUT/site (named by content, precompressed).
python3 scripts/web/deploy.py "$OUT" > "$OUT/site.txt"
echo "web: the game is in $OUT/site/ (index.html); serve it with: make run-web"
