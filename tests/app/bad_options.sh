#!/usr/bin/env bash
# Bad command lines end with a message naming the problem and status 2;
# --help ends with status 0.
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'tap play\nfly away\n' > "$work/bad.story"
printf 'seat0 123m\n' > "$work/short.wall"
printf 'seat0 11111m\n' > "$work/five.wall"
printf 'tap lang_en\ntap play\ntap points_0\nwait-scene table\nwait-frames 2\n' > "$work/start.story"
failed=0
expect() {
  local want=$1 pattern=$2
  shift 2
  local out status
  out=$(SDL_VIDEODRIVER=dummy "$program" "$@" 2>&1)
  status=$?
  if [ "$status" != "$want" ] || ! grep -q -- "$pattern" <<<"$out"; then
    echo "FAIL: $* -> status $status, output: $out (wanted $want and '$pattern')"
    failed=1
  fi
}
expect 0 "--size WxH" --help
expect 2 "unknown option '--bogus'" --bogus
expect 2 "--size takes WIDTHxHEIGHT" --size 800
expect 2 "--size takes WIDTHxHEIGHT" --size 10x10
expect 2 "--size needs a value" --size
expect 2 "--seed takes a non-negative integer" --seed -4
expect 2 "--max-frames takes a count" --headless --max-frames 0
expect 2 "--fullscreen needs a window" --headless --fullscreen
expect 2 "--headless takes no value" --headless=yes
expect 2 "cannot read the script" --headless --script "$work/missing.story"
expect 2 "bad.story:2: unknown command 'fly'" --headless --script "$work/bad.story"
expect 2 "cannot use --data-dir" --headless --data-dir /proc/none
expect 2 "five.wall: more than 4 of 1m" --headless --wall "$work/five.wall"
# A check that does not hold and a wait that times out fail the run with
# the script line and what was wrong.
printf 'expect scene table\n' > "$work/expect.story"
printf 'wait no_such_button 5\n' > "$work/wait.story"
expect 1 "expect.story:1: expect scene table: expected scene table, found menu" --headless --size 640x480 \
  --data-dir "$work/data" --script "$work/expect.story"
expect 1 "wait.story:1: wait no_such_button 5: still waiting after 5 frames: 'no_such_button' is absent" \
  --headless --size 640x480 --data-dir "$work/data" --script "$work/wait.story"

# A prepared wall that does not fit the deal fails the run when the table deals.
expect 1 "prepared wall: seat0 needs 14 tiles, not 3" --headless --size 640x480 --data-dir "$work/data" \
  --wall "$work/short.wall" --script "$work/start.story"
exit $failed
