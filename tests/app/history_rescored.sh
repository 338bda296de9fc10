#!/usr/bin/env bash
# history_rescored.sh PROGRAM MAHJONG_FAN STORY: plays the story headless,
# then feeds every line of the hand history to the calculator: each won
# hand's line must score the total and the fans the game wrote after '#',
# and a drawn hand's line is a comment the calculator skips.
set -euo pipefail
program=$1
fan=$2
story=$3
data=$(mktemp -d "${TMPDIR:-/tmp}/mj-history-XXXXXX")
trap 'rm -rf "$data"' EXIT
fail() { echo "history_rescored: $*" >&2; exit 1; }

"$program" --headless --size 640x480 --seed 5 --data-dir "$data" --screenshot-dir "$data" --script "$story"
log="$data/hands.log"
[ -s "$log" ] || fail "no hand history written"

won=0
lines=0
while IFS= read -r line; do
  lines=$((lines + 1))
  if [[ $line == "#"* ]]; then
    [[ $line =~ \ drawn\ scores\ 0\ 0\ 0\ 0$ ]] || fail "a comment line that is not a drawn hand: $line"
    continue
  fi
  won=$((won + 1))
  [[ $line =~ \ total\ ([0-9]+)\  ]] || fail "no total in: $line"
  total=${BASH_REMATCH[1]}
  fans=${line##* fans: }
  answer=$("$fan" <<<"$line") || fail "the calculator does not score: $line ($answer)"
  # "HAND: P points (total T with F flowers): FANS" or "HAND: P points: FANS"
  [[ $answer =~ ^[^:]*:\ ([0-9]+)\ points(\ \(total\ ([0-9]+)\ with\ [0-9]+\ flowers?\))?:\ (.*)$ ]] \
    || fail "unexpected answer: $answer"
  scored=${BASH_REMATCH[3]:-${BASH_REMATCH[1]}}
  [ "$scored" = "$total" ] || fail "total $scored, the game settled $total: $line"
  [ "${BASH_REMATCH[4]}" = "$fans" ] || fail "fans '${BASH_REMATCH[4]}', the game settled '$fans': $line"
done <"$log"

# The whole file in one batch, as a player would feed it.
"$fan" <"$log" >/dev/null || fail "the batch of the whole file fails"
[ "$won" -gt 0 ] || fail "no won hand among $lines"
echo "history_rescored: $lines lines, $won won hands scored as the game settled them"
