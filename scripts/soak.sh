#!/usr/bin/env bash
# The soak: the whole game under ASan + UBSan on seeded random input (Escape never pressed) and hostile
# stage files, in a fresh copy of the game folder. Needs build-fuzz (scripts/fuzz.sh builds it).
#   scripts/soak.sh [FRAMES] [SEED]     default 1,000,000 frames, seed 1
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-1000000}
seed=${2:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a build/game/. "$work"/
rm -f "$work"/save/*
# A small quarantine keeps ASan's own memory from growing through the run, so the game's shows.
export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=32 LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
start=$(date +%s)
nice -n 10 build-fuzz/kaede_soak --frames "$frames" --seed "$seed" --workdir "$work"
echo "soak: $frames frames in $(( $(date +%s) - start )) s"
