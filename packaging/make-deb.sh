#!/usr/bin/env bash
# Builds the game in build/ (as scripts/play.sh does) and makes its Debian
# package there: build/vx4_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX4_TESTS=OFF -DVX4_BENCH=OFF
cmake --build build -j"$(nproc)"
rm -f build/vx4_*.deb
cd build
cpack -G DEB
