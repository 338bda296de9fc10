#!/usr/bin/env bash
# readme_examples.sh MAHJONG_FAN README: runs every example of the README's
# calculator section ("    $ command" followed by the lines it prints) and
# checks that it exits 0 and prints exactly those lines.
set -u
fan="$(realpath "$1")"
readme="$(realpath "$2")"
export PATH="$(dirname "$fan"):$PATH"
workdir="$(mktemp -d)"
trap 'rm -rf "$workdir"' EXIT
cd "$workdir" || exit 2

failures=0
examples=0
command=""
expected=""

run_example() {
    [[ -z "$command" ]] && return
    examples=$((examples + 1))
    local out rc
    out="$(bash -c "$command" 2>&1)"
    rc=$?
    if [[ $rc != 0 || "$out" != "$expected" ]]; then
        echo "FAIL: $command"
        echo "  status $rc"
        echo "  printed: $out"
        echo "  README:  $expected"
        failures=$((failures + 1))
    fi
}

in_section=0
while IFS= read -r line; do
    if [[ "$line" == "## The fan calculator" ]]; then
        in_section=1
        continue
    fi
    [[ $in_section == 1 && "$line" == "## "* ]] && break
    [[ $in_section == 1 ]] || continue
    if [[ "$line" == "    \$ "* ]]; then
        run_example
        command="${line#    \$ }"
        expected=""
    elif [[ -n "$command" && "$line" == "    "* ]]; then
        expected+="${expected:+$'\n'}${line#    }"
    else
        run_example
        command=""
    fi
done <"$readme"
run_example

if ((examples < 4)); then
    echo "FAIL: found only $examples examples in the calculator section of $readme"
    exit 1
fi
if ((failures > 0)); then
    echo "$failures of $examples README example(s) failed"
    exit 1
fi
echo "all $examples README examples passed"
