#!/usr/bin/env bash
# Lays out every C++ file of the project in the house layout (.clang-format).
# With --check nothing is changed: the files that differ are named and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang-format-14
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  clang-format-14 --dry-run --Werror "${files[@]}"
else
  clang-format-14 -i "${files[@]}"
fi
