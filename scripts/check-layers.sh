#!/usr/bin/env bash
# Fails on any include in src/ that runs against the layer order of src/layers.txt, naming the file and line; also on
# a game file that includes one of the kit's private headers (platform/internal/) or SDL itself.
# Usage: scripts/check-layers.sh [ROOT]   (ROOT holds src/; the repository by default)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
declare -A rank
layer=0
while read -r line; do
  line="${line%%#*}"
  [ -n "${line// /}" ] || continue
  layer=$((layer + 1))
  for folder in $line; do rank[$folder]=$layer; done
done <"$root/src/layers.txt"

faults=0
fault() {
  echo "$1" >&2
  faults=$((faults + 1))
}
include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]*)[>"]'
while IFS= read -r -d '' file; do
  relative="${file#"$root"/src/}"
  from="${relative%%/*}"
  if [ -z "${rank[$from]:-}" ]; then
    fault "$file: the folder $from is in no layer of src/layers.txt"
    continue
  fi
  number=0
  while IFS= read -r text || [ -n "$text" ]; do
    number=$((number + 1))
    [[ "$text" =~ $include_pattern ]] || continue
    kind="${BASH_REMATCH[1]}"
    path="${BASH_REMATCH[2]}"
    if [ "$kind" = "<" ]; then
      if [ "$from" != platform ] && [[ "$path" == SDL* ]]; then
        fault "$file:$number: <$path>: only the kit (src/platform/) includes SDL"
      fi
      continue
    fi
    [[ "$path" == */* ]] || continue
    to="${path%%/*}"
    if [ -z "${rank[$to]:-}" ]; then
      fault "$file:$number: \"$path\": the folder $to is in no layer of src/layers.txt"
    elif [ "$to" = "$from" ]; then
      :
    elif [ "${rank[$to]}" -ge "${rank[$from]}" ]; then
      fault "$file:$number: \"$path\": $from may include only folders below it ($to is not)"
    elif [ "$to" = platform ] && [[ "$path" == platform/internal/* ]]; then
      fault "$file:$number: \"$path\" is private to the kit; include the public header of its area"
    fi
  done <"$file"
done < <(find "$root/src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$faults" -gt 0 ]; then
  echo "check-layers: $faults include(s) against the layers of src/layers.txt" >&2
  exit 1
fi
echo "check-layers: every include in src/ runs down the layers"
