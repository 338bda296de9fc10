#!/usr/bin/env bash
# Times `mahjong-fan --json` over the 20,000 generated situations (parse,
# score, print) on one core; with several binaries they run side by side,
# alternating, and the best of the runs is reported per binary.
#
#   bench/scoring/fan_batch_bench.sh BUILD_DIR [OTHER_MAHJONG_FAN ...]
set -euo pipefail
build=${1:?usage: fan_batch_bench.sh BUILD_DIR [OTHER_MAHJONG_FAN ...]}
shift
tools=("$build/tools/mahjong-fan/mahjong-fan" "$@")
runs=${RUNS:-5}
lines=20000
batch=$(mktemp)
trap 'rm -f "$batch"' EXIT
"$build/bench/scoring/fan_situations" "$lines" 1 > "$batch"

declare -A best
for ((r = 0; r < runs; ++r)); do
  for tool in "${tools[@]}"; do
    start=$(date +%s%N)
    taskset -c 0 "$tool" --json < "$batch" > /dev/null || true
    ns=$(( $(date +%s%N) - start ))
    if [[ -z ${best[$tool]:-} || $ns -lt ${best[$tool]} ]]; then best[$tool]=$ns; fi
  done
done
for tool in "${tools[@]}"; do
  awk -v ns="${best[$tool]}" -v n="$lines" -v t="$tool" \
    'BEGIN { printf "%-60s %8.2f us per hand (%d hands, best of runs)\n", t, ns / 1000 / n, n }'
done
