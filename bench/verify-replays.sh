#!/usr/bin/env bash
# The verifier's pace on every stored solution: each is recorded as a replay (--record), then checked with
# --verify-replay, which reports frames per second after its boot frame. Its reference, the same replay with
# no checks, is kaede_frame_bench's "replay ... logic only" line, run beside it (see BENCHMARKS.md).
#   bench/verify-replays.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/play-solution.sh
build=${1:-build}
rounds=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$build/game/." "$work/game"
printf '%-22s %7s %12s %7s %12s\n' solution frames 'run frames/s' frames 'try frames/s'
worst=""
# The best of the rounds of --verify-replay FILE's pace.
pace_of() {
  local best=0 pace
  for _ in $(seq "$rounds"); do
    pace=$("$build/kaede" --verify-replay "$1" | sed -n 's/.*checked at \([0-9]*\) frames\/s.*/\1/p')
    [ "$pace" -gt "$best" ] && best=$pace
  done
  echo "$best"
}
for solution in tools/content/solutions/*.txt; do
  play_solution "$build" "$work/game" "$solution" --record "$work/$(basename "$solution" .txt).txt"
  # The whole run from boot, and the try the game kept of it.
  run=$(pace_of "$work/$name.txt")
  try_file=$work/game/replays/$name-best.txt
  try_frames=$(sed -n 's/^# frames: //p' "$try_file")
  try=$(pace_of "$try_file")
  printf '%-22s %7d %12d %7d %12d\n' "$name" "$frames" "$run" "$try_frames" "$try"
  if [ -z "$worst" ] || [ "$try" -lt "${worst##* }" ]; then worst="$name $try"; fi
  rm -rf "$work/game/replays"
done
echo "slowest try replay: $worst frames/s"
