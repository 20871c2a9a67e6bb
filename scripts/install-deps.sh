#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing need.
# Only what is missing is installed; safe to run again. (locales: the locale
# sources from which the tests build the date and time forms they check;
# python3: the demo scripts check their dumps with it, and the build makes
# the line-break table with it from unicode-data; gettext: the build compiles
# the texts' catalogs with msgfmt, and scripts/update-po.sh writes them.)
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libvorbis-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libfontconfig-dev libx11-dev unicode-data
  fonts-wqy-microhei fonts-dejavu-core
  xvfb xauth xdotool x11-utils openbox imagemagick clang libclang-rt-14-dev
  desktop-file-utils appstream python3 gettext
  locales
)
# scripts/web.sh and the browser test: the compiler, the source packages'
# unpacker, and the browser the test drives.
if [ "${1:-}" = "--web" ]; then
  PACKAGES+=(emscripten dpkg-dev chromium)
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
