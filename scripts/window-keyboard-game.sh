#!/usr/bin/env bash
# A whole normal game won by the keyboard alone in the real window under a
# private Xvfb: from the splash through the login (local store) and the menu
# to a new game, played to victory with X key events only (xdotool key). The
# keys come from the balance bot's own planners (build/botkeys), which read
# the state the game keeps in a file (--state-file) and answer the next keys;
# nothing of the game's rules is in this script. No pointer event is made:
# the X pointer rests outside the window, which a window manager places and
# gives the keyboard focus, and both the game's own count of pointer events and its
# recording of the session must show none, and the recording must replay
# headless to the final dump the window wrote (exit 1 otherwise).
# Screenshots of the start, the middle and the victory screen go to OUTDIR,
# with the recording, the final dump and the log of every decision.
# Usage: scripts/window-keyboard-game.sh [OUTDIR]
#   (needs xvfb, openbox, xdotool, imagemagick, python3; build/epochs and build/botkeys)
# EPOCHS_SEED (default 1) and EPOCHS_DIFFICULTY (1 Easy, default; 2 Normal)
# choose the game; EPOCHS_KEY_DELAY_MS (default 90) the time between keys.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/window-keyboard-game}
seed=${EPOCHS_SEED:-1}
difficulty=${EPOCHS_DIFFICULTY:-1}
# Keys further apart than a frame, so that the game sees each press in a frame of its own.
delay=${EPOCHS_KEY_DELAY_MS:-90}
# A game the bot has not won by then is not going to be won.
max_turns=1500
max_seconds=$((3 * 3600))
for tool in build/epochs build/botkeys; do
  [ -x "$tool" ] || { echo "window-keyboard-game: $tool is missing: build first" >&2; exit 2; }
