#!/usr/bin/env bash
# Configures and builds the game, the data folder, the tests and the benchmarks in build/.
# BUILD_DIR and CMake options may be given: BUILD_DIR=build-asan scripts/build.sh -DPOKERONE_SANITIZE=ON
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$BUILD_DIR" -j "$jobs"
# The game creates no folders of its own; it expects these next to the data folder.
mkdir -p "$BUILD_DIR/セーブデータ保存用" "$BUILD_DIR/リプレイ保存用" "$BUILD_DIR/shot"
