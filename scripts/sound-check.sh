#!/usr/bin/env bash
# The sound check: plays scripts/sound-check.json headless at three volume
# settings, records what a player would hear (--audio-out) and measures each
# recording with build/soundcheck. Fails when the mix reaches full scale,
# peaks above -1 dBTP, holds more than -70 dB above 18 kHz or falls silent for
# more than 2 s at any setting, or when the music is not about -16 LUFS at
# full volume.
# Usage: scripts/sound-check.sh [OUTDIR]    (EPOCHS_GAME, EPOCHS_SOUNDCHECK: the programs)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/sound-check}
game=${EPOCHS_GAME:-build/epochs}
check=${EPOCHS_SOUNDCHECK:-build/soundcheck}
overlay=$(mktemp -d)
trap 'rm -rf "$overlay"' EXIT
mkdir -p "$overlay/Scenes" "$out"
# A first era of six turns: the era page comes on the seventh move.
sed 's/"ageturns": \[[0-9, ]*\]/"ageturns": [6, 3, 50, 70, 90, 30, 200]/' assets/Scenes/SampleScene.json \
  > "$overlay/Scenes/SampleScene.json"
grep -q '"ageturns": \[6, 3,' "$overlay/Scenes/SampleScene.json"
# The volume settings (the sliders' values: music, effects): both at full,
# the music turned well down, and both half way.
settings=("full 0 0" "music-low -20 0" "half -10 -10")
for s in "${settings[@]}"; do
  read -r name music sound <<<"$s"
  data=$(mktemp -d)
  echo "{\"ZAPH.Demo.v1.finishGuide\": 1, \"ZAPH.Demo.v1.finishHardGuide\": 1, \"ZAPH.Demo.v1.music\": $music.0, \"ZAPH.Demo.v1.sound\": $sound.0}" \
    > "$data/prefs.json"
  EPOCHS_DATA_DIR="$data" EPOCHS_ASSETS_OVERLAY="$overlay" \
    "$game" --headless --seed 1 --script scripts/sound-check.json --out "$out/$name" --audio-out "$out/$name" >/dev/null
  rm -rf "$data"
done
python3 - "$out" <<'PY'
import json, os, sys
out = sys.argv[1]
def state(name):
    with open(os.path.join(out, "full", name)) as f:
        return json.load(f)
failures = 0
def check(what, ok):
    global failures
    print(("ok   " if ok else "FAIL ") + what)
    failures += 0 if ok else 1
check("the play-through reaches the menu", state("menu.json")["scene"] == "Menu")
check("the second era comes, after combines", state("era1.json")["state"]["calendar"]["backAge"] >= 1 and state("era1.json")["state"]["datas"]["combineCount"] >= 3)
check("the victory report is up", state("victory.json")["state"]["vectory"]["reportShown"])
sys.exit(1 if failures else 0)
PY
"$check" --full-scale 0 --true-peak -1 --above-18k -70 --silence 2 \
  "$out/full/mix.wav" "$out/music-low/mix.wav" "$out/half/mix.wav" \
  --true-peak - --full-scale - --above-18k - --silence - --loudness -16 --tolerance 2 "$out/full/music.wav" \
  --loudness - "$out/music-low/music.wav" "$out/half/music.wav" "$out/full/effects.wav"
