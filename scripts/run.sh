#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts isopaint (arguments pass through).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target isopaint
exec ./build/release/isopaint "$@"
