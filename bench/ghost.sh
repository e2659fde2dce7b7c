#!/usr/bin/env bash
# What the ghost costs: each frame's CPU on the main thread (--frame-cpu) of a drawn headless run of a stage's stored
# solution with the ghost off and racing the target's run, and the same with the best (the solution's own clear,
# kept by a first run). Prints the median frame of the whole run, the frames of the intro that make the ghost's path
# (their largest against 3 x the median), and the median frame of play with and without the ghost (its drawing).
# Usage: bench/ghost.sh BUILD_DIR [STAGE DIFFICULTY [ROUNDS]]
set -euo pipefail
build="$(cd "$1" && pwd)"
stage="${2:-15}"
difficulty="${3:-2}"
rounds="${4:-3}"
name="$(printf 'stage%02d-%s.txt' "$stage" "$([ "$difficulty" = 1 ] && echo normal || echo hard)")"
solution="$(cd "$(dirname "$0")/.." && pwd)/tools/content/solutions/$name"
frames=$(( $(grep -v '^#' "$solution" | awk '{s += $1} END {print s}') + 60 ))
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run() {  # ghost, round
  rm -rf "$work/game"
  cp -r "$build/game" "$work/game"
  rm -rf "$work/game/replays" "$work/game/save/save.dat"
  if [ "$1" = best ]; then
    "$build/kaede" --headless --no-draw --workdir "$work/game" --stage "$stage" --difficulty "$difficulty" \
      --input "$solution" --frames "$frames" >/dev/null
  fi
  "$build/kaede" --headless --workdir "$work/game" --stage "$stage" --difficulty "$difficulty" --input "$solution" \
    --frames "$frames" --ghost "$1" --frame-cpu "$work/cpu-$1-$2.txt" --trace "$work/trace-$1-$2.jsonl" >/dev/null
}
for round in $(seq "$rounds"); do
  for ghost in off target best; do run "$ghost" "$round"; done
done
python3 - "$work" "$rounds" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
for ghost in ("off", "target", "best"):
    for r in range(1, rounds + 1):
        cpu = {int(f): int(us) for f, us in (l.split() for l in open(f"{work}/cpu-{ghost}-{r}.txt"))}
        scenes = {json.loads(l)["frame"]: json.loads(l)["func_state"] for l in open(f"{work}/trace-{ghost}-{r}.jsonl")}
        # A frame runs the scene the frame before ended in.
        ran = {f: scenes.get(f - 1, 0) for f in cpu}
        median = statistics.median(cpu.values())
        # The frame that enters the intro (the try begins: the path is set up) and the intro's own frames (slices).
        enter = max(cpu[f] for f in cpu if scenes.get(f) == 90 and ran[f] != 90)
        intro = sorted(cpu[f] for f in cpu if ran[f] == 90)
        play = [cpu[f] for f in cpu if ran[f] == 100]
        print(f"{ghost:6} round {r}: median frame {median / 1000:.3f} ms (3 x: {3 * median / 1000:.3f}); "
              f"try's first frame {enter / 1000:.3f} ms; intro frames median {statistics.median(intro) / 1000:.3f}, "
              f"largest {intro[-1] / 1000:.3f} ms ({intro[-1] / median:.2f} x); play median "
              f"{statistics.median(play) / 1000:.3f} ms over {len(play)} frames")
PY
