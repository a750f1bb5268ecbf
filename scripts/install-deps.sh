#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Kobaltix need; skips what is present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libjpeg62-turbo-dev libjpeg-turbo-progs libexif-dev libstb-dev
  libpng-dev libwebp-dev libheif-dev libheif-examples webp
  libfontconfig-dev fonts-ipafont-gothic fonts-dejavu-core
  # The Chinese and Korean faces: the glyph tests of zh_CN, zh_TW and ko (the game's package recommends them).
  fonts-noto-cjk
  xvfb xauth x11-apps x11-utils xdotool imagemagick openbox
  desktop-file-utils appstream
  clang-14 libclang-rt-14-dev clang-format-14
)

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
