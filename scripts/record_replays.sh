#!/usr/bin/env bash
# Records the pinned replays of tests/replays/pinned/ afresh: every battle kind, or the kinds
# named (as in src/state/battle_kinds.h: stage01, medley, boss-rush, drill12, ...). Each kind is
# recorded as the benchmarks record it, written by the game's own replay writer and played back
# from its file, with the battle's digest taken after every frame, before its file, its frames
# file (tests/replays/pinned/frames/) and its line of tests/replays/pinned/ends.txt are replaced.
# The output marks MOVED every kind whose battle moved, its end or only its frames (then with the
# first frame that moved): the commit that takes the new files says which kinds moved and why.
#   bash scripts/record_replays.sh               # every kind
#   bash scripts/record_replays.sh stage01 drill12
# BUILD_DIR chooses the build folder (build/ by default; configured by scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  echo "record_replays: configure $BUILD_DIR first (bash scripts/build.sh)" >&2
  exit 2
fi
cmake --build "$BUILD_DIR" --target record_pinned_replays
POKERONE_SOURCE_DIR="$PWD" "$BUILD_DIR/record_pinned_replays" "$@"
