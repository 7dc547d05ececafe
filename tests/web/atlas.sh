#!/usr/bin/env bash
# The atlas for the fixture folder (tests/web/atlas-levels), opened from disk in
# headless Chromium. Usage: tests/web/atlas.sh [BUILD_DIR]   (default build)
# Without a chromium on PATH (or RI_CHROMIUM) it says so and exits 0.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
if [ -z "${RI_CHROMIUM:-}" ] && ! command -v chromium >/dev/null && ! command -v chromium-browser >/dev/null; then
  echo "atlas page test SKIPPED: no chromium on PATH (apt-get install chromium, or set RI_CHROMIUM)"
  exit 0
fi
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
levels=tests/web/atlas-levels
"$BUILD/rescue-isle" atlas --levels "$levels" --out "$out" --budget 10
count=$(ls "$levels"/Level*.png | wc -l)
RI_ATLAS_DIR="$out" RI_ATLAS_LEVELS="$count" node --test tests/web/atlas-page.mjs
if [ -n "${RI_ATLAS_KEEP:-}" ]; then cp "$out"/* "$RI_ATLAS_KEEP"/; fi
