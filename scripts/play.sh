#!/usr/bin/env bash
# Installs what is needed, builds the game in Release and starts it. Arguments go to the game;
# unless they name a --scene, it starts a free ride (the menus are still to come).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh

build=${SKIDORA_BUILD_DIR:-build/release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKIDORA_BUILD_TESTS=OFF -DSKIDORA_BUILD_BENCH=OFF
cmake --build "$build" -j"$(nproc)" --target skidora
scene_given=0
for arg in "$@"; do
  case "$arg" in --scene) scene_given=1 ;; esac
done
if [ "$scene_given" -eq 0 ]; then
  set -- --scene 2 "$@"
fi
exec "$build/src/app/skidora" "$@"
