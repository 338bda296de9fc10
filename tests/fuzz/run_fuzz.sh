#!/usr/bin/env bash
# Builds the persistence fuzzer with clang++ and runs it.
#   run_fuzz.sh SOURCE_DIR BUILD_DIR SECONDS [GENERATOR]
# Exit 77 (skipped) when clang++ or its libFuzzer runtime is missing.
# By hand, for a longer run: bash tests/fuzz/run_fuzz.sh . /tmp/mj-fuzz 600
set -euo pipefail
src=$(cd "$1" && pwd)
build=$2
seconds=$3
generator=${4:-Ninja}
cxx=${MJ_FUZZ_CXX:-clang++}

if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "persistence fuzz: $cxx not found, skipped"
  exit 77
fi
mkdir -p "$build"
probe="$build/probe.cpp"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe"
if ! "$cxx" -fsanitize=fuzzer "$probe" -o "$build/probe" >/dev/null 2>&1; then
  echo "persistence fuzz: $cxx cannot link libFuzzer, skipped"
  exit 77
fi

cmake -S "$src/tests/fuzz/target" -B "$build" -G "$generator" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMJ_SOURCE_DIR="$src" >/dev/null
cmake --build "$build"

# The inputs are written as files at every run: keep them in memory when we can.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

corpus="$build/corpus"
mkdir -p "$corpus"
"$build/persistence_seeds" "$corpus"

# -malloc_limit_mb catches any single allocation sized by a count from a file;
# -rss_limit_mb any growth that adds up.
"$build/persistence_fuzzer" -max_total_time="$seconds" -rss_limit_mb=512 -malloc_limit_mb=64 -timeout=10 \
  -artifact_prefix="$build/" -print_final_stats=1 "$corpus"
