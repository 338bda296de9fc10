#!/usr/bin/env bash
# data_dir_test.sh MAHJONG_SIM: the data folder is checked before the run
# (exit 2 with a clear message), a missing one is created, and a save that
# fails during the run is reported (exit 1), never a quiet success.
set -u
sim="$1"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
pid=""
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect_refused DIR PATTERN: exit 2, nothing on stdout, stderr matches.
expect_refused() {
    local out err rc
    out="$("$sim" --matches 1 --speed 20 --data-dir "$1" 2>"$work/err")"
    rc=$?
    err="$(<"$work/err")"
    [[ $rc == 2 && -z "$out" && "$err" =~ $2 ]] || fail "--data-dir $1: status $rc, stderr '$err', stdout '${out:0:200}'"
}

touch "$work/a-file"
expect_refused "$work/a-file" "a-file is not a directory"
expect_refused "$work/a-file/below" "cannot be created"
expect_refused /proc "cannot be written"
expect_refused /proc/no-such-folder "cannot be created"

# A missing folder is made; the run leaves its saves there and says nothing
# on stderr (no sound device is opened).
"$sim" --matches 1 --speed 20 --data-dir "$work/new/folder" >/dev/null 2>"$work/err"
rc=$?
[[ $rc == 0 && -f "$work/new/folder/player0_statistics.save" && ! -s "$work/err" ]] ||
    fail "new folder: status $rc, stderr '$(<"$work/err")'"

# The data folder, reached through a link, turns unwritable mid-run: the
# link is swapped atomically for one to /proc.
mkdir "$work/real"
ln -s "$work/real" "$work/link"
timeout 120 "$sim" --matches 50 --speed 20 --resume-check --data-dir "$work/link" >/dev/null 2>"$work/err" &
pid=$!
for _ in $(seq 200); do
    [[ -f "$work/real/round_data.save" ]] && break
    sleep 0.05
done
ln -s /proc "$work/link.new" && mv -T "$work/link.new" "$work/link"
wait "$pid"
rc=$?
pid=""
err="$(<"$work/err")"
# The swap can land between a save and the resume check's read of it: then
# the read is what fails. Either way the run fails, saying so, never as a
# different hand.
[[ $rc == 1 && "$err" =~ ("a save in the data folder".*"failed"|"could not be read back") && ! "$err" =~ "differs" ]] ||
    fail "failing saves: status $rc, stderr '$err'"

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
