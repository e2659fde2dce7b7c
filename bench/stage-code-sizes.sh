#!/usr/bin/env bash
# Stage code sizes: the code --stage-code gives for every screen of the story stages 1-15 put in an edit slot,
# and the same with a clear riding along: each of the 30 stored solutions' tries (one per stage and
# difficulty), kept as the maker's clear of its stage's first screen. A multi-screen try is no clear of one
# screen, but its input and check lines are what a clear of that length carries. Prints each size, then the
# median and the largest of both.
#   bench/stage-code-sizes.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/play-solution.sh
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$build/game/." "$work/game"
rm -f "$work/game/stage/edit"*.dat
summary() { sort -n | awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                                          printf "%s: %d codes, median %s, largest %d characters\n", ENVIRON["label"], NR, m, v[NR]}'; }
# Records 1-35 are the screens of stages 1-15 (stage 0 and 36-39 belong to no story stage).
for n in $(seq 1 35); do
  cp "$work/game/stage/stage$n.dat" "$work/game/stage/edit1.dat"
  "$build/kaede" --headless --workdir "$work/game" --stage-code 1 | tr -d '\n' | wc -c
done >"$work/plain"
# The first screen's record of each stage 1-15.
first=(0 1 2 3 4 5 7 9 11 14 17 20 23 26 29 32)
for solution in tools/content/solutions/*.txt; do
  rm -rf "$work/game/replays"
  play_solution "$build" "$work/game" "$solution"
  stage=$((10#${name:5:2}))
  record=$work/game/stage/stage${first[$stage]}.dat
  cp "$record" "$work/game/stage/edit1.dat"
  python3 - "$work/game/replays/$name-best.txt" "$record" "$work/game/replays" <<'PY'
import hashlib, sys
replay, record, folder = open(sys.argv[1]).read(), open(sys.argv[2], 'rb').read(), sys.argv[3]
digest = hashlib.sha256(record).hexdigest()
lines = []
for line in replay.splitlines():
    if line.startswith('# stage: '): line = '# stage: edit'
    if line.startswith('# stage-sha256: '): line = '# stage-sha256: ' + digest
    lines.append(line)
    if line.startswith('# outcome: '):
        lines += ['# cells: ' + record[i:i + 64].hex() for i in range(0, len(record), 64)]
open('%s/edit-clear-%s.txt' % (folder, digest[:16]), 'w').write('\n'.join(lines) + '\n')
PY
  code=$("$build/kaede" --headless --workdir "$work/game" --stage-code 1)
  [ "$(tr -cd . <<<"$code" | wc -c)" -eq 3 ] || { echo "$name: the code carries no clear" >&2; exit 1; }
  printf '%s %d\n' "$name" "${#code}" >>"$work/named"
done
awk '{print $2}' "$work/named" >"$work/replays"
cat "$work/named"
export label="story screens, stage only"; summary <"$work/plain"
export label="the 30 tries riding along"; summary <"$work/replays"
