#!/usr/bin/env bash
# Builds the browser version and tests it in headless Chromium (Debian's chromium) on 127.0.0.1.
# Screenshots of the title, a conversation and stage 1 are left in build-web/test-shots, with Lighthouse's reports.
# Then the page's stage solver is checked against the native one on every story stage.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh
# Each tool the test needs, and the Debian package that brings it when it is absent.
missing=()
for tool in chromium:chromium node:nodejs npm:npm compare:imagemagick; do
  command -v "${tool%%:*}" >/dev/null || missing+=("${tool#*:}")
done
[ ${#missing[@]} -eq 0 ] || scripts/install-deps.sh "${missing[@]}"
(cd tests/web && npm ci --no-audit --no-fund --silent)
cmake --build build -j"$(nproc)" --target kaede kaede_solver
node tests/web/browser_test.mjs build-web build/kaede build/game build-web/test-shots "$@"
# The page's solver and the native one agree on every story stage (skipped when measuring).
[[ " $* " == *" --bench "* ]] || node tests/web/solver_test.mjs build-web build/kaede_solver build/game
