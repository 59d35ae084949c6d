#!/usr/bin/env bash
# Installs what is needed, builds the game and its data, and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX4_TESTS=OFF -DVX4_BENCH=OFF
cmake --build build -j"$(nproc)"
cd build/run
exec ../vx4 -w "$@"
