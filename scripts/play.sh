#!/usr/bin/env bash
# Installs what is missing, builds the game and its data (not the tests), and starts it.
# Saves and self-made stages go to the player's folder: $XDG_DATA_HOME/kaede-fuwaring, else
# ~/.local/share/kaede-fuwaring.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The build as scripts/test.sh configured it, or optimised with debug information (the default) in a new tree.
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target kaede game_data kaede_content
exec build/kaede "$@"
