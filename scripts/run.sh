#!/usr/bin/env bash
# Builds the game alone (no tests, no benchmarks) into build/ and starts it from its own folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Before anything is installed or built: without a display there is nothing to start.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "Kobaltix needs a graphical display: no DISPLAY or WAYLAND_DISPLAY is set." >&2
  exit 1
fi
bash "$root/scripts/install-deps.sh" game
cmake -S "$root" -B "$root/build" -G Ninja -DKOBALTIX_BUILD_TESTS=OFF -DKOBALTIX_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build" --target kobaltix -- -j"$(nproc)"
cd "$root/build/bin"
exec ./kobaltix
