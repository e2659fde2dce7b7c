#!/usr/bin/env bash
# The layer check's own test: the tree as it is passes, and each include planted against the layers below fails,
# naming the file and line it stands on.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
check="$here/scripts/check-layers.sh"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

"$check" "$here" >/dev/null || { echo "FAIL: the tree itself breaks its layers"; exit 1; }

failures=0
# file to plant in | line planted | passes?
cases=(
  "stages/StageFiles.h|#include \"app/MainLoop.h\"|no"
  "share/StageCode.cpp|#include \"menu/Title.h\"|no"
  "play/Rules.cpp|#include \"play/Motion.h\"|yes"
  "editor/Editor.cpp|#include \"replay/Watch.h\"|yes"
  "menu/Title.cpp|#include \"platform/internal/KitCore.h\"|no"
  "platform/video/Window.cpp|#include \"platform/internal/KitCore.h\"|yes"
  "play/Render.cpp|#include <SDL_render.h>|no"
  "state/GameState.h|#include \"platform/files/Files.h\"|no"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file line passes <<<"$entry"
  rm -rf "$scratch/src" && cp -r "$here/src" "$scratch/src"
  printf '%s\n' "$line" >>"$scratch/src/$file"
  planted="$(wc -l <"$scratch/src/$file")"
  if "$check" "$scratch" >"$scratch/out" 2>&1; then
    result=yes
  else
    result=no
  fi
  if [ "$result" != "$passes" ]; then
    echo "FAIL: $line in $file: expected passes=$passes"
    failures=$((failures + 1))
  elif [ "$passes" = no ] && ! grep -qF "src/$file:$planted:" "$scratch/out"; then
    echo "FAIL: $line in $file is not named as src/$file:$planted"
    cat "$scratch/out"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "the layer check passes the tree and refuses each planted include"
