#!/usr/bin/env bash
# Configures and builds the game, the data folder, the tests and the benchmarks in build/.
# BUILD_DIR, the compilers and CMake options may be given:
#   CC=clang CXX=clang++ BUILD_DIR=build-clang scripts/build.sh -DPOKERONE_BENCH=OFF
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
# A build folder keeps the compiler it was first configured with; naming another one with CXX
# (CC=clang CXX=clang++) configures the folder afresh.
if [ -n "${CXX:-}" ] && [ -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cached=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt")
  wanted=$(command -v "$CXX" || echo "$CXX")
  if [ "$(realpath -m "$cached")" != "$(realpath -m "$wanted")" ]; then
    echo "build: $BUILD_DIR was configured with $cached; configuring it afresh with $CXX"
    rm -rf "$BUILD_DIR/CMakeCache.txt" "$BUILD_DIR/CMakeFiles"
  fi
fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$BUILD_DIR" -j "$jobs"
# The game creates no folders of its own; it expects these next to the data folder.
mkdir -p "$BUILD_DIR/セーブデータ保存用" "$BUILD_DIR/リプレイ保存用" "$BUILD_DIR/shot"
