#!/usr/bin/env bash
# Sets up, builds and runs every test. Usage: scripts/test.sh
#   BUILD_DIR=dir      build folder (default: build)
#   RI_CMAKE_ARGS=...  extra CMake arguments (e.g. -DRI_SANITIZE=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD="${BUILD_DIR:-build}"
JOBS="$(nproc)"
# shellcheck disable=SC2086
cmake -S . -B "$BUILD" -G Ninja -DRI_WERROR=ON ${RI_CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD" -j "$JOBS"
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS"
