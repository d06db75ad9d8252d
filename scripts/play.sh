#!/usr/bin/env bash
# Sets up, builds the optimised configuration and opens the game in a window. Arguments go to
# frostmere (for example --size 1280x720 or --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release
cmake --build --preset release --target frostmere
game=build/release/frostmere

# Without a display the game says so in one line and exits with status 1.
exec "$game" "$@"
