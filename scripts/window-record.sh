#!/usr/bin/env bash
# Records games played in the real window under a private Xvfb, with real X
# mouse and key events (xdotool), and replays each recording headless: the
# state dump the window wrote when it quit must equal the replay's (exit 1 if
# not). Two games: the battle scene played by the mouse and the keyboard
# (moves, a drop out of reach, a block put back by Escape), and a whole
# session from the splash (login by the mouse with the local store, the menu
# and a first move by the keyboard). Each ends with the settings panel's Exit.
# Usage: scripts/window-record.sh [OUTDIR]   (needs xvfb, xdotool)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/window-record}
mkdir -p "$out"
work=$(mktemp -d)
display=:${EPOCHS_XDISPLAY:-88}
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
game=
trap 'kill $game $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
export DISPLAY=$display

# Cell centres of the 5 x 5 board in a 1280 x 720 window: column i, row j from the bottom.
cx() { echo $((X + 466 + 867 * $1 / 10)); }
cy() { echo $((Y + 458 - 867 * $1 / 10)); }
drag() {  # from column,row to column,row, with the mouse held in between
  xdotool mousemove "$(cx "$1")" "$(cy "$2")"; sleep 0.2
  xdotool mousedown 1; sleep 0.2
  xdotool mousemove "$(cx "$3")" "$(cy "$4")"; sleep 0.2
  xdotool mouseup 1; sleep 1.2
}
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.15; done; sleep 1; }
quit() {  # the mouse leaves the board (the cursor goes), then the settings panel's Exit
  xdotool mousemove "$X" "$Y"; sleep 0.5
  keys Escape Up Up Return
}

play_battle() {
  drag 4 3 4 2                            # the food block one row down, by the mouse
  # The first key brings the cursor up in the middle of the board, at (2, 2).
  keys Left Left Left space Down space     # the culture block at (0, 2) one row down, by the keyboard
  keys space Right Right space             # a drop out of its reach: refused (the cursor stays at (2, 1))
  keys Left Left space Right Escape        # picked up again and put back by Escape
  drag 1 4 2 4                             # the industry block one column right, by the mouse
  keys Up Right space Down space           # the cursor comes back and moves the block at (3, 2)
  quit
}

play_from_boot() {
  sleep 4                                  # the five-second splash
  xdotool mousemove $((X + 640)) $((Y + 346)); sleep 0.3
  xdotool click 1; sleep 4                 # "TapTap 登录 / Log in", then the fade to the menu
  keys Down Return Down Return             # Start Game, Easy
  sleep 2
  keys Left Left Left space Down space     # a first move by the keyboard
  quit
}

# session NAME PLAY [OPTIONS...]: records a game in the window, replays it, compares the dumps.
status=0
session() {
  local name=$1 play=$2
  shift 2
  mkdir -p "$work/$name-window" "$work/$name-replay"
  EPOCHS_DATA_DIR=$work/$name-window SDL_AUDIODRIVER=dummy build/epochs --seed 1 --size 1280x720 "$@" \
    --record "$out/$name.json" --dump-on-quit "$out/$name-window-final.json" &
  game=$!
  win=
  for _ in $(seq 50); do
    win=$(xdotool search --pid "$game" 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || { echo "window-record: no window" >&2; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$win")"
  sleep 3
  "$play"
  for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$game" 2>/dev/null; then
    echo "window-record: $name: the game did not quit through the settings panel's Exit" >&2
    exit 1
  fi
  wait "$game"
  game=
  EPOCHS_DATA_DIR=$work/$name-replay SDL_AUDIODRIVER=dummy build/epochs --headless --script "$out/$name.json" \
    --out "$out" --dump-on-quit "$out/$name-replay-final.json" >/dev/null
  python3 - "$name" "$out/$name.json" "$out/$name-window-final.json" <<'PY'
import json, sys
name, recording, final = sys.argv[1:]
steps = json.load(open(recording))["steps"]
events = [e["type"] for s in steps for e in s.get("events", [])]
dump = json.load(open(final))
print(f"{name}: recorded frames: {sum(s['do'] == 'frame' for s in steps)}, key presses: {events.count('keyDown')},"
      f" mouse presses: {events.count('mouseDown')}, final scene: {dump['scene']},"
      f" turns: {dump['state'].get('calendar', {}).get('turn')}")
PY
  if cmp -s "$out/$name-window-final.json" "$out/$name-replay-final.json"; then
    echo "$name: final dumps: equal"
  else
    echo "$name: final dumps: differ" >&2
    diff "$out/$name-window-final.json" "$out/$name-replay-final.json" | head -40 >&2
    status=1
  fi
}

session battle play_battle --scene SampleScene
session from-boot play_from_boot
exit $status
