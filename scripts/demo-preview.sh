#!/usr/bin/env bash
# Plays scripts/demo-preview.json headless: the drop preview of a combine, of
# a skill and of a hero held over the board of the "PreviewShowcase" scenes,
# in Chinese and in English, a skill held by the keyboard's cursor and the
# settings panel with the preview's switch; checks what the dumps say the
# preview marks and yields. Screenshots and dumps go to OUTDIR.
# Usage: scripts/demo-preview.sh [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/demo-preview}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
EPOCHS_DATA_DIR="$data" SDL_AUDIODRIVER=dummy \
  "${EPOCHS_GAME:-build/epochs}" --headless --seed 1 --script scripts/demo-preview.json --out "$out" > "$out/run.log"
python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
def preview(name):
    return json.load(open(f"{out}/{name}.json"))["state"]["preview"]
def cells(p):
    return sorted((c["x"], c["y"], c["change"]) for c in p["cells"])
checks = [
    ("combine", 12, "food", [(0, 0, "absorb"), (1, 0, "absorb"), (2, 0, "combine"), (3, 0, "alter")]),
    ("skill", 21, "food", [(3, 2, "combine"), (3, 3, "absorb"), (4, 2, "absorb")]),
    ("hero", 16, "food", [(0, 3, "destroy"), (2, 4, "destroy")]),
    ("skill_keyboard_english", 21, "food", [(3, 2, "combine"), (3, 3, "absorb"), (4, 2, "absorb")]),
]
failed = False
for name, amount, kind, expected in checks:
    p = preview(name)
    ok = p["shown"] and p["yield"][kind] == amount and cells(p) == expected and p["certain"]
    print(f"{name}: {'ok' if ok else 'WRONG'} {p['yield']} {cells(p)}")
    failed |= not ok
gone = preview("put_back")
print(f"put_back: {'ok' if not gone['shown'] else 'WRONG'}")
failed |= gone["shown"]
sys.exit(1 if failed else 0)
PY
