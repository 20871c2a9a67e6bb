#!/usr/bin/env bash
# Plays scripts/demo-era.json with a first era of two turns, so the era page
# comes up on the third move: the shipped start values are copied into an
# overlay folder with only the era lengths changed. Checks that the page came
# and the Classical Era followed.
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
  "${EPOCHS_GAME:-build/epochs}" --headless --seed 1 --script scripts/demo-era.json --out "$out"
python3 - "$out" <<'PY'
import json, os, sys
out = sys.argv[1]
def state(name):
    with open(os.path.join(out, name)) as f:
        return json.load(f)["state"]
failures = 0
def check(what, ok):
    global failures
    print(("ok   " if ok else "FAIL ") + what)
    failures += 0 if ok else 1
check("the invalid drop took no turn", state("invalid.json")["calendar"]["turn"] == 2)
page = state("era-early-click.json")["calendar"]
check("the third move brings the era page, and an early press leaves it up", page["turn"] == 3 and page["agePage"])
era = state("era1.json")
check("the Classical Era follows with its background and food cost",
      era["calendar"]["ageText"] == "Classical Era" and era["calendar"]["background"].endswith("era_1")
      and era["foodCost"] == 2 and not era["calendar"]["agePage"])
print(f"checks failed: {failures}")
sys.exit(1 if failures else 0)
PY
