#!/usr/bin/env bash
# `make test-web`: level 1 of the web build played in headless chromium with a touch stroke.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web/node-modules.sh
node tests/web/run.mjs "${1:-build-web}"
