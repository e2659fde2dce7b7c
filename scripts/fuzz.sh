#!/usr/bin/env bash
# Builds the fuzz targets and the soak (clang, libFuzzer, ASan + UBSan) in build-fuzz and runs every
# target for a bounded time on a corpus seeded from the game's own files, as many targets at once as there are cores.
#   scripts/fuzz.sh [SECONDS] [TARGET ...]   each target SECONDS (default 600); corpora are kept
#   scripts/fuzz.sh --ci                     every target 10 s, then a 100,000-frame soak and 20 s of kept tries
# A finding is left as build-fuzz/findings/TARGET-crash-* and the script exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
ci=0
seconds=600
if [ "${1:-}" = "--ci" ]; then
  ci=1
  seconds=10
  shift
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(StageRecord Progress KeyConfig Script InputScript World Replay StageCode)

scripts/install-deps.sh
source scripts/ccache.sh
# The targets boot from the normal build's game data.
if [ ! -f build/game-images.stamp ] || [ ! -f build/game-sounds.stamp ]; then
  cmake -S . -B build >/dev/null
  cmake --build build -j"$(nproc)" --target game_data
fi
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DKAEDE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DKAEDE_FUZZ_DATA="$root/build/game" >/dev/null
cmake --build build-fuzz -j"$(nproc)"

# Seeds: our stage files, the key configuration and progress a first start writes, the script, the
# stored stage solutions as input scripts, and whole tries built from them.
seeds=build-fuzz/seeds
rm -rf "$seeds" && mkdir -p "$seeds"/{StageRecord,Progress,KeyConfig,Script,InputScript,World,Replay,StageCode}
first=$(mktemp -d)
cp -a build/game/. "$first"/
rm -f "$first"/save/*
build-fuzz/kaede --headless --workdir "$first" --frames 2 >/dev/null
cp build/game/stage/*.dat "$seeds/StageRecord/"
cp "$first/save/save.dat" "$seeds/Progress/"
cp "$first/save/keyconfig.dat" "$seeds/KeyConfig/"
cp build/game/dat/csv/kaiwa.csv "$seeds/Script/"
cp tools/content/solutions/*.txt "$seeds/InputScript/"
# Replays: a whole run and the try it kept, from stage 1's solution.
build-fuzz/kaede --headless --no-draw --workdir "$first" --stage 1 --input tools/content/solutions/stage01-normal.txt \
  --frames 568 --record "$seeds/Replay/run.txt" >/dev/null
cp "$first"/replays/*.txt "$seeds/Replay/"
# Stage codes: the story screens as edit slots, and stage 1's screen with its maker's clear, played from the
# editor (Right twice to slot 3, decide, Right to play, decide) with the stored try's inputs.
for n in 1 2 8 15; do cp build/game/stage/stage$n.dat "$first/stage/edit$n.dat"; done
cp build/game/stage/stage1.dat "$first/stage/edit3.dat"
{
  printf '2\n1 RIGHT\n1\n1 RIGHT\n1\n1 C\n1\n1 RIGHT\n1\n1 C\n'
  grep -v '^#' "$first/replays/stage01-normal-best.txt" | awk 'NR == 1 { $1 = $1 - 1 } { print }'
} >"$first/maker.txt"
build-fuzz/kaede --headless --no-draw --workdir "$first" --editor --input "$first/maker.txt" --frames 430 >/dev/null
for n in 1 2 3 8 15; do build-fuzz/kaede --headless --workdir "$first" --stage-code $n >"$seeds/StageCode/edit$n"; done
rm -rf "$first"
python3 - "$seeds/World" build/game/stage build/game/dat/csv/kaiwa.csv <<'PY'
import os, random, sys
out, stages, script = sys.argv[1], sys.argv[2], sys.argv[3]
talk = open(script, 'rb').read()[:4096]
rng = random.Random(1)
for n in range(1, 16):
    stage = open(os.path.join(stages, 'stage%d.dat' % n), 'rb').read()
    # Rise held with a steer now and then: bit 4 is decide/rise, bits 0 and 1 left and right.
    buttons = bytearray()
    for frame in range(300):
        word = 0x10 if frame % 40 < 25 else 0
        word |= rng.choice([0, 0, 1, 2])
        buttons += bytes([word & 0xFF, word >> 8])
    choice = 0x80 | n | (0x40 if n % 2 else 0)
    open(os.path.join(out, 'try%02d' % n), 'wb').write(bytes([choice]) + buttons + stage + talk)
PY

mkdir -p build-fuzz/findings
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 LSAN_OPTIONS=suppressions=$root/fuzz/lsan.supp
# One target for its time; it prints its lines at once when it ends, and fails when it found a fault.
fuzz_one() {
  local t=$1
  # Absolute paths: the targets work in a scratch folder of their own.
  local corpus=$root/build-fuzz/corpus/$t log=build-fuzz/fuzz-$t.log said
  mkdir -p "$corpus"
  # A finding is whatever leaves a reproducer behind (crash, sanitizer report, leak, timeout, memory).
  nice -n 10 build-fuzz/fuzz_"$t" "$corpus" "$root/$seeds/$t" -max_total_time="$seconds" -max_len=16384 \
    -rss_limit_mb=3072 -timeout=60 -print_final_stats=1 -artifact_prefix="$root/build-fuzz/findings/$t-" \
    >"$log" 2>&1 || true
  said="fuzz_$t: ${seconds} s $(grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$log" | tr '\n' ' ')"
  said+="corpus $(ls "$corpus" | wc -l) files"
  if grep -qE "Test unit written to .*(crash|leak|timeout|oom)-" "$log"; then
    printf '%s\nfuzz_%s found a fault:\n%s\n' "$said" "$t" "$(grep -E "ERROR|runtime error|SUMMARY|Test unit written" "$log" | head -20)"
    return 1
  fi
  echo "$said"
}
# Each target is one process on one core: as many run at once as there are cores.
status=0
running=0
for t in "${targets[@]}"; do
  fuzz_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
[ "$status" -eq 0 ] || exit "$status"
if [ "$ci" -eq 1 ]; then
  scripts/soak.sh 100000
fi
# Every try the game keeps replays: random sequences of tries (misses, give-ups, checkpoints, clears, test plays,
# focus losses), each kept replay verified, for as long as each target ran (20 s in CI). A failure names its seed.
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target kaede kaede_tests
kept=$([ "$ci" -eq 1 ] && echo 20 || echo "$seconds")
echo "kept tries: ${kept} s"
KAEDE_SOAK_SECONDS=$kept build/tests/kaede_tests --gtest_filter='KeptTries.*' --gtest_brief=1
