#!/usr/bin/env bash
# Plays a few moves in the real window under a private Xvfb, with real mouse
# events through the X server (xdotool), and takes screenshots after each:
# a move, a second move, a swap, and a press while the board is busy.
# Usage: scripts/window-play.sh [OUTDIR]   (needs xvfb, xdotool, imagemagick)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/window-play}
mkdir -p "$out"
data=$(mktemp -d)
display=:${EPOCHS_XDISPLAY:-87}
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game $xvfb 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1
export DISPLAY=$display
scripts/guides-read-prefs.sh "$data"
EPOCHS_DATA_DIR=$data SDL_AUDIODRIVER=dummy build/epochs --scene SampleScene --seed 1 &
game=$!
sleep 4
shot() { import -window root "$out/$1.png"; echo "wrote $out/$1.png"; }
# Cell centres of the 5 x 5 board in a 1920 x 1080 window: column i, row j from the bottom.
cx() { echo $((699 + 130 * $1)); }
cy() { echo $((169 + 130 * (4 - $1))); }
drag() {  # from column,row to column,row, with the mouse held in between
  xdotool mousemove "$(cx "$1")" "$(cy "$2")"; sleep 0.2
  xdotool mousedown 1; sleep 0.2
  xdotool mousemove "$(( ($(cx "$1") + $(cx "$3")) / 2 ))" "$(( ($(cy "$2") + $(cy "$4")) / 2 ))"; sleep 0.1
  xdotool mousemove "$(cx "$3")" "$(cy "$4")"; sleep 0.2
  [ "${5:-}" = "shot" ] && shot "$6"
  xdotool mouseup 1
}
shot 0-start
drag 0 2 1 2 shot 1-dragging
sleep 1.5; shot 2-after-move
drag 1 4 1 3
sleep 1.5; shot 3-after-second-move
drag 1 3 1 2
sleep 0.15; shot 4-swap-sliding
# A press while blocks still slide or appear must not pick anything up.
drag 1 2 2 2 shot 5-busy-press
sleep 2; shot 6-settled
xdotool mousemove 1800 900; sleep 0.5; shot 7-pointer-away
