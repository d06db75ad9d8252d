#!/usr/bin/env bash
# Sets up, builds the optimised configuration and opens the game in a window. Arguments go to
# frostmere (for example --size 1280x720 or --fullscreen). Without a display it plays a short
# headless demo instead and prints what happened.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release
cmake --build --preset release --target frostmere
game=build/release/frostmere

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi

echo "play: no display found (DISPLAY and WAYLAND_DISPLAY are unset); running a short headless demo instead."
echo "play: it taps through the menus into level 1 and writes build/release/demo.png."
demo=$(mktemp)
trap 'rm -f "$demo"' EXIT
cat >"$demo" <<'SCRIPT'
# the loading screen, then the main menu
wait 11.4
tap 470 205
# the level selection, then level 1
wait 2.2
tap 250 368
wait 1.2
shot build/release/demo.png
SCRIPT
"$game" --headless --script "$demo" "$@" | grep -E '"ev":"(scene|shot|error)"'
