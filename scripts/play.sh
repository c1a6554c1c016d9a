#!/usr/bin/env bash
# Installs what is needed, builds the game in Release and starts it at the boot scene, as a
# player's start does. Arguments go to the game (--scene N starts at build index N instead).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh

build=${SKIDORA_BUILD_DIR:-build/release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKIDORA_BUILD_TESTS=OFF -DSKIDORA_BUILD_BENCH=OFF
cmake --build "$build" -j"$(nproc)" --target skidora
exec "$build/src/app/skidora" "$@"
