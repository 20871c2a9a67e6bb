#!/usr/bin/env bash
# Installs a build into a scratch prefix, moves the whole prefix elsewhere and
# plays a short headless script with the moved executable from a folder
# outside the source tree: the game must take the assets of the moved tree
# and draw the menu.
#   check-moved-install.sh CMAKE BUILD-DIR
set -euo pipefail
cmake=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cmake" --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
exe="$work/moved/games/epochs"
"$exe" --version | grep -q '^epochs [0-9]'

mkdir "$work/play"
cd "$work/play"
echo '[{"do":"load","scene":"Menu"},{"do":"frames","count":10},{"do":"screenshot","file":"menu.png"}]' > menu.json
EPOCHS_DATA_DIR="$work/data" EPOCHS_VERBOSE=1 \
  "$exe" --headless --seed 1 --size 640x360 --script menu.json --out shots 2> log.txt
if ! grep -qF "assets from $work/moved/share/games/epochs" log.txt; then
  echo "the moved game did not take its own assets:" >&2
  cat log.txt >&2
  exit 1
fi
test -s shots/menu.png
echo "moved install started and drew the menu"
