#!/usr/bin/env bash
# Records a game played in the real window under a private Xvfb — moves by
# the mouse and by the keyboard through the X server (xdotool), then the
# settings panel's Exit — and replays the recording headless: the state dump
# the window wrote when it quit must equal the replay's (exit 1 if not).
# Usage: scripts/window-record.sh [OUTDIR]   (needs xvfb, xdotool)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/window-record}
mkdir -p "$out"
rm -f "$out/recording.json" "$out/window-final.json" "$out/replay-final.json"
window_data=$(mktemp -d)
replay_data=$(mktemp -d)
display=:${EPOCHS_XDISPLAY:-88}
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
game=
trap 'kill $game $xvfb 2>/dev/null || true; rm -rf "$window_data" "$replay_data"' EXIT
sleep 1
export DISPLAY=$display
EPOCHS_DATA_DIR=$window_data SDL_AUDIODRIVER=dummy build/epochs --scene SampleScene --seed 1 --size 1280x720 \
  --record "$out/recording.json" --dump-on-quit "$out/window-final.json" &
game=$!
# The window appears once the game has started.
for _ in $(seq 50); do
  win=$(xdotool search --pid "$game" 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || { echo "window-record: no window" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
sleep 3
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
drag 4 3 4 2                            # the food block one row down, by the mouse
# The first key brings the cursor up in the middle of the board, at (2, 2).
keys Left Left Left space Down space     # the culture block at (0, 2) one row down, by the keyboard
keys space Right Right space             # a drop out of its reach: refused (the cursor stays at (2, 1))
keys Left Left space Right Escape        # picked up again and put back by Escape
drag 1 4 2 4                             # the industry block one column right, by the mouse
keys Up Right space Down space           # the cursor comes back and moves the food at (3, 2)
xdotool mousemove "$(cx 0)" "$(cy 0)"; sleep 0.5
keys Escape Up Up Return                 # the settings panel's Exit
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$game" 2>/dev/null; then
  echo "window-record: the game did not quit through the settings panel's Exit" >&2
  exit 1
fi
wait "$game"
game=
EPOCHS_DATA_DIR=$replay_data SDL_AUDIODRIVER=dummy build/epochs --headless --script "$out/recording.json" \
  --out "$out" --dump-on-quit "$out/replay-final.json" >/dev/null
frames=$(grep -c '"do":"frame"' "$out/recording.json")
echo "recorded frames: $frames"
if cmp -s "$out/window-final.json" "$out/replay-final.json"; then
  echo "final dumps: equal"
else
  echo "final dumps: differ" >&2
  diff "$out/window-final.json" "$out/replay-final.json" | head -40 >&2
  exit 1
fi
