#!/usr/bin/env bash
# Builds the Debian packages of the game from its source package (debian/):
# a clean copy of the committed tree (HEAD) is built by dpkg-buildpackage,
# with the test suite run during the build (DEB_BUILD_OPTIONS=nocheck skips
# it), and lintian checks the source and the binary packages. Everything lands
# in build-deb/; the paths of the binary packages are printed last.
# SOURCE_DATE_EPOCH, when set, is the time stamp of every file (else the date
# of the last entry of debian/changelog): two builds of one commit with the
# same value give the same packages, byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# What only packaging needs.
missing=()
for p in dpkg-dev debhelper lintian; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
out=$PWD/build-deb
version=$(dpkg-parsechangelog -S Version)
rm -rf "$out"
mkdir -p "$out/src"
git archive --format=tar --prefix="epochs-$version/" HEAD | tar -x -C "$out/src"
(cd "$out/src/epochs-$version" &&
  DEB_BUILD_OPTIONS="parallel=${EPOCHS_JOBS:-6} ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc)
rm -rf "$out/src/epochs-$version"
mv "$out"/src/* "$out"/
rmdir "$out/src"
echo "== lintian --pedantic (source and binary packages)"
lintian --pedantic --display-info "$out"/epochs_"$version"_*.changes || true
ls "$out"/*.deb
