#!/bin/sh
# Rebuilds every built-in level picture and text record from its layout:
# data/LevelData/src/LevelN.lvl -> data/LevelData/LevelN.png and LevelN.txt.
set -e
here=$(cd "$(dirname "$0")" && pwd)
levels="$here/../data/LevelData"
status=0
for src in "$levels"/src/*.lvl; do
  name=$(basename "$src" .lvl)
  python3 "$here/levelc.py" "$src" "$levels/$name.png" "$levels/$name.txt" || status=1
done
exit $status
