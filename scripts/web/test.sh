#!/usr/bin/env bash
# `make test-web`: the server and the page's services against stand-ins, then the deployed game
# played in headless chromium as a phone would.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web/node-modules.sh
node --test tests/web/unit/
node tests/web/run.mjs "${1:-build-web}"
