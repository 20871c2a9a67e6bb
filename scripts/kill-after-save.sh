#!/usr/bin/env bash
# A real game process killed with SIGKILL the moment its log reports a save
# from the slot screen ("[SaveGame] Saved slot: 1"), then a new process that
# loads slot 1 from the menu. The save skill is in the bar from the start
# (scripts/save-skill-overlay.sh). Prints whether the new process found the
# game that was saved, and exits 1 if not.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/kill-after-save}
data=$(mktemp -d)
overlay=$(mktemp -d)
trap 'rm -rf "$data" "$overlay"' EXIT
mkdir -p "$out"
scripts/save-skill-overlay.sh "$overlay"
scripts/guides-read-prefs.sh "$data"
export EPOCHS_DATA_DIR="$data" EPOCHS_ASSETS_OVERLAY="$overlay"

build/epochs --headless --seed 3 --script scripts/kill-after-save.json --out "$out" 2>/dev/null &
game=$!
for _ in $(seq 1 600); do
  grep -q "\[SaveGame\] Saved slot: 1" "$data/epochs.log" 2>/dev/null && break
  sleep 0.05
done
kill -KILL "$game"
wait "$game" 2>/dev/null || true
grep -q "\[SaveGame\] Saved slot: 1" "$data/epochs.log" || { echo "the save was never reported"; exit 1; }
echo "killed: pid $game after \"Saved slot: 1\""
ls "$data/saves"

build/epochs --headless --seed 4 --script scripts/load-slot-1.json --out "$out" 2>/dev/null
python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
saved = json.load(open(out + "/before-save.json"))["state"]
loaded = json.load(open(out + "/loaded.json"))
state = loaded["state"]
cells = lambda s: [(c["x"], c["y"], c["kind"], c["level"], c["number"]) for c in s["cells"] if c["kind"]]
same = (loaded["scene"] == "SampleScene" and cells(saved) == cells(state)
        and saved["calendar"]["turn"] == state["calendar"]["turn"]
        and saved["food"] + saved["numberWait"]["food"] == state["food"])
print("new process loaded slot 1:", "same board, turn and food" if same else "DIFFERENT")
sys.exit(0 if same else 1)
PY
