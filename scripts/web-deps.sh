#!/usr/bin/env bash
# Builds the web build's libraries (SDL2, SDL2_mixer, SDL2_ttf with FreeType, SDL2_image) with emscripten from
# Debian's own source packages, into a cache outside the source tree keyed by their versions and this recipe's,
# and prints the prefix. A second run with the same versions only prints it. Only the parts the game uses are
# built: SDL's video, software renderer, events, input, pads, audio and timers without threads; MP3 sounds, and
# libmpg123 for the songs' streams; PNG writing for screenshots.
set -euo pipefail
cache_root="${KAEDE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kaede-web}"
packages=(libsdl2 freetype libsdl2-mixer libsdl2-ttf libsdl2-image)
# Raised whenever the options below change what goes into the libraries, so that a prefix built by another
# recipe is never taken for this one's.
recipe=2

# Source packages are not enabled on a fresh machine: add deb-src entries mirroring the deb entries already
# configured, so no host name is written here.
enable_sources() {
  local listed=/etc/apt/sources.list.d/kaede-deb-src.sources
  if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then return; fi
  local sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  local tmp
  tmp="$(mktemp)"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    [ "$f" = "$listed" ] && continue
    # Keep only the stanzas of Debian's own archive (signed by the Debian archive keyring).
    awk 'BEGIN{RS=""; ORS="\n\n"} /Types:[^\n]*deb/ && /debian-archive-keyring/ {gsub(/Types:[^\n]*/, "Types: deb-src"); print}' "$f" >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"${tmp}.list" || true
    if [ -s "${tmp}.list" ]; then $sudo_cmd install -m 644 "${tmp}.list" /etc/apt/sources.list.d/kaede-deb-src.list; fi
    rm -f "${tmp}.list"
  fi
  # apt reads its lists as an unprivileged user too, so they must be readable by all.
  if [ -s "$tmp" ]; then $sudo_cmd install -m 644 "$tmp" "$listed"; fi
  rm -f "$tmp"
  $sudo_cmd apt-get update -qq
}

