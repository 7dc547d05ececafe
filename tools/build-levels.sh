#!/bin/sh
# Builds the built-in level table in one go: checks every layout and the
# scripts beside it, turns data/LevelData/src/LevelN.lvl into
# data/LevelData/LevelN.png and LevelN.txt, and lists new layouts in
# data/InGameData/LevelData.json (with every level's loop weight).
# Exit 1 when any layout or script has a problem (nothing of it is written).
set -e
here=$(cd "$(dirname "$0")" && pwd)
levels="$here/../data/LevelData"
status=0
for src in "$levels"/src/*.lvl; do
  name=$(basename "$src" .lvl)
  if python3 "$here/levelc.py" --check "$src" >/dev/null; then
    python3 "$here/levelc.py" "$src" "$levels/$name.png" "$levels/$name.txt" || status=1
  else
    status=1
  fi
done
python3 "$here/levelc.py" table "$levels/src" "$here/../data/InGameData/LevelData.json" || status=1
exit $status
