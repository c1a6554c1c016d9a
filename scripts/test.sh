#!/usr/bin/env bash
# Installs what is needed, builds, runs the benchmarks' quick mode and then every test.
# SKIDORA_SANITIZE=ON runs the same with address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh

sanitize=${SKIDORA_SANITIZE:-OFF}
build=${SKIDORA_BUILD_DIR:-build/test}
[ "$sanitize" = ON ] && build=${SKIDORA_BUILD_DIR:-build/test-asan}
jobs=$(nproc)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKIDORA_SANITIZE="$sanitize"
cmake --build "$build" -j"$jobs"

# Quick mode: each benchmark runs briefly, to show the figures and catch a broken one.
if [ "$sanitize" != ON ]; then
  for bench in "$build"/bench/*_bench; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.05 --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
  done
fi

ctest --test-dir "$build" --output-on-failure -j"$jobs"
