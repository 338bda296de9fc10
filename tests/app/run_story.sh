#!/usr/bin/env bash
# Runs story scripts one after the other as separate starts of the game,
# sharing one fresh data folder, headless.
#   run_story.sh PROGRAM SIZE [--wall FILE] STORY...
set -euo pipefail
program=$1
size=$2
shift 2
extra=()
if [ "${1:-}" = "--wall" ]; then
  extra=(--wall "$2")
  shift 2
fi
data=$(mktemp -d "${TMPDIR:-/tmp}/mj-story-XXXXXX")
trap 'rm -rf "$data"' EXIT
for story in "$@"; do
  echo "== $(basename "$story") at $size"
  "$program" --headless --size "$size" --seed 11 --data-dir "$data" --screenshot-dir "$data" "${extra[@]}" \
    --script "$story"
done
