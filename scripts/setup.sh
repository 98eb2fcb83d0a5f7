#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing the game needs.
# Packages already present are skipped; nothing is downloaded outside apt.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config python3
  clang libclang-rt-dev
  libsdl2-dev libx11-dev libfluidsynth-dev timgm6mb-soundfont
  libjpeg62-turbo-dev libfreetype-dev libfontconfig-dev
  fonts-rocknroll fonts-motoya-l-maruberi
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick sox
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
