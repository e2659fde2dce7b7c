#!/usr/bin/env bash
# CI: a Release build of everything (game, tools, tests) as a packager would make it, then `cmake --install`
# into a temporary prefix, the installed files checked and the installed game started
# (scripts/test-installed.sh). The suite itself runs in scripts/test.sh; it is not run a third time here.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
dir=build-release
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
# The pictures and music do not depend on the build type: take them from the test build when it made them.
if [ -f build/game-images.stamp ] && [ -f build/game-sounds.stamp ]; then
  mkdir -p "$dir/game"
  cp -a build/game/image build/game/sound "$dir/game/"
  cp build/game-*.stamp "$dir/"
  touch "$dir"/game-*.stamp
fi
cmake --build "$dir" -j"$(nproc)"
scripts/test-installed.sh "$dir"
echo "Release build and install: ok"
