#!/usr/bin/env bash
# The verifier's pace on every stored solution: each is recorded as a replay (--record), then checked with
# --verify-replay, which reports frames per second after its boot frame. Its reference, the same replay with
# no checks, is kaede_frame_bench's "replay ... logic only" line, run beside it (see BENCHMARKS.md).
#   bench/verify-replays.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$build/game/." "$work/game"
printf '%-22s %7s %14s\n' solution frames 'frames/s (best of '"$rounds"')'
worst=""
for solution in tools/content/solutions/*.txt; do
  name=$(basename "$solution" .txt)
  stage=$((10#${name:5:2}))
  difficulty=1
  [[ $name == *hard ]] && difficulty=2
  frames=$(awk '!/^#/ && NF {s += $1} END {print s + 2}' "$solution")
  "$build/kaede" --headless --no-draw --workdir "$work/game" --stage "$stage" --difficulty "$difficulty" \
    --input "$solution" --frames "$frames" --record "$work/$name.txt" >/dev/null
  best=0
  for _ in $(seq "$rounds"); do
    pace=$("$build/kaede" --verify-replay "$work/$name.txt" | sed -n 's/.*checked at \([0-9]*\) frames\/s.*/\1/p')
    [ "$pace" -gt "$best" ] && best=$pace
  done
  printf '%-22s %7d %14d\n' "$name" "$frames" "$best"
  if [ -z "$worst" ] || [ "$best" -lt "${worst##* }" ]; then worst="$name $best"; fi
done
echo "slowest: $worst frames/s"
