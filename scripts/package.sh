#!/usr/bin/env bash
# Installs what is missing and builds the Debian package of the game in
# build-deb/ (prints the package's path last).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DEPOCHS_TESTS=OFF -DEPOCHS_HARDENING=ON >/dev/null
cmake --build build-deb --target package
ls "$PWD"/build-deb/epochs_*.deb
