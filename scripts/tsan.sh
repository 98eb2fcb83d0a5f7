#!/usr/bin/env bash
# Builds the kit's tests with clang and ThreadSanitizer in build-tsan/ and runs the tests whose
# code runs on several threads at once: the mixer and the music (the synth's renderer thread,
# the device's callback, the game thread), the damaged tracks (a render that never returns, a
# quit while the audio thread is stuck), the kit's start and end, and the game's music played
# through the kit. Any report fails the run, those of the tests' child processes too: every
# process writes its reports to build-tsan/tsan-reports/, which must stay empty.
# scripts/tsan.supp is for reports that lie wholly inside libraries built without the sanitizer
# (none so far).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR=build-tsan
jobs=$(nproc 2>/dev/null || echo 2)
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPOKERONE_TSAN=ON -DPOKERONE_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$jobs" --target test_platform test_datagen
# The game creates no folders of its own; it expects these next to the data folder.
mkdir -p "$BUILD_DIR/セーブデータ保存用" "$BUILD_DIR/リプレイ保存用" "$BUILD_DIR/shot"
reports="$PWD/$BUILD_DIR/tsan-reports"
rm -rf "$reports"
mkdir -p "$reports"
export TSAN_OPTIONS="suppressions=$PWD/scripts/tsan.supp:log_path=$reports/report:halt_on_error=1:exitcode=66:second_deadlock_stack=1:history_size=4"
status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$jobs" --timeout 900 \
  -R '^platform[.](AudioMix|AudioDevice|KitLifetime)[.]|^platform[.]DamagedDataFiles[.].*(Track|Synth|Render|Quitting)|^datagen[.]MusicThroughKit[.]' ||
  status=$?
if [ -n "$(ls -A "$reports")" ]; then
  echo "tsan: ThreadSanitizer reports:"
  cat "$reports"/*
  exit 1
fi
exit "$status"
