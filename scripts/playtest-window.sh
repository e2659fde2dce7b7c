#!/usr/bin/env bash
# Plays the story from the title through stage 4 and into HARD stage 1 in a real game window on a virtual
# X screen, with key presses, and leaves the screenshots, a timeline and the recorded sound in a folder.
# Usage: scripts/playtest-window.sh [SHOTS_DIR]   (default build/playtest)
set -euo pipefail
cd "$(dirname "$0")/.."
shots="${1:-build/playtest}"
scripts/install-deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target kaede kaede_solver
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 800x600x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
rm -rf "$shots"
python3 tools/content/play_window.py --binary build/kaede --solver build/kaede_solver --game build/game \
  --display "$display" --shots "$shots"
