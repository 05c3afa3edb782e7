#!/usr/bin/env bash
# Installs what is missing, builds the debug preset and runs every test (unit, scene and scripted plays).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug --no-tests=error "$@"
