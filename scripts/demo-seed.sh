#!/usr/bin/env bash
# Starts the battle scene in a window (SDL's offscreen video driver, so no
# display is needed) and reads what it dealt from its state file: two starts
# without --seed deal different games, two with --seed 7 the same one, and a
# recording keeps the seed the window drew, so its headless replay deals that
# game again. Each start's state file, log and the recording land in OUTDIR.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/demo-seed}
game=${EPOCHS_GAME:-build/epochs}
rm -rf "$out"
mkdir -p "$out"

# start NAME [OPTIONS...]: a window on SampleScene until its board stands, then closed.
start() {
    local name=$1
    shift
    local data="$out/$name-data"
    scripts/guides-read-prefs.sh "$data"
    EPOCHS_DATA_DIR="$data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$game" --scene SampleScene --store scripted --state-file "$out/$name.json" "$@" 2> "$out/$name.stderr" &
    local pid=$!
    for _ in $(seq 1 200); do
        if python3 - "$out/$name.json" <<'PY' 2>/dev/null; then break; fi
import json, sys
state = json.load(open(sys.argv[1]))["state"]
sys.exit(0 if state.get("settled") and state.get("seed") is not None else 1)
PY
        sleep 0.1
    done
    # SDL turns the signal into a quit: the game closes as by its window's close button.
    kill -TERM "$pid"
    wait "$pid"
    cp "$data/epochs.log" "$out/$name.log"
}

start fresh1
start fresh2
start seven1 --seed 7
start seven2 --seed 7
start recorded --record "$out/recording.json"
mkdir -p "$out/replay"
"$game" --headless --script "$out/recording.json" --out "$out/replay" \
    --dump-on-quit "$out/replay/final.json" > /dev/null

python3 - "$out" <<'PY'
import json, os, sys
out = sys.argv[1]
def state(name):
    with open(os.path.join(out, name)) as f:
        return json.load(f)["state"]
def dealt(s):
    # What a seed decides at the start: the shuffled pool the blocks are drawn from.
    return s["datas"]["pool"]
failures = 0
def check(what, ok):
    global failures
    print(("ok   " if ok else "FAIL ") + what)
    failures += 0 if ok else 1
a, b = state("fresh1.json"), state("fresh2.json")
print(f"fresh starts: seeds {a['seed']} and {b['seed']}")
check("two starts without --seed draw different seeds", a["seed"] != b["seed"])
check("and deal different games", dealt(a) != dealt(b))
for name in ("fresh1", "fresh2"):
    seed = state(name + ".json")["seed"]
    with open(os.path.join(out, name + ".log")) as f:
        check(f"{name}'s log names its seed", f"[Seed] {seed}" in f.read())
s1, s2 = state("seven1.json"), state("seven2.json")
check("--seed 7 deals from seed 7", s1["seed"] == 7 and s2["seed"] == 7)
check("--seed 7 twice deals the same game", dealt(s1) == dealt(s2))
window = state("recorded.json")
with open(os.path.join(out, "recording.json")) as f:
    recording = json.load(f)
check("the recording keeps the seed the window drew", recording["seed"] == window["seed"])
replay = state("replay/final.json")
check("its replay deals the window's game again", replay["seed"] == window["seed"] and dealt(replay) == dealt(window))
print(f"checks failed: {failures}")
sys.exit(1 if failures else 0)
PY
