#!/usr/bin/env bash
# The long soak: builds the sanitizer build (clang, AddressSanitizer with LeakSanitizer and
# UndefinedBehaviorSanitizer, no -fwrapv; in build-asan/) and plays every battle kind of the
# stage-id table for the given number of frames each (default 20,000) with a random player
# and random loadouts over the default data, checking the pools, the replays and the memory
# after every battle. Further arguments go to the soak program (--seed N, --only NAME,...,
# --tolerance MB). Exit code 0 when every battle passed.
#   bash scripts/soak.sh            the long soak
#   bash scripts/soak.sh 2000       a short one, as CI runs it
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-20000}
shift || true
bash scripts/setup.sh
CC=clang CXX=clang++ BUILD_DIR=build-asan bash scripts/build.sh -DPOKERONE_SANITIZE=ON \
  -DPOKERONE_BENCH=OFF
# A small quarantine keeps freed memory from piling up in the process: the memory check holds
# the resident size after the first round of battles to a few megabytes.
export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=4
export LSAN_OPTIONS=suppressions=$PWD/soak/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec build-asan/soak "$frames" --data build-asan "$@"
