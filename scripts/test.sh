#!/usr/bin/env bash
# Sets up, builds the debug configuration and runs every test. Extra arguments go to ctest
# (for example -R Host or -L play).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev "$@"
