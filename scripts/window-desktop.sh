#!/usr/bin/env bash
# The game's window as the desktop sees it, in a real window under a private
# Xvfb with a window manager: its class is the desktop id (so docks find the
# desktop entry), it carries an icon, and started by a launcher with a
# DESKTOP_STARTUP_ID it sends the message that ends the startup sequence.
# Usage: scripts/window-desktop.sh [OUTDIR]
#   EPOCHS_GAME: the game (default build/epochs); the watcher startupwatch is
#   looked for beside it. Needs xvfb, openbox, xdotool, x11-utils.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-out/window-desktop}
game_bin=${EPOCHS_GAME:-build/epochs}
watch_bin=$(dirname "$game_bin")/startupwatch
app_id=io.github.epochsgame.Epochs
startup_id="epochs-check-$$_TIME0"
mkdir -p "$out"
failures=0
check() {  # WHAT CONDITION...: runs the condition, counts a failure
  local what=$1; shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A free display number of the server's own choosing, so runs side by side do not meet.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display") SDL_AUDIODRIVER=dummy
export EPOCHS_DATA_DIR="$work/data" EPOCHS_CACHE_DIR="$work/cache"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

"$watch_bin" 20 > "$work/startup.txt" 2>&1 &
watcher=$!
pids+=($watcher)
for _ in $(seq 50); do grep -q ready "$work/startup.txt" 2>/dev/null && break; sleep 0.1; done

DESKTOP_STARTUP_ID=$startup_id "$game_bin" --scene Menu --size 960x540 > "$out/game.log" 2>&1 &
game=$!
pids+=($game)
win=
for _ in $(seq 100); do
  win=$(xdotool search --pid "$game" --name Epochs 2>/dev/null | head -1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
check "the window opens" test -n "$win"
if [ -n "$win" ]; then
  xprop -id "$win" WM_CLASS _NET_STARTUP_ID > "$out/xprop.txt" 2>&1 || true
  xprop -id "$win" _NET_WM_ICON | head -3 >> "$out/xprop.txt" || true
  # The window with the icon in its title bar.
  sleep 1
  import -window root "$out/window.png" 2>/dev/null || true
  cat "$out/xprop.txt"
  check "WM_CLASS is the desktop id" grep -q "WM_CLASS(STRING) = \"$app_id\", \"$app_id\"" "$out/xprop.txt"
  check "the window has a 48 x 48 icon" grep -q "Icon (48 x 48)" "$out/xprop.txt"
  check "the window names its launch" grep -q "_NET_STARTUP_ID(UTF8_STRING) = \"$startup_id\"" "$out/xprop.txt"
fi
wait "$watcher" || true
cp "$work/startup.txt" "$out/startup.txt"
cat "$out/startup.txt"
check "the startup sequence is removed" grep -qx "remove: ID=$startup_id" "$work/startup.txt"
echo "checks failed: $failures"
[ "$failures" -eq 0 ]
