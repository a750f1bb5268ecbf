#!/usr/bin/env bash
# Installs the Debian packages Kobaltix needs for a purpose, skipping what is present:
#   install-deps.sh game   what building and running the game takes (scripts/run.sh)
#   install-deps.sh tests  that and what the test suite, the benchmarks and the fuzzers take (scripts/test.sh)
set -euo pipefail
purpose=${1:-tests}

# Building and running the game.
GAME_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libjpeg62-turbo-dev libexif-dev libstb-dev
  libpng-dev libwebp-dev libheif-dev
  libfontconfig-dev fonts-ipafont-gothic
  # The X11 window manager's presence, asked of the X server.
  libxcb1-dev
  # Qt's Wayland platform, for desktops that offer no X server.
  qt6-wayland
)

# The test suite, the benchmarks and the fuzzers, on top of the game's.
TEST_PACKAGES=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libjpeg-turbo-progs libheif-examples webp fonts-dejavu-core
  # The Chinese and Korean faces: the glyph tests of zh_CN, zh_TW and ko (the game's package recommends them).
  fonts-noto-cjk
  xvfb xauth x11-apps x11-utils xdotool imagemagick openbox
  desktop-file-utils appstream
  clang-14 libclang-rt-14-dev clang-format-14
  # A headless Wayland compositor for the native Wayland test.
  weston
)

case "$purpose" in
  game) PACKAGES=("${GAME_PACKAGES[@]}") ;;
  tests) PACKAGES=("${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *)
    echo "usage: $0 [game|tests]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q </dev/null
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
