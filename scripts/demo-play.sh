#!/usr/bin/env bash
# Plays scripts/demo-play.json from the first block to starvation with a lean
# start (6 food instead of the shipped stock), so that the scripted moves
# reach the game-over screen quickly: the shipped start values are copied
# into an overlay folder with only the food stock changed.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/demo-play}
overlay=$(mktemp -d)
trap 'rm -rf "$overlay"' EXIT
mkdir -p "$overlay/Scenes" "$out"
sed '0,/"food": [0-9]*/s//"food": 6/' assets/Scenes/SampleScene.json > "$overlay/Scenes/SampleScene.json"
grep -q '"food": 6' "$overlay/Scenes/SampleScene.json"
data=${EPOCHS_DATA_DIR:-$(mktemp -d)}
scripts/guides-read-prefs.sh "$data"
EPOCHS_DATA_DIR="$data" EPOCHS_ASSETS_OVERLAY="$overlay" \
  build/epochs --headless --seed 1 --script scripts/demo-play.json --out "$out"
