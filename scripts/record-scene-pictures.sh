#!/usr/bin/env bash
# Records the rasters each scene a player meets first asks for, at the screen
# sizes a first start most often has (a first start fills the display), into assets/Pictures/scenes.json: the
# game is started straight into each scene in a real window on a private Xvfb
# server with an empty picture cache, left three seconds, and what it made
# is kept with the scene's frame that made it (EPOCHS_RECORD_PICTURES); the boot scene seven, its splash then its login. A window then starts a scene's rasters
# before it is built and makes those of the scenes after it ahead while the
# player reads the splash, the login and the menu. Run it again after a
# change to a scene's pictures or layout (a stale list costs only wasted
# work: what a frame asks for is drawn as ever).
# EPOCHS_GAME: the program, build/epochs by default.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${EPOCHS_GAME:-build/epochs}
out=assets/Pictures/scenes.json
# The order a player meets the scenes in: the splash and the login, the menu, a battle.
scenes=(boot Menu SampleScene)
sizes=(1920x1080 1280x720 1366x768 1600x900 2560x1440)
work=$(mktemp -d)
exec 8> "$work/display"
Xvfb -displayfd 8 -screen 0 2560x1440x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(head -n1 "$work/display")
for size in "${sizes[@]}"; do
  for scene in "${scenes[@]}"; do
    run=$work/$scene-$size
    mkdir -p "$run/cache" "$run/data" "$run/config" "$run/state"
    DISPLAY=$display SDL_AUDIODRIVER=dummy EPOCHS_CACHE_DIR=$run/cache EPOCHS_DATA_DIR=$run/data \
      EPOCHS_CONFIG_DIR=$run/config EPOCHS_STATE_DIR=$run/state EPOCHS_RECORD_PICTURES=$run/made.json \
      "$game" --scene "$scene" --size "$size" --seed 1 > /dev/null 2>&1 &
    pid=$!
    if [ "$scene" = boot ]; then sleep 7; else sleep 3; fi
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
  done
done
python3 - "$work" "$out" "${scenes[@]}" <<'PY'
import glob, json, os, sys
work, out, order = sys.argv[1], sys.argv[2], sys.argv[3:]
screens = {}
for made in sorted(glob.glob(os.path.join(work, "*", "made.json"))):
    with open(made) as f:
        for screen, scenes in json.load(f)["screens"].items():
            for scene, rasters in scenes.items():
                if scene in order:
                    screens.setdefault(screen, {})[scene] = rasters
# One raster a line, so that a change reads as the rasters it adds or drops.
lines = ["{", ' "order": ' + json.dumps(order) + ",", ' "screens": {']
for i, (screen, scenes) in enumerate(sorted(screens.items())):
    lines.append('  ' + json.dumps(screen) + ': {')
    named = [s for s in order if s in scenes]
    for j, scene in enumerate(named):
        lines.append('   ' + json.dumps(scene) + ': [')
        rasters = scenes[scene]
        for k, r in enumerate(rasters):
            lines.append('    ' + json.dumps(r) + (',' if k + 1 < len(rasters) else ''))
        lines.append('   ]' + (',' if j + 1 < len(named) else ''))
    lines.append('  }' + (',' if i + 1 < len(screens) else ''))
lines += [" }", "}"]
with open(out, "w") as f:
    f.write("\n".join(lines) + "\n")
print("wrote", out, "with", sum(len(r) for s in screens.values() for r in s.values()), "rasters of",
      len(screens), "screen sizes")
PY
