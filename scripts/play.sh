#!/usr/bin/env bash
# Builds the game and runs it on the bundled content: in a window on a desktop, headless
# (a number of frames) elsewhere. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
knight_install_deps
knight_configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(knight_jobs)" --target knight
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then set -- --frames 120; fi
exec ./build/knight --content content "$@"
