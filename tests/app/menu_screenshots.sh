#!/usr/bin/env bash
# Screenshots of the language choice, the main menu and the points choice
# at 4:3, 16:9 and 19.5:9 in the three languages, for looking at.
#   bash tests/app/menu_screenshots.sh build/official-mahjong OUT_DIR
set -euo pipefail
program=$1
out=$2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 2048x1536 1920x1080 2340x1080; do
  for lang in en zh_hant zh_hans; do
    cat > "$work/story" <<STORY
wait lang_en
wait-frames 40
shot lang-$size
tap lang_$lang
wait play
wait-frames 40
shot menu-$size-$lang
tap play
wait points_0
wait-frames 40
shot points-$size-$lang
STORY
    rm -rf "$work/data"
    "$program" --headless --size "$size" --data-dir "$work/data" --script "$work/story" --screenshot-dir "$out" >/dev/null
  done
done
echo "screenshots in $out"
