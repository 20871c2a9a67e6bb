#!/usr/bin/env bash
# Plays scripts/demo-session.json: the whole account session on the scripted
# store, from the splash to the forced return with its message.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/demo-session}
mkdir -p "$out"
data=${EPOCHS_DATA_DIR:-$(mktemp -d)}
scripts/guides-read-prefs.sh "$data"
EPOCHS_DATA_DIR="$data" \
  build/epochs --headless --seed 1 --script scripts/demo-session.json --out "$out"
