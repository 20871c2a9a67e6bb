#!/usr/bin/env bash
# Plays scripts/demo-save.json: a new game whose bar holds the save skill from
# the start (an overlay from scripts/save-skill-overlay.sh), a move, the save
# skill dragged onto the culture block, slot 2 saved; then the menu's "Load
# Game" loads slot 2 back into the battle.
# Screenshots of the slot screen and dumps before saving and after loading
# land in the output folder; the save folder is a fresh one unless
# EPOCHS_DATA_DIR says otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/demo-save}
overlay=$(mktemp -d)
trap 'rm -rf "$overlay"' EXIT
mkdir -p "$out"
scripts/save-skill-overlay.sh "$overlay"
data=${EPOCHS_DATA_DIR:-$(mktemp -d)}
scripts/guides-read-prefs.sh "$data"
EPOCHS_DATA_DIR="$data" EPOCHS_ASSETS_OVERLAY="$overlay" \
  build/epochs --headless --seed 1 --script scripts/demo-save.json --out "$out"
