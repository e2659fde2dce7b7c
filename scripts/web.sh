#!/usr/bin/env bash
# Builds the browser version into build-web/ (index.html, index.js, index.wasm, index.data) from a clean
# clone with Debian's packages only: the libraries from Debian's sources (cached outside the tree), the
# game's data made by a native build, the Japanese font cut down to the game's characters.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/install-deps.sh emscripten dpkg-dev python3-fonttools fonts-ipafont-gothic fonts-dejavu-extra terser brotli

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
prefix="$(scripts/web-deps.sh)" || { echo "scripts/web-deps.sh could not make the web libraries" >&2; exit 1; }

# The pictures, sounds, stages and script are made by the native build's data targets.
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target game_data kaede_content kaede_translations

data=build-web/data
rm -rf "$data"
mkdir -p "$data/font"
for folder in image sound stage dat locale; do cp -r "build/game/$folder" "$data/"; done
rm -f "$data"/stage/edit*.dat
# Debian's own python3 carries fontTools. The Japanese face keeps every character of the game's sources and
# story; the narrow Latin face for English every character of the English texts and story.
/usr/bin/python3 tools/web/subset_font.py /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf "$data/font/gothic.ttf" \
  src tools/content
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$data/font/LICENSE-IPA-Font.txt"
/usr/bin/python3 tools/web/subset_font.py /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf \
  "$data/font/latin.ttf" src po tools/content/story-en.txt
cp /usr/share/doc/fonts-dejavu-extra/copyright "$data/font/LICENSE-DejaVu.txt"

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DKAEDE_WEB_PREFIX="$prefix" \
  -DKAEDE_WEB_DATA="$PWD/$data" >/dev/null
cmake --build build-web -j"$(nproc)"
echo "built build-web/index.html; serve it with: python3 -m http.server -d build-web 8000 --bind 127.0.0.1"
