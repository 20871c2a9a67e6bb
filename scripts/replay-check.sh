#!/usr/bin/env bash
# Plays the move lists in tests/game/scenes/moves (games of the balance bot:
# seeds 1, 4, 5, 12 and 13 on Easy, Normal, Hard and Hell) with
# `epochs --replay` and checks that each ends in the final dump of the game
# that made it (NAME.json.gz beside NAME.moves); a difference is named field
# by field.
#
#   scripts/replay-check.sh [NAME...]           the stored lists (all 20 without names)
#   scripts/replay-check.sh --fresh [NAME...]   the bot plays the games anew; each replay of
#                                               its list must give the dump the bot wrote
#   scripts/replay-check.sh --remake            the bot writes the lists and dumps anew
#
# The game is $EPOCHS_GAME (build/epochs), the bot $EPOCHS_BOT (build/bot).
# Exit 1 when a replay ends elsewhere or stops on a line.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${EPOCHS_GAME:-build/epochs}
bot=${EPOCHS_BOT:-build/bot}
stored=tests/game/scenes/moves
mode=stored
case "${1:-}" in
  --fresh) mode=fresh; shift ;;
  --remake) mode=remake; shift ;;
esac
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for d in easy normal hard hell; do for s in 1 4 5 12 13; do names+=("$d-seed$s"); done; done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Plays NAME's game with the bot into folder $2 (NAME.moves and NAME.json).
play() {
  local name=$1 into=$2 difficulty
  case "${name%%-*}" in easy) difficulty=1 ;; normal) difficulty=2 ;; hard) difficulty=3 ;; hell) difficulty=4 ;;
    *) echo "replay-check: no difficulty in the name $name" >&2; return 1 ;; esac
  local seed=${name#*-seed}
  "$bot" --games 1 --jobs 1 --difficulty "$difficulty" --seed "$seed" --moves-out "$into" > /dev/null
}

if [ "$mode" = remake ]; then
  for name in "${names[@]}"; do
    play "$name" "$work"
    cp "$work/$name.moves" "$stored/$name.moves"
    gzip -9n < "$work/$name.json" > "$stored/$name.json.gz"
    echo "made $stored/$name.moves ($(grep -vc '^#' "$stored/$name.moves") lines)"
  done
  exit 0
fi

failures=0
for name in "${names[@]}"; do
  if [ "$mode" = fresh ]; then
    play "$name" "$work"
    list=$work/$name.moves
    cp "$work/$name.json" "$work/$name.made.json"
  else
    list=$stored/$name.moves
    gunzip -c "$stored/$name.json.gz" > "$work/$name.made.json"
  fi
  if ! "$game" --replay "$list" > "$work/$name.replay.json" 2> "$work/$name.err"; then
    echo "FAIL $name: $(grep '^epochs:' "$work/$name.err" | tail -1)"
    failures=$((failures + 1))
    continue
  fi
  if python3 - "$work/$name.made.json" "$work/$name.replay.json" <<'PY'
import json, sys
made, again = (json.load(open(p)) for p in sys.argv[1:3])
differences = []
def walk(a, b, path):
    if type(a) != type(b) or not isinstance(a, (dict, list)):
        if a != b: differences.append(f"{path or '/'}: {json.dumps(a)[:60]} -> {json.dumps(b)[:60]}")
        return
    if isinstance(a, dict):
        for k in sorted(set(a) | set(b)):
            walk(a.get(k), b.get(k), f"{path}/{k}")
    else:
        if len(a) != len(b): differences.append(f"{path}: {len(a)} items -> {len(b)}")
        for i, (x, y) in enumerate(zip(a, b)): walk(x, y, f"{path}/{i}")
walk(made, again, "")
for d in differences[:8]: print("     " + d)
if len(differences) > 8: print(f"     ... {len(differences)} fields differ")
sys.exit(1 if differences else 0)
PY
  then
    echo "ok   $name: $(grep -vc '^#' "$list") lines, turn $(python3 -c 'import json,sys; s=json.load(open(sys.argv[1]))["state"]; print(s["calendar"]["turn"], "dead" if s["dead"] else "won" if s["vectory"]["shown"] else "")' "$work/$name.replay.json")"
  else
    echo "FAIL $name: the replay ends elsewhere"
    failures=$((failures + 1))
  fi
done
echo "replays that failed: $failures of ${#names[@]}"
[ "$failures" -eq 0 ]
