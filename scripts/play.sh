#!/usr/bin/env bash
# Sets everything up and starts the game in a window with the default data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
# The game runs in build/, next to its data folder; saves, replays and screenshots land there.
cd build
exec ./pokerone
