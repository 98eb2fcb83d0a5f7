#!/usr/bin/env bash
# Builds with clang, AddressSanitizer and UndefinedBehaviorSanitizer and runs the game's headless
# tests (every test folder but the kit's window and data tests) under them. This build leaves
# out -fwrapv (CMakeLists.txt), so a signed overflow the game does not write out with the
# wrapping helpers of src/common/wrap32.h is reported and fails its test.
# The normal build (gcc unless CC/CXX say otherwise) is brought up to date first: the compilers.*
# tests compare its data folder with this build's and play whole stage battles recorded by one
# build back in the other.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
CC=clang CXX=clang++ BUILD_DIR=build-asan bash scripts/build.sh -DPOKERONE_SANITIZE=ON \
  -DPOKERONE_BENCH=OFF -DPOKERONE_PARTNER_BUILD="$PWD/build"
jobs=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 900 -E '^(e2e|datagen)[.]'
