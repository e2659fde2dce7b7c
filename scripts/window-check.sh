#!/usr/bin/env bash
# Checks the game's real window on a virtual 1920 x 1080 X screen with a window manager: --scale 2 opens at
# 1280 x 960, a 1900 x 1000 window shows the 2x picture centred, Alt+Enter fills the screen with the 2x
# picture between black bars, F12 writes the same pixels as the runner's --screenshot of that frame, and the
# window is remembered in settings.txt. Leaves its screenshots in a folder (default build/window-check).
# Usage: scripts/window-check.sh [SHOTS_DIR]   (needs Xvfb, xdotool, ImageMagick and openbox)
set -euo pipefail
cd "$(dirname "$0")/.."
shots="$(realpath -m "${1:-build/window-check}")"
game="$(realpath build/kaede)"
for tool in Xvfb xdotool xwininfo import compare openbox; do
  command -v "$tool" >/dev/null || { echo "window-check: $tool is missing" >&2; exit 2; }
done
rm -rf "$shots"
mkdir -p "$shots"
work="$(mktemp -d)"
cp -a build/game/. "$work/"
rm -rf "$work/screenshots" "$work/settings.txt"

export DISPLAY=":$((140 + RANDOM % 100))"
Xvfb "$DISPLAY" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
pids=("$xvfb")
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
openbox >/dev/null 2>&1 &
pids+=("$!")
sleep 1

failures=0
check() {  # check WHAT EXPECTED ACTUAL
  if [[ "$2" == "$3" ]]; then echo "ok   $1: $3"; else echo "FAIL $1: expected $2, got $3"; failures=$((failures + 1)); fi
}
window_size() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
# Where the game's picture lies on the screen: its size and top-left corner (everything else is black).
picture_at() { convert "$1" -fuzz 1% -trim -format '%wx%h%O' info:; }

(cd "$work" && exec "$game" --scale 2 >"$shots/game.log" 2>&1) &
pids+=("$!")
sleep 3
win="$(xdotool search --classname kaede | tail -1)"
check "--scale 2 window" 1280x960 "$(window_size "$win")"

xdotool windowsize "$win" 1900 1000
sleep 1
x0=$(xwininfo -id "$win" | awk '/Absolute upper-left X:/ {print $4}')
y0=$(xwininfo -id "$win" | awk '/Absolute upper-left Y:/ {print $4}')
import -window root "$shots/resized-1900x1000.png"
check "resized window" 1900x1000 "$(window_size "$win")"
check "2x picture centred in it" "1280x960+$((x0 + 310))+$((y0 + 20))" "$(picture_at "$shots/resized-1900x1000.png")"

xdotool windowactivate --sync "$win"
xdotool key alt+Return
sleep 1.5
import -window root "$shots/fullscreen.png"
check "Alt+Enter fullscreen window" 1920x1080 "$(window_size "$win")"
check "2x picture letterboxed" "1280x960+320+60" "$(picture_at "$shots/fullscreen.png")"

xdotool key F12
sleep 1
xdotool key Escape
sleep 1
shot="$(ls "$work"/screenshots/*.png 2>/dev/null | head -1)"
if [[ -z "$shot" ]]; then
  check "F12 screenshot written" yes no
else
  cp "$shot" "$shots/f12.png"
  frame="$(basename "$shot" .png)"
  frame="${frame##*-f}"
  (cd "$work" && "$game" --headless --workdir . --frames "$frame" --screenshot "$frame:$shots/runner.png")
  check "F12 picture against the runner's frame $frame (pixels differing)" 0 \
    "$(compare -metric AE "$shots/f12.png" "$shots/runner.png" /dev/null 2>&1 || true)"
fi
check "settings remembered" "window_width=1900 window_height=1000 fullscreen=1" \
  "$(grep -E '^(window_width|window_height|fullscreen)=' "$work/settings.txt" | tr '\n' ' ' | sed 's/ $//')"

echo "screenshots in $shots"
[[ $failures -eq 0 ]]
