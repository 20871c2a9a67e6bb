#!/usr/bin/env bash
# The window's size and mode in a real window under a private Xvfb with a
# window manager, on a 2560 x 1440 screen and on a 1366 x 768 one: the first
# start's size (capped at 1920 x 1080), F11 and the settings panel's mode
# button to full screen and back, a size preset, and a restart that keeps the
# size and the mode. The window's geometry is read from the X server.
# Usage: scripts/window-display.sh [OUTDIR]   (needs xvfb, openbox, xdotool, x11-utils, imagemagick)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/window-display}
mkdir -p "$out"
failures=0
display=:${EPOCHS_XDISPLAY:-88}
export DISPLAY=$display SDL_AUDIODRIVER=dummy

geometry() {  # "WIDTHxHEIGHT+X+Y" of the game's window
  xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print w "x" h "+" x "+" y}'
}
size() { geometry | cut -d+ -f1; }
expect() {  # WHAT WANT: checks the window's size
  local got
  got=$(size)
  if [ "$got" = "$2" ]; then echo "ok   $1: $got"; else echo "FAIL $1: $got, wanted $2"; failures=$((failures + 1)); fi
}
mode() {  # "full" when the window manager holds the window full screen, else "window"
  xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN && echo full || echo window
}
expect_mode() {
  local got
  got=$(mode)
  if [ "$got" = "$2" ]; then echo "ok   $1: $got"; else echo "FAIL $1: $got, wanted $2"; failures=$((failures + 1)); fi
}
start() {
  build/epochs --scene Menu > "$out/game.log" 2>&1 &
  game=$!
  for _ in $(seq 50); do
    win=$(xdotool search --pid "$game" --name Epochs 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.2
  done
  sleep 2
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
}
key() { xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true; xdotool key --window "$win" "$1"; sleep 1.5; }
click() {  # at a point of the 1920 x 1080 layout (from the top left), scaled to the window
  local w h
  w=$(size | cut -dx -f1); h=$(size | cut -dx -f2)
  xdotool mousemove --window "$win" $(( $1 * w / 1920 )) $(( $2 * h / 1080 )); sleep 0.3
  xdotool click 1; sleep 1.5
}
shot() { import -window root "$out/$1.png"; }
# The settings panel's buttons in the layout.
full=(960 665); sizeUp=(1210 550); exitButton=(1270 830)

for screen in 2560x1440 1366x768; do
  echo "== screen $screen"
  Xvfb "$display" -screen 0 "${screen}x24" >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  export EPOCHS_DATA_DIR=$(mktemp -d)
  capped=$([ "$screen" = 2560x1440 ] && echo 1920x1080 || echo 1366x768)

  start
  expect "first start" "$capped"
  expect_mode "first start" window
  shot "$screen-1-first"
  key F11
  expect "F11 to full screen" "$screen"
  expect_mode "F11 to full screen" full
  key F11
  expect "F11 back to a window" "$capped"
  expect_mode "F11 back to a window" window
  key Escape
  click "${full[@]}"
  expect "mode button to full screen" "$screen"
  expect_mode "mode button to full screen" full
  shot "$screen-2-full-screen"
  click "${full[@]}"
  expect "mode button back to a window" "$capped"
  expect_mode "mode button back to a window" window
  click "${sizeUp[@]}"
  expect "size preset after the native entry" 1280x720
  shot "$screen-3-preset"
  click "${exitButton[@]}"
  wait "$game" && echo "ok   Exit: status 0" || { echo "FAIL Exit: status $?"; failures=$((failures + 1)); }

  start
  expect "restart keeps the size" 1280x720
  expect_mode "restart keeps the size" window
  key F11
  expect "F11 once more" "$screen"
  kill "$game"; wait "$game" || true
  start
  expect "restart keeps full screen" "$screen"
  expect_mode "restart keeps full screen" full
  kill "$game"; wait "$game" || true
  rm -rf "$EPOCHS_DATA_DIR"
  kill "$wm" "$xvfb"; wait "$wm" "$xvfb" 2>/dev/null || true
  sleep 1
done
echo "checks failed: $failures"
[ "$failures" -eq 0 ]
