#!/usr/bin/env bash
# Records what the rules machinery answers, so that two builds (before and
# after a change for speed) can be compared byte for byte:
#
#   bench/identity/record.sh BUILD_DIR OUT_DIR
#   diff -r OUT_DIR_BEFORE OUT_DIR_AFTER && echo identical
#
# OUT_DIR receives the AI-table checksum over seeded deals and random hands,
# the calculator's JSON over 20,000 generated situations, and the
# simulator's JSON for several seeds and every minimum without its timing
# fields.
set -euo pipefail
build=${1:?usage: record.sh BUILD_DIR OUT_DIR}
out=${2:?usage: record.sh BUILD_DIR OUT_DIR}
mkdir -p "$out"

"$build/bench/models/mahjong_ai_checksum" > "$out/ai-checksum.txt"
"$build/bench/models/mahjong_ai_checksum" 60 2000 -v > "$out/ai-checksum-events.txt"

"$build/bench/scoring/fan_situations" 20000 1 > "$out/situations.txt"
status=0
"$build/tools/mahjong-fan/mahjong-fan" --json < "$out/situations.txt" > "$out/fan-batch.json" || status=$?
echo "exit $status" >> "$out/fan-batch.json"

# Timing fields differ from run to run; everything else must not.
for seed in 1 2 3; do
  for min in 0 4 8; do
    TMPDIR=${TMPDIR_SIM:-/dev/shm} "$build/tools/mahjong-sim/mahjong-sim" --matches 1 --seed "$seed" --min "$min" --json |
      sed -E 's/"(seconds|hands_per_second|worst_update_ms|worst_update_state|p99_update_ms)": [0-9.]+/"\1": -/g' \
        > "$out/sim-seed$seed-min$min.json"
  done
done
echo "recorded in $out"
