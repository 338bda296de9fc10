#!/usr/bin/env bash
# check_names.sh CMAKE BUILD_DIR: fails on any CTest name that is not plain
# (letters, digits, '_', '.', '/', '-'; a parameterised case may add
# "  # GetParam() = <its printed value>") or that shows a case as raw bytes.
set -u
ctest="$(dirname "$1")/ctest"
names="$("$ctest" --test-dir "$2" -N | sed -n 's/^ *Test *#[0-9]*: //p')"
if [[ -z "$names" ]]; then
    echo "FAIL: no test names listed in $2"
    exit 1
fi
bad="$(sed 's/  # GetParam() = .*//' <<<"$names" | grep -v '^[A-Za-z0-9_./-]*$')"
bytes="$(grep -e '-byte object <' <<<"$names")"
if [[ -n "$bad$bytes" ]]; then
    echo "FAIL: test names that are not plain or show raw bytes:"
    printf '%s\n' "$bad" "$bytes" | sed '/^$/d'
    exit 1
fi
echo "all $(wc -l <<<"$names") test names are plain"
