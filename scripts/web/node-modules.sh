#!/usr/bin/env bash
# The browser test's node modules (puppeteer-core drives Debian's chromium; no browser download).
set -euo pipefail
cd "$(dirname "$0")/../../tests/web"
if [ ! -d node_modules/puppeteer-core ] || [ ! -d node_modules/pngjs ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >&2
fi
