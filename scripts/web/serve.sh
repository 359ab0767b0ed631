#!/usr/bin/env bash
# Serves the deployed web game, build-web/site and nothing else: `make run-web` (HOST and PORT
# choose where; 127.0.0.1:8080 by default).
set -euo pipefail
cd "$(dirname "$0")/../.."
exec node tests/web/serve.mjs "${1:-build-web}/site" "${PORT:-8080}" "${HOST:-127.0.0.1}"
