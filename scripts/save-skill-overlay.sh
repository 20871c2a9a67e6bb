#!/usr/bin/env bash
# Writes an overlay folder (for EPOCHS_ASSETS_OVERLAY) whose start values put
# the save skill (skill 2) in the bar of a new game beside skill 0: the
# shipped values copied with only the held skills changed.
set -euo pipefail
cd "$(dirname "$0")/.."
overlay=${1:?usage: save-skill-overlay.sh FOLDER}
mkdir -p "$overlay/Scenes"
sed 's/"skillNumbers": \[0\]/"skillNumbers": [0, 2]/' assets/Scenes/SampleScene.json \
  > "$overlay/Scenes/SampleScene.json"
grep -q '"skillNumbers": \[0, 2\]' "$overlay/Scenes/SampleScene.json"
