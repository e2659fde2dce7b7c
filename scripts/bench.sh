#!/usr/bin/env bash
# Builds the game and its benchmarks, then prints every performance figure beside its reference:
# CPU per frame against the drawing floor, logic alone, start-up and memory against an empty SDL program,
# replay speed, and the real window's CPU against a program that only presents.
# Usage: scripts/bench.sh [ROUNDS] (more rounds, steadier figures).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-20}"
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target kaede kaede_frame_bench kaede_empty_window kaede_present_reference
solutions="$PWD/tools/content/solutions"
echo "== CPU per frame (headless software drawing) =="
(cd build/game && ../kaede_frame_bench "$solutions" "$rounds")
echo "== Start-up and memory =="
python3 bench/startup.py build 9
echo "== The window: CPU per second against presenting alone, and the stage start's longest frame =="
python3 bench/window_cpu.py build 3
