#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Arguments go to the game,
# e.g. scripts/play.sh --level 3   or   scripts/play.sh --levels ~/my-levels
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD" -G Ninja >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target rescue-isle
exec "$BUILD/rescue-isle" play "$@"
