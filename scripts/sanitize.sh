#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs the game's headless
# tests (every test folder but the kit's window and data tests) under them. This build leaves
# out -fwrapv (CMakeLists.txt), so a signed overflow the game does not write out with the
# wrapping helpers of src/common/wrap32.h is reported and fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-asan bash scripts/build.sh -DPOKERONE_SANITIZE=ON -DPOKERONE_BENCH=OFF
jobs=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 900 -E '^(e2e|datagen)[.]'
