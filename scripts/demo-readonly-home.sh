#!/usr/bin/env bash
# A player whose home folder cannot be written, headless, in English and in
# Chinese: the game reaches the menu, whose notice names the data folder it
# cannot write, and an Easy battle, and exits 0 without writing anything.
# Run as root, the game runs as the user nobody (root writes everywhere);
# otherwise the home is a folder without write permission.
# Usage: scripts/demo-readonly-home.sh [OUTDIR]   (EPOCHS_GAME: the game, default build/epochs)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/demo-readonly-home}
game=$(realpath "${EPOCHS_GAME:-build/epochs}")
script=$PWD/scripts/demo-readonly-home.json
assets=${EPOCHS_ASSETS:-$PWD/assets}
mkdir -p "$out"
out=$(realpath "$out")
home=$(mktemp -d)
trap 'chmod -R u+w "$home"; rm -rf "$home"' EXIT
chmod 755 "$home"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  # A build in a folder that user cannot reach cannot be tried this way (77: skipped).
  if ! "${as_player[@]}" test -x "$game" -a -r "$script" -a -r "$assets"; then
    echo "skipped: the user nobody cannot reach $game and its assets"; exit 77
  fi
else
  chmod 555 "$home"
fi
failures=0
for lang in en_GB.UTF-8 zh_CN.UTF-8; do
  run="$out/$lang"
  rm -rf "$run"
  mkdir -p "$run"
  chmod 777 "$run"
  # Only what a desktop session sets: no data folder variable, no XDG folders
  # (a sanitizer build's options pass, so its leak check stays as the suite set it).
  (cd / && env -i PATH=/usr/bin:/bin HOME="$home" LANG="$lang" SDL_AUDIODRIVER=dummy EPOCHS_ASSETS="$assets" \
     ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
     "${as_player[@]}" "$game" --headless --script "$script" --out "$run" > "$run/run.log" 2>&1) || {
    echo "FAIL $lang: exit $?"; cat "$run/run.log"; failures=$((failures + 1)); continue; }
  python3 - "$run" "$home" "$lang" <<'PY' || failures=$((failures + 1))
import json, os, sys
run, home, lang = sys.argv[1:]
menu = json.load(open(os.path.join(run, "1-menu.json")))
battle = json.load(open(os.path.join(run, "2-battle.json")))
def find(node, key):
    if isinstance(node, dict):
        if key in node: return node[key]
        for v in node.values():
            r = find(v, key)
            if r is not None: return r
    elif isinstance(node, list):
        for v in node:
            r = find(v, key)
            if r is not None: return r
    return None
notice = find(menu, "noSaveNotice")
folder = os.path.join(home, ".local", "share")
problems = []
if not notice or folder not in notice: problems.append("the menu's notice does not name the folder: %r" % notice)
if lang.startswith("zh") and notice and "无法写入" not in notice: problems.append("the notice is not in Chinese: %r" % notice)
if lang.startswith("en") and notice and "cannot be written" not in notice: problems.append("the notice is not in English: %r" % notice)
if battle.get("scene") != "SampleScene": problems.append("no battle: scene %r" % battle.get("scene"))
if os.listdir(home): problems.append("the home was written: %r" % os.listdir(home))
for p in problems: print("FAIL %s: %s" % (lang, p))
if not problems: print("ok   %s: menu notice %r, battle reached" % (lang, notice))
sys.exit(1 if problems else 0)
PY
done
echo "checks failed: $failures"
[ "$failures" -eq 0 ]
