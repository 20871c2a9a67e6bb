#!/usr/bin/env bash
# Plays scripts/demo-era.json with a first era of two turns, so the era page
# comes up on the third move: the shipped start values are copied into an
# overlay folder with only the era lengths changed.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/demo-era}
overlay=$(mktemp -d)
trap 'rm -rf "$overlay"' EXIT
mkdir -p "$overlay/Scenes" "$out"
sed 's/"ageturns": \[[0-9, ]*\]/"ageturns": [2, 3, 50, 70, 90, 30, 200]/' assets/Scenes/SampleScene.json \
  > "$overlay/Scenes/SampleScene.json"
grep -q '"ageturns": \[2, 3,' "$overlay/Scenes/SampleScene.json"
data=${EPOCHS_DATA_DIR:-$(mktemp -d)}
scripts/guides-read-prefs.sh "$data"
EPOCHS_DATA_DIR="$data" EPOCHS_ASSETS_OVERLAY="$overlay" \
  build/epochs --headless --seed 1 --script scripts/demo-era.json --out "$out"
