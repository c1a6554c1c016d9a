#!/usr/bin/env bash
# Installs what is needed, builds the game in Release and starts it. Extra arguments go to the
# game; without any, it starts a free ride (the menus are still to come).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh

build=${SKIDORA_BUILD_DIR:-build/release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKIDORA_BUILD_TESTS=OFF -DSKIDORA_BUILD_BENCH=OFF
cmake --build "$build" -j"$(nproc)" --target skidora
if [ $# -eq 0 ]; then
  set -- --scene 2
fi
exec "$build/src/app/skidora" "$@"
