#!/usr/bin/env bash
# Runs story scripts one after the other as separate starts of the game,
# sharing one fresh data folder, headless (or, with --window, in a window of
# whatever video driver SDL finds: the tests use the dummy one).
#   run_story.sh PROGRAM SIZE|- [--wall FILE] [--window] STORY...
set -euo pipefail
program=$1
size=$2
shift 2
extra=()
if [ "${1:-}" = "--wall" ]; then
  extra=(--wall "$2")
  shift 2
fi
sizing=(--size "$size")
[ "$size" = "-" ] && sizing=()  # the program's own choice (or the remembered window)
mode=(--headless)
if [ "${1:-}" = "--window" ]; then
  mode=()
  shift
fi
data=$(mktemp -d "${TMPDIR:-/tmp}/mj-story-XXXXXX")
trap 'rm -rf "$data"' EXIT
for story in "$@"; do
  echo "== $(basename "$story") at $size"
  "$program" "${mode[@]}" "${sizing[@]}" --seed 11 --data-dir "$data" --screenshot-dir "$data" "${extra[@]}" \
    --script "$story"
done
