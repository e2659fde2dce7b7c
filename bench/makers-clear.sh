#!/usr/bin/env bash
# The maker's clear riding in a stage code, checked by --open and by a paste in the editor. Codes from
# kaede_idle_clear_code (a stage of pacing walkers and a "clear" that only waits, so checking plays every frame its
# header names): the longest a replay may be (2,160,000 frames, 64 walkers, 3,003 characters) and the longest clear
# that is played (108,000 frames, with 64 and with 200 walkers).
#   bench/makers-clear.sh [BUILD_DIR] [GAME_PROGRAM]
# GAME_PROGRAM (default BUILD_DIR/kaede) may be another build's game, to compare; the codes come from BUILD_DIR.
# Prints, for --open, the wall time of five runs (boot frame included) and what the runner said; for each paste
# (Ctrl+V into an empty slot of the editor, drawn headless), the main thread's CPU of the paste frame and of the frames
# that checked (median, 99th percentile, largest), how many frames the check took, and whether every frame of the run
# is in its trace.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game=${2:-$build/kaede}
work=$(mktemp -d)
trace=$work/trace.jsonl
trap 'rm -rf "$work"' EXIT
cp -a "$build/game/." "$work/game"
"$build/kaede_idle_clear_code" 2160000 64 435 >"$work/longest.kfstage"
"$build/kaede_idle_clear_code" 108000 64 >"$work/played64.kfstage"
"$build/kaede_idle_clear_code" 108000 200 >"$work/played200.kfstage"

for code in longest played64 played200; do
  printf '%s (%d characters), --open:' "$code" "$(tr -d '\n' <"$work/$code.kfstage" | wc -c)"
  for run in 1 2 3 4 5; do
    start=$(date +%s.%N)
    said=$("$game" --headless --no-draw --workdir "$work/game" --open "$work/$code.kfstage" --frames 1 | head -1)
    printf ' %.2f' "$(echo "$(date +%s.%N) - $start" | bc)"
  done
  printf ' s\n  %s\n' "$said"
done

# Two pastes into empty slots 1 and 2, each left to end and its panel closed: the first check makes the game states it
# keeps aside, the second finds them made.
paste=$work/paste.txt
{
  printf '2\n60\n1 LCTRL\n1 LCTRL V\n1200\n1 C\n1\n'  # slot 1; decide closes the result
  printf '1 RIGHT\n60\n1 LCTRL\n1 LCTRL V\n1200\n'   # slot 2
} >"$paste"
frames=$(awk '{s += $1} END {print s}' "$paste")
if ! "$game" --help | grep -q -- --clipboard; then
  echo "(no pastes: this game has no --clipboard)"
  exit 0
fi
for code in longest played64 played200; do
  rm -f "$work/game/stage/edit"*.dat
  "$game" --headless --workdir "$work/game" --editor --clipboard "$work/$code.kfstage" --input "$paste" \
    --frames "$frames" --trace "$trace" --frame-cpu "$work/cpu.txt" >/dev/null
  python3 - "$code" "$trace" "$work/cpu.txt" "$frames" <<'PY'
import json, statistics, sys
code, trace, cpu_file, frames = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
cpu = {int(f): int(us) / 1000 for f, us in (line.split() for line in open(cpu_file))}
lines = [json.loads(line) for line in open(trace)]
stepped = [line['frame'] for line in lines] == list(range(1, frames + 1))
checking = [line['frame'] for line in lines if line['editor'].get('checkingClear')]
pastes = [f for f in (64, 1329) if f in cpu]
print('%s, pasted: every frame in the trace: %s; slot screen alone: median %.3f ms' %
      (code, stepped, statistics.median(cpu[f] for f in range(3, 63))))
for paste in pastes:
    # The trace says checking after the paste frame and each slice but the last, which ends the check.
    run = [f for f in checking if paste <= f < paste + 1200]
    line = '  paste at frame %d: %.2f ms' % (paste, cpu[paste])
    if run:
        slices = sorted(cpu[f] for f in run[1:] + [run[-1] + 1])
        line += ', then %d frames checking: median %.2f, p99 %.2f, largest %.2f ms' % (
            len(slices), statistics.median(slices), slices[max(0, int(len(slices) * 0.99) - 1)], slices[-1])
    print(line)
PY
done
