#!/usr/bin/env bash
# The look-book: every screen and panel of the game rendered headless, in
# English, in Chinese, in German and in the pseudo-language (every English text made
# longer and marked, to show what a longer language would overflow), at
# 1920 x 1080 and 1280 x 720, each screenshot with the dump of that frame
# beside it, and an index page that shows the versions of every screen side
# by side. Then the layout check reads every
# dump: no two labels or controls may overlap unless
# assets/UI/lookbook-overlap-allowed.json says one is on top by design, and
# no screen may show another language than its own (Chinese outside Chinese
# screens, English on them, English texts left on a translated screen)
# unless assets/UI/lookbook-english-allowed.json allows it,
# and no text may reach out of its box or be cut unless
# assets/UI/lookbook-overflow-allowed.json names it.
#
# The flows are the scripts of scripts/lookbook/ (a screenshot step there
# also writes the dump of the same name; a look-book scene such as
# "TechShowcase" becomes "TechShowcaseEnglish" in the English runs and
# "TechShowcasePseudo" in the pseudo-language's).
# Output: OUTDIR/index.html, OUTDIR/overlaps.json (the check's findings) and
# OUTDIR/<en|zh|de|qps>-<size>/<flow>/<screen>.png and .json.
# The game is $EPOCHS_GAME (else build/epochs), the check $EPOCHS_LAYOUTCHECK
# (else layoutcheck beside the game). Exit 1 when the check finds overlaps,
# a text in the wrong language or a text that does not fit, or when a flow
# fails.
# Usage: scripts/lookbook.sh [OUTDIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-lookbook}
game=${EPOCHS_GAME:-build/epochs}
check=${EPOCHS_LAYOUTCHECK:-$(dirname "$game")/layoutcheck}
export EPOCHS_GAME=$game
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One picture cache for all the runs, unless the caller keeps one.
export EPOCHS_CACHE_DIR=${EPOCHS_CACHE_DIR:-$work/cache}

# The languages: the catalog's code, the number the preference "english"
# holds, and the suffix of the look-book scenes in it.
languages=("en 1 English" "zh 0 -" "de 2 German" "qps 3 Pseudo")

# The flows' scripts for each language: a dump beside every screenshot, and
# the look-book scenes of that language.
python3 - scripts/lookbook "$work/scripts" "${languages[@]}" <<'PY'
import json, os, re, sys
source, target = sys.argv[1], sys.argv[2]
suffixes = {code: suffix.replace("-", "") for code, _, suffix in (entry.split() for entry in sys.argv[3:])}
paired = ("TechShowcase", "SkillShowcase", "VictoryShowcase", "PreviewShowcase")
for lang, suffix in suffixes.items():
    os.makedirs(os.path.join(target, lang))
    for name in sorted(os.listdir(source)):
        with open(os.path.join(source, name)) as f:
            script = json.load(f)
        steps = []
        for step in script["steps"]:
            if step.get("do") == "load" and step.get("scene") in paired:
                step = dict(step, scene=step["scene"] + suffix)
            steps.append(step)
            if step.get("do") == "screenshot":
                steps.append({"do": "dump", "file": re.sub(r"\.png$", ".json", step["file"])})
        with open(os.path.join(target, lang, name), "w") as f:
            json.dump({"steps": steps}, f)
PY

# The assets overlays some flows need.
overlays=$work/overlays
scripts/save-skill-overlay.sh "$overlays/saves"
python3 - assets "$overlays" <<'PY'
import json, os, sys
assets, overlays = sys.argv[1], sys.argv[2]
def start_values(overlay, edit):
    with open(os.path.join(assets, "Scenes/SampleScene.json")) as f:
        values = json.load(f)
    edit(values)
    os.makedirs(os.path.join(overlays, overlay, "Scenes"))
    with open(os.path.join(overlays, overlay, "Scenes/SampleScene.json"), "w") as f:
        json.dump(values, f, ensure_ascii=False, indent=2)
# A first era of one turn: the first move brings the era page.
start_values("era", lambda v: v["ageturns"].__setitem__(0, 1))
# No food: the first move starves the people.
start_values("game-over", lambda v: v.__setitem__("food", 0))
# The eras' table cut short: a new game stops on the damaged-data screen.
with open(os.path.join(assets, "Json/age.json"), "rb") as f:
    eras = f.read()
os.makedirs(os.path.join(overlays, "damaged", "Json"))
with open(os.path.join(overlays, "damaged", "Json/age.json"), "wb") as f:
    f.write(eras[: len(eras) // 2])
PY

source scripts/lib/demo-run.sh
read_guides='"ZAPH.Demo.v1.finishGuide": 1, "ZAPH.Demo.v1.finishHardGuide": 1'
# flow name | preferences beyond the language | overlay | may fail (the run stops on damaged data)
flows=(
  "session|$read_guides||"
  "menu|$read_guides||"
  "menu-hero|$read_guides, \"ZAPH.Demo.v1.canHard\": 1||"
  "guide|||"
  "guide-hero|\"ZAPH.Demo.v1.canHard\": 1||"
  "battle|$read_guides||"
  "saves|$read_guides|saves|"
  "tech|$read_guides||"
  "skills|$read_guides||"
  "preview|$read_guides||"
  "showcases|$read_guides||"
  "era|$read_guides|era|"
  "game-over|$read_guides|game-over|"
  "victory|$read_guides||"
  "damaged|$read_guides|damaged|fails"
)

# Plays every flow in one language and size into $out/<lang>-<size>.
play() {
  local lang=$1 size=$2 flag=$3 failed=0
  # What demo_run reads: the scripts, the output and the data folders.
  local scripts=$work_root/scripts/$lang out=$root/$lang-$size work=$work_root/data-$lang-$size
  local entry name prefs overlay mayfail
  for entry in "${flows[@]}"; do
    IFS='|' read -r name prefs overlay mayfail <<< "$entry"
    local env=()
    [ -n "$overlay" ] && env=(EPOCHS_ASSETS_OVERLAY="$overlays/$overlay")
    if ! demo_run "$name" "$name.json" "$size" "{\"ZAPH.Demo.v1.firstOpen\": 1, \"ZAPH.Demo.v1.english\": $flag${prefs:+, $prefs}}" \
        "${env[@]}"; then
      [ "$mayfail" = fails ] || { echo "$lang-$size/$name failed (see its run.log)"; failed=1; }
    fi
  done
  return $failed
}

root=$out
work_root=$work
pids=()
for entry in "${languages[@]}"; do
  read -r lang flag _ <<< "$entry"
  for size in 1920x1080 1280x720; do
    play $lang $size $flag > "$root/$lang-$size.log" 2>&1 &
    pids+=($!)
  done
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
[ $status = 0 ] || { cat "$root"/*.log; echo "look-book: a flow failed"; }

checked=0
"$check" --allowed assets/UI/lookbook-overlap-allowed.json --english assets/UI/lookbook-english-allowed.json \
  --overflow assets/UI/lookbook-overflow-allowed.json --report "$root/overlaps.json" "$root" || checked=1
python3 scripts/lib/lookbook-index.py scripts/lookbook "$root"
echo "look-book: $root/index.html"
[ $status = 0 ] && [ $checked = 0 ]
