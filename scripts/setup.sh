#!/usr/bin/env bash
# Installs the Debian 12 packages this project needs, when any is missing.
# Idempotent and quiet when everything is already there.
# This is the one place that lists system packages.
set -euo pipefail

PACKAGES=(
  # toolchain and test harness
  cmake g++ ninja-build pkg-config make
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # the engine tests' checksums of image chunks
  zlib1g-dev
  clang libclang-rt-14-dev
  # engine: window, input, drawing, text, sound
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  # encrypted images
  libssl-dev
  # asset generator: vector drawing, text layout, SVG tiles
  libcairo2-dev libpango1.0-dev librsvg2-dev
  kdegames-mahjongg-data-kf5
  fonts-arphic-ukai fonts-wqy-microhei
  espeak-ng sox
  # running the windowed build without a display, with real X input
  xvfb xauth xdotool
  # checking the installed .desktop file
  desktop-file-utils
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
