#!/usr/bin/env bash
# The real window under Xvfb with real X input (xdotool): choose a language
# and the points by clicking where the game drew the buttons, wait for the
# human's turn, double-click the raised tile and check that it was thrown.
# Exit 77 (skipped) where no X server can be started.
#   xvfb_click_test.sh PROGRAM
set -uo pipefail
program=$1
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (bash scripts/setup.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/mj-xvfb-XXXXXX")
game_pid=""
xvfb_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "SKIPPED: Xvfb did not start: $(tail -1 "$work/xvfb.log")"
  exit 77
fi
export DISPLAY=":$(head -1 "$work/display")"
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

"$program" --size 1024x768 --software --data-dir "$work/data" --seed 5 --trace >"$work/trace" 2>&1 &
game_pid=$!

fail() {
  echo "FAIL: $1"
  echo "--- trace (last lines)"
  tail -20 "$work/trace"
  exit 1
}

# Waits for a trace line matching the pattern and keeps it in $line.
line=""
await() {
  local pattern=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    line=$(grep -m1 -E "$pattern" "$work/trace")
    [ -n "$line" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for '$pattern'"
    sleep 0.1
  done
  fail "no '$pattern' within $seconds s"
}

# Clicks the button the trace reported as ready: "[frame] ready NAME X Y".
click_button() {
  await "ready $1 " 30
  read -r _ _ _ x y <<<"$line"
  xdotool mousemove --window "$window" "$x" "$y" click 1
}

window=$(xdotool search --sync --name "Official Mahjong" | head -1)
[ -n "$window" ] || fail "no game window"

click_button lang_en
click_button play
click_button points_0

# "[frame] human turn: raised I at X Y"
await "human turn: raised [0-9]+ at " 60
x=$(awk '{print $(NF-1)}' <<<"$line")
y=$(awk '{print $NF}' <<<"$line")
xdotool mousemove --window "$window" "$x" "$y" click --repeat 2 --delay 150 1
await "state player_op -> player_outpai, seat 0 active" 10
await "state player_outpai -> .*, seat 1 active" 10
[ -s "$work/data/round_data.save" ] || fail "the human's turn saved no hand"
echo "PASS: clicked through the menu and threw the raised tile at $x,$y"