done
mkdir -p "$out"
rm -f "$out"/*.png "$out/decisions.log"
work=$(mktemp -d)
display=:${EPOCHS_XDISPLAY:-89}
# The X pointer starts at the centre of the screen, and nothing moves it. A
# window manager puts the game's window in the top left corner, undecorated,
# before it is mapped (so the pointer never enters it) and gives it the
# keyboard focus; the screen is large enough for the centre to lie far
# outside the window.
Xvfb "$display" -screen 0 3840x2160x24 >/dev/null 2>&1 &
xvfb=$!
game=
wm=
trap 'kill $game $wm $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
cat >"$work/openbox.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <applications>
    <application class="*">
      <decor>no</decor>
      <position force="yes"><x>0</x><y>0</y></position>
      <focus>yes</focus>
    </application>
  </applications>
</openbox_config>
XML
DISPLAY=$display openbox --config-file "$work/openbox.xml" >/dev/null 2>&1 &
wm=$!
sleep 1
export DISPLAY=$display
state=$work/state.json
mkdir -p "$work/data"

EPOCHS_DATA_DIR=$work/data SDL_AUDIODRIVER=dummy build/epochs --seed "$seed" --size 1280x720 \
  --record "$out/recording.json" --state-file "$state" --dump-on-quit "$out/final.json" \
  >"$out/game.log" 2>&1 &
game=$!
win=
for _ in $(seq 50); do
  win=$(xdotool search --pid "$game" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "window-keyboard-game: no window" >&2; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
eval "$(xdotool getmouselocation --shell | sed 's/^/POINTER_/')"
echo "window at $X,$Y, ${WIDTH}x$HEIGHT; the X pointer at $POINTER_X,$POINTER_Y"
if [ "$POINTER_X" -ge "$X" ] && [ "$POINTER_X" -lt $((X + WIDTH)) ] && [ "$POINTER_Y" -ge "$Y" ] &&
  [ "$POINTER_Y" -lt $((Y + HEIGHT)) ]; then
  echo "window-keyboard-game: the X pointer lies over the window" >&2
  exit 1
fi

shot() { import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$out/$1.png"; echo "screenshot $out/$1.png"; }
field() {  # a value of the state file by a Python expression over the dump d
  python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(eval(sys.argv[2]))' "$state" "$1" 2>/dev/null || echo "?"
}

started=$(date +%s)
sent=0
attempt=0
same=0
last_what=
last_turn=-1
shots=
status=0
while :; do
  now=$(date +%s)
  if [ $((now - started)) -gt "$max_seconds" ]; then
    echo "window-keyboard-game: no victory after $max_seconds s" >&2; status=1; break
  fi
  if ! kill -0 "$game" 2>/dev/null; then
    echo "window-keyboard-game: the game ended by itself" >&2; status=1; break
  fi
  [ -f "$state" ] || { sleep 0.2; continue; }
  rc=0
  keys=$(build/botkeys "$state" --seed "$seed" --difficulty "$difficulty" --after "$sent" --attempt "$attempt" \
    2>"$work/what") || rc=$?
  what=$(cat "$work/what")
  if [ "$rc" = 3 ]; then
    echo "victory: $(field 'd["state"]["calendar"]["turn"]') turns, $(( $(date +%s) - started )) s"
    break
  elif [ "$rc" != 0 ]; then
    echo "window-keyboard-game: $what" >&2; status=1; break
  fi
  if [ -z "$keys" ]; then
    sleep 0.1
    continue
  fi
  # The same move or skill planned again on the same turn: the board refused it.
  if [ "$what" = "$last_what" ]; then
    same=$((same + 1))
    case $what in turn*) attempt=$((attempt + 1)) ;; esac
    if [ "$same" -gt 30 ]; then echo "window-keyboard-game: stuck at: $what" >&2; status=1; break; fi
  else
    same=0
    attempt=0
  fi
  last_what=$what
  echo "$what: $keys" >>"$out/decisions.log"
  # Screenshots: the guide's first page, the board before the first move, the middle of the game.
  turn=$(field 'd["state"]["calendar"]["turn"] if d["scene"] == "SampleScene" else -1')
  case $shots in
    "") if [ "$what" = "guide page" ]; then shot 0-guide; shots=guide; fi ;;
    guide) case $what in "turn 0: move"*) shot 1-start; shots=start ;; esac ;;
    start) if [ "$turn" -ge 150 ] 2>/dev/null; then shot 2-middle; shots=middle; fi ;;
  esac
  if [ "$turn" != "$last_turn" ] && [ "$turn" -ge 0 ] 2>/dev/null && [ $((turn % 20)) = 0 ]; then
    echo "turn $turn: $(field '"techs %d, food %d, culture %d/%d, industry %d" % (d["state"]["datas"]["nowTech"], d["state"]["food"], d["state"]["culture"], d["state"]["datas"]["nextTechNeed"], d["state"]["rock"])'), $(( $(date +%s) - started )) s"
  fi
  last_turn=$turn
  if [ "$turn" -ge "$max_turns" ] 2>/dev/null; then
    echo "window-keyboard-game: no victory in $max_turns turns" >&2; status=1; break
  fi
  # shellcheck disable=SC2086 # the keys are separate words
  xdotool key --delay "$delay" $keys
  sent=$((sent + $(wc -w <<<"$keys")))
done

if [ "$status" = 0 ]; then
  # The rockets, then the report of the civilisation.
  for _ in $(seq 300); do
    [ "$(field 'd["state"]["vectory"]["reportShown"]')" = True ] && break
    sleep 0.2
  done
  sleep 2
  shot 3-victory
fi
# A quit from outside, which the game takes as the window's close: the recording and the dump are written.
kill -TERM "$game" 2>/dev/null || true
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.2; done
wait "$game" || true
game=
cp "$state" "$out/state-at-quit.json"
python3 - "$out/recording.json" "$out/state-at-quit.json" "$sent" <<'PY' || status=1
import json, sys
recording, state, sent = sys.argv[1], sys.argv[2], int(sys.argv[3])
steps = json.load(open(recording))["steps"]
events = [e["type"] for s in steps for e in s.get("events", [])]
pointer = [t for t in events if t.startswith("mouse") or t.startswith("touch")]
dump = json.load(open(state))
counts = dump["input"]
print(f"recorded frames: {sum(s['do'] == 'frame' for s in steps)}, key presses sent: {sent},"
      f" recorded: {events.count('keyDown')}, taken by the game: {counts['keyPresses']}")
print(f"pointer events recorded: {len(pointer)}, counted by the game: {counts['pointerEvents']}")
if pointer or counts["pointerEvents"] != 0:
    sys.exit("window-keyboard-game: the game saw pointer events")
if counts["keyPresses"] != sent:
    sys.exit("window-keyboard-game: the game took another number of keys than were sent")
PY
# The recording of the keyboard-only game replays headless to the dump the window wrote at its end.
if [ -f "$out/final.json" ]; then
  mkdir -p "$work/replay"
  EPOCHS_DATA_DIR=$work/replay SDL_AUDIODRIVER=dummy build/epochs --headless --script "$out/recording.json" \
    --out "$out" --dump-on-quit "$out/replay-final.json" >/dev/null
  if cmp -s "$out/final.json" "$out/replay-final.json"; then
    echo "the recording replayed headless: the same final dump"
  else
    echo "window-keyboard-game: the recording replayed headless ends elsewhere" >&2
    diff "$out/final.json" "$out/replay-final.json" | head -20 >&2
    status=1
  fi
fi
echo "seconds: $(( $(date +%s) - started ))"
exit $status
