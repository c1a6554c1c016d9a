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
    [ "$(basename "$bench")" = window_frame_bench ] && continue  # needs a display, below
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.05 --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
  done
  # One run of the windowed frame on a virtual display, where xvfb-run is installed.
  if command -v xvfb-run >/dev/null && [ -x "$build/bench/window_frame_bench" ]; then
    echo "== window_frame_bench"
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$build/bench/window_frame_bench"
  fi
fi

ctest --test-dir "$build" --output-on-failure -j"$jobs"