# Every reader below reads its input to the end: under pipefail, a writer cut off early (SIGPIPE) would end
# the script without a word.
source_version() { apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ && v == "" {v = $2} END {print v}'; }

enable_sources
emcc_version="$(emcc --version 2>/dev/null | sed -n '1s/[^0-9]*\([0-9][0-9]*\.[0-9][0-9]*\.[0-9][0-9]*\).*/\1/p')"
key="emcc-${emcc_version}_recipe-${recipe}"
for p in "${packages[@]}"; do key="${key}_${p}-$(source_version "$p")"; done
key="$(printf '%s' "$key" | tr -c 'A-Za-z0-9._+-' '_')"
prefix="$cache_root/$key"
mkdir -p "$cache_root"
# One build at a time: a second run waits, then finds the libraries made.
exec 9>"$cache_root/lock"
flock 9
# Folders left by runs that were killed on the way.
rm -rf "$cache_root"/work-*
# zlib (the stage codes' deflate) is added to the prefix as a step of its own, marked with its version, so that
# a prefix made before it needs only zlib and FreeType again (FreeType then uses it instead of its own copy of
# zlib's inflate, whose names would clash with it), not every library.
zlib_mark="$prefix/.zlib-$(source_version zlib | tr -c 'A-Za-z0-9._+-' '_')-freetype"
# libmpg123 came later still, the same way: a prefix made before it only needs it added (or made again, when the
# options below change: the mark names them).
mpg123_mark="$prefix/.mpg123-$(source_version mpg123 | tr -c 'A-Za-z0-9._+-' '_')-layer3-only"
if [ -f "$prefix/.complete" ] && [ -f "$zlib_mark" ] && [ -f "$mpg123_mark" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache_root/work-$$"
if [ ! -f "$prefix/.complete" ]; then rm -rf "$prefix"; fi
mkdir -p "$prefix" "$work"
trap 'rm -rf "$work"' EXIT

# Debian's emscripten looks for its node modules (acorn) through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# Downloads and unpacks one source package (Debian's patches applied); prints its folder. A mirror may lack the
# newest version's source (a security update's), so every version apt knows is tried, newest first.
fetch() {
  local version
  if ! (cd "$work" && apt-get source -qq "$1" >/dev/null 2>&1); then
    for version in $(apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -urV); do
      (cd "$work" && apt-get source -qq "$1=$version" >/dev/null 2>&1) && break
    done
  fi
  # A mirror may also lack a signature the source lists beside its upstream tarball (mpg123's .asc), and then apt
  # leaves the files it did fetch unpacked. It checked each of those against the archive's signed index, so the
  # newest source whose files all arrived is unpacked without that signature.
  local dsc
  if ! find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | grep -q .; then
    for dsc in $(find "$work" -maxdepth 1 -name "$1_*.dsc" | sort -rV); do
      (cd "$work" && dpkg-source --no-check -x "$dsc" >/dev/null 2>&1) && break
    done
  fi
  find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-*" -print -quit | grep . ||
    { echo "apt-get source $1 failed" >&2; exit 1; }
}

# CMake builds each configure check (SDL makes some 160) as a little project of its own that reads emscripten's
# toolchain file again, which asks emcc for its two versions each time: half of a check's time. The versions
# are found once here and handed down to those little projects.
clang_version="$(emcc -v 2>&1 | sed -n 's/.*clang version \([0-9][0-9.]*\).*/\1/p' | head -1)"
known_versions=(-DCMAKE_C_COMPILER_VERSION="$clang_version" -DCMAKE_CXX_COMPILER_VERSION="$clang_version"
  -DEMSCRIPTEN_VERSION="$emcc_version"
  "-DCMAKE_TRY_COMPILE_PLATFORM_VARIABLES=CMAKE_C_COMPILER_VERSION;CMAKE_CXX_COMPILER_VERSION;EMSCRIPTEN_VERSION")
build() {
  local src="$1"
  [ -d "$src" ] || { echo "no source folder" >&2; exit 1; }
  shift
  emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    "${known_versions[@]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >"$src.configure.log" 2>&1 ||
    { tail -40 "$src.configure.log" >&2; exit 1; }
  cmake --build "$src/build-web" -j"$(nproc)" >"$src.build.log" 2>&1 || { tail -40 "$src.build.log" >&2; exit 1; }
  cmake --install "$src/build-web" >/dev/null
}

# SDL's configure asks about each of some 110 C library and maths functions with a page of its own, compiled
# and linked: most of what is left of its configure time. The same questions are put to emcc here all at once,
# with SDL's headers and definition. A name the headers do not declare is one the compiler calls undeclared;
# the declared ones are linked together, and the linker names any the library lacks. The answers are handed to
# SDL as known (-DHAVE_NAME=1, or empty for none) only once the names found have linked; otherwise nothing is
# handed and SDL asks itself, as it does for any name not listed here.
sdl_libc_functions=(strtod malloc calloc realloc free getenv setenv putenv unsetenv bsearch qsort abs bcopy memset
  memcpy memmove memcmp strlen strlcpy strlcat _strrev _strupr _strlwr index rindex strchr strrchr strstr strtok_r
  itoa _ltoa _uitoa _ultoa strtol strtoul _i64toa _ui64toa strtoll strtoull atoi atof strcmp strncmp _stricmp
  strcasecmp _strnicmp strncasecmp strcasestr wcscmp _wcsdup wcsdup wcslcat wcslcpy wcslen wcsncmp wcsstr
  wcscasecmp _wcsicmp wcsncasecmp _wcsnicmp sscanf vsscanf vsnprintf fopen64 fseeko fseeko64 _Exit)
sdl_math_functions=(atan atan2 atanf atan2f ceil ceilf copysign copysignf cos cosf exp expf fabs fabsf floor floorf
  fmod fmodf log logf log10 log10f lround lroundf pow powf round roundf scalbn scalbnf sin sinf sqrt sqrtf tan
  tanf acos acosf asin asinf trunc truncf)

# The check CMake makes for each name (its address taken unless it is a macro), all of them in one file.
probe_source() {
  local headers="$1" name
  shift
  for name in $headers; do echo "#include <$name>"; done
  for name in "$@"; do
    printf 'int probe_%s(int argc) {\n#ifndef %s\n  return ((int*)(&%s))[argc];\n#else\n  return argc;\n#endif\n}\n' \
      "$name" "$name" "$name"
  done
  printf 'int main(int argc, char** argv) {\n  (void)argv;\n  return 0'
  for name in "$@"; do printf ' + probe_%s(argc)' "$name"; done
  printf ';\n}\n'
}

# Prints -DHAVE_NAME=1 for each name the headers (first argument) declare and the libraries (second) define,
# -DHAVE_NAME= for the others; nothing at all when a link of the ones found fails.
known_functions() {
  local headers="$1" libraries="$2" dir="$work/function-probe" name absent found=() linked=()
  shift 2
  mkdir -p "$dir"
  probe_source "$headers" "$@" >"$dir/declared.c"
  absent="$({ emcc -D_GNU_SOURCE=1 -fsyntax-only -ferror-limit=0 "$dir/declared.c" 2>&1 || true; } |
    sed -n "s/.*use of undeclared identifier '\([A-Za-z0-9_]*\)'.*/\1/p" | sort -u)"
  for name in "$@"; do grep -qx "$name" <<<"$absent" || found+=("$name"); done
  probe_source "$headers" "${found[@]}" >"$dir/linked.c"
  # shellcheck disable=SC2086 # the libraries are separate words
  if ! emcc -D_GNU_SOURCE=1 "$dir/linked.c" $libraries -Wl,--error-limit=0 -o "$dir/linked.js" >"$dir/link.log" \
    2>&1; then
    absent="$absent"$'\n'"$(sed -n 's/.*undefined symbol: \([A-Za-z0-9_]*\).*/\1/p' "$dir/link.log" | sort -u)"
    for name in "${found[@]}"; do grep -qx "$name" <<<"$absent" || linked+=("$name"); done
    probe_source "$headers" "${linked[@]}" >"$dir/linked.c"
    # shellcheck disable=SC2086
    emcc -D_GNU_SOURCE=1 "$dir/linked.c" $libraries -o "$dir/linked.js" >/dev/null 2>&1 || return 0
  fi
  for name in "$@"; do
    if grep -qx "$name" <<<"$absent"; then echo "-DHAVE_${name^^}="; else echo "-DHAVE_${name^^}=1"; fi
  done
}

# SDL's checks for headers, answered the same way: one file asks the compiler about each of them.
sdl_headers=(ctype.h float.h iconv.h inttypes.h limits.h malloc.h math.h memory.h signal.h stdarg.h stddef.h stdint.h
  stdio.h stdlib.h string.h strings.h sys/types.h wchar.h linux/input.h alloca.h)
known_headers() {
  local dir="$work/function-probe" header absent variable
  mkdir -p "$dir"
  for header in "$@"; do printf '#if !__has_include(<%s>)\n#error absent <%s>\n#endif\n' "$header" "$header"; done \
    >"$dir/headers.c"
  emcc -D_GNU_SOURCE=1 -fsyntax-only "$dir/headers.c" >"$dir/headers.log" 2>&1 || true
  # Any error but the file's own leaves SDL to ask.
  if grep -E '^[^ ]+:[0-9]+:[0-9]+: (fatal )?error:' "$dir/headers.log" | grep -qv 'error: absent <'; then return 0; fi
  absent="$(sed -n 's/.*error: absent <\([^>]*\)>.*/\1/p' "$dir/headers.log")"
  for header in "$@"; do
    variable="HAVE_$(tr 'a-z./' 'A-Z__' <<<"$header")"
    if grep -qxF "$header" <<<"$absent"; then echo "-D$variable="; else echo "-D$variable=1"; fi
  done
}

# zlib's own configure script (its CMake file wants the Windows resource Debian's sources leave out).
build_zlib() {
  local src
  src="$(fetch zlib)"
  (cd "$src" && emconfigure ./configure --static --prefix="$prefix" >"$src.configure.log" 2>&1 &&
    emmake make -j"$(nproc)" libz.a >"$src.build.log" 2>&1 && emmake make install >>"$src.build.log" 2>&1) ||
    { tail -n 40 "$src.configure.log" "$src.build.log" >&2; exit 1; }
}

build_freetype() {
  build "$(fetch freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# The songs' streaming decoder, for the web's generic C code (no assembly), without its player, its output
# modules or their plug-in loader, and with only what the songs need: MP3 (layer III) to 16-bit samples at the
# file's own rate (SDL converts them), no equaliser and no web radio's metadata. The 8-bit output stays: the generic
# decoder does not build without it.
build_mpg123() {
  local src
  src="$(fetch mpg123)"
  (cd "$src" && emconfigure ./configure --host=wasm32-unknown-linux --prefix="$prefix" --with-cpu=generic_fpu \
    --disable-components --enable-libmpg123 --disable-shared --enable-static --disable-modules \
    --disable-layer1 --disable-layer2 --disable-ntom --disable-downsample --disable-32bit \
    --disable-real --disable-equalizer --disable-icy \
    >"$src.configure.log" 2>&1 && emmake make -j"$(nproc)" >"$src.build.log" 2>&1 &&
    emmake make install >>"$src.build.log" 2>&1) ||
    { tail -n 40 "$src.configure.log" "$src.build.log" >&2; exit 1; }
}

if [ -f "$prefix/.complete" ]; then
  if [ ! -f "$zlib_mark" ]; then
    echo "building zlib into $prefix, and FreeType again over it" >&2
    build_zlib
    build_freetype
    touch "$zlib_mark"
  fi
  if [ ! -f "$mpg123_mark" ]; then
    echo "building libmpg123 into $prefix" >&2
    build_mpg123
    touch "$mpg123_mark"
  fi
  echo "$prefix"
  exit 0
fi

echo "building the web libraries into $prefix" >&2
build_zlib
mapfile -t sdl_known < <(known_functions "stddef.h stdarg.h stdlib.h string.h stdio.h wchar.h float.h" "" \
  "${sdl_libc_functions[@]}"; known_functions math.h -lm "${sdl_math_functions[@]}"; known_headers "${sdl_headers[@]}")
# The page draws with SDL's software renderer onto the canvas, so no OpenGL ES; no haptic, sensor, power, locale,
# base-path or URL parts, no HIDAPI pads (the browser's Gamepad API is SDL's joystick here), and none of the
# drivers that only run when asked for by name (dummy and offscreen video, dummy and disk audio).
build "$(fetch libsdl2)" "${sdl_known[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF \
  -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_FILESYSTEM=OFF -DSDL_MISC=OFF \
  -DSDL_HIDAPI=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DISKAUDIO=OFF
build_freetype
# Every sound is an MP3, decoded whole by dr_mp3 into a chunk.
build "$(fetch libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_MP3=ON \
  -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_WAVPACK=OFF \
  -DSDL2MIXER_CMD=OFF
build "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
# Screenshots are written as PNG (with the library's own deflate); the game reads no picture through it, but
# IMG_Init asks for PNG, which stb_image's reader answers.
build "$(fetch libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build_mpg123
touch "$zlib_mark" "$mpg123_mark" "$prefix/.complete"
echo "$prefix"
