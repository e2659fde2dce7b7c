#!/usr/bin/env bash
# Makes the Debian package from the tracked files of this tree: installs the packaging tools and what
# debian/control asks for, builds with dpkg-buildpackage in a copy under OUT_DIR (default build-deb), where
# the .deb, .buildinfo and .changes are left, and runs lintian, which must print no error and no warning.
# DEB_BUILD_OPTIONS is passed on (parallel=N added unless it has one): with nocheck the suite is neither built
# nor run.
# With --check (CI) the package is then installed with apt, the installed game is started from another folder
# as a player would start it, and the package is purged again; nothing of it may be left outside the
# player's folder. This installs into the system: it needs root or sudo. The installed game's frame 70 is
# left in OUT_DIR/installed-frame70.png.
# Usage: scripts/deb.sh [--check] [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
out=$(realpath -m "${1:-build-deb}")
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
fail() { echo "deb: FAIL: $*" >&2; exit 1; }

scripts/install-deps.sh debhelper dpkg-dev lintian ccache
# Compiled through ccache, with the suite's flags: the objects the suite's build made are taken as they are.
source scripts/ccache.sh
export KAEDE_DEB_CCACHE=1
[ $check = 0 ] || scripts/install-deps.sh imagemagick
if ! dpkg-checkbuilddeps 2>/dev/null; then
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get build-dep -y -qq ./
fi

# The files git tracks or would track, as they are now, so that no build folder or other ignored leftover of
# this tree reaches the package; dpkg-buildpackage leaves its results beside the copy.
version=$(dpkg-parsechangelog -S Version)
src=$out/kaede-$version
rm -rf "$out"
mkdir -p "$src"
git ls-files -z --cached --others --exclude-standard | tar --null --no-recursion --ignore-failed-read -T - -cf - | tar -xf - -C "$src"
# Files the build copies keep their times, which dpkg only lowers to the changelog's date: give every file
# that date, so that the package is the same whenever this tree was checked out or last touched.
epoch=$(dpkg-parsechangelog -S Timestamp)
find "$src" -exec touch -h -d "@$epoch" {} +
options=${DEB_BUILD_OPTIONS:-}
[[ " $options " == *" parallel="* ]] || options="$options parallel=$(nproc)"
ccache --zero-stats >/dev/null
(cd "$src" && DEB_BUILD_OPTIONS="${options# }" dpkg-buildpackage -us -uc -b)
# How much of the package's compiling the suite's build had already done.
ccache --show-stats | sed -n 's/^ *\(Hits\|Misses\|Uncacheable calls\): */deb: compiles, ccache \1: /p' | head -3

changes=$(ls "$out"/kaede_*.changes)
echo "lintian $(basename "$changes"):"
lintian --fail-on error,warning "$changes" || fail "lintian found errors or warnings (above)"
deb=$(ls "$out"/kaede_"${version}"_*.deb)
ls -l "$deb"
[ $check = 1 ] || exit 0

# Install with apt, as a player would.
[ "$(dpkg-query -W -f='${db:Status-Status}' kaede 2>/dev/null || true)" != installed ] ||
  echo "deb: kaede is installed already; it is replaced and purged at the end"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The names in the system folders before, to compare with those after the purge.
system_files() { { find /usr /etc /opt /var/games /var/lib/games 2>/dev/null || true; } | sort; }
system_files >"$work/before.txt"
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "$deb" >"$work/apt-install.log" ||
  { cat "$work/apt-install.log"; fail "apt-get install $deb failed"; }
mkdir "$work/elsewhere" "$work/reference"
export XDG_DATA_HOME=$work/xdg
user=$XDG_DATA_HOME/kaede-fuwaring
game=/usr/games/kaede

said=$(cd "$work/elsewhere" && "$game" --version)
[ "$said" = "kaede ${version%%-*}" ] || fail "$game --version says \"$said\", not kaede ${version%%-*}"
# The installed game from an empty folder, finding its data by itself, against the same program given the
# build's own data with --workdir: the same picture means every file it reads reached the package.
status=0
(cd "$work/elsewhere" && "$game" --headless --frames 70 --screenshot "70:$work/installed.png") || status=$?
[ "$status" = 0 ] || fail "the installed game ended with status $status"
build=$(ls -d "$src"/obj-*/)
cp -a "$build/game/image" "$build/game/sound" "$build/game/dat" "$build/game/stage" "$build/game/locale" \
  "$work/reference/"
rm -f "$work/reference/stage/edit"*.dat
"$game" --headless --workdir "$work/reference" --frames 70 --screenshot "70:$work/reference.png" ||
  fail "the reference run failed"
cp "$work/installed.png" "$out/installed-frame70.png"
cmp -s "$work/installed.png" "$work/reference.png" || fail "frame 70 of the installed game differs from the build's"
colours=$(identify -format '%k' "$work/installed.png")
[ "$colours" -ge 16 ] || fail "frame 70 holds only $colours colours"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into the folder it was started from"
[ -s "$user/save/save.dat" ] || fail "no save/save.dat in the player's folder"
echo "deb: installed game ran from another folder: status 0, frame 70 as the build's ($colours colours)"

# Purge: no file of the package may remain; the player's folder stays.
mapfile -t files < <(dpkg -L kaede)
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get purge -y -qq kaede >"$work/apt-purge.log" ||
  { cat "$work/apt-purge.log"; fail "apt-get purge kaede failed"; }
[ "$(dpkg-query -W -f='${db:Status-Status}' kaede 2>/dev/null || true)" != installed ] || fail "kaede is still installed"
left=()
for f in "${files[@]}"; do
  if [ -L "$f" ] || [ -f "$f" ]; then left+=("$f"); fi
done
for d in /usr/share/games/kaede /usr/share/doc/kaede; do
  [ ! -e "$d" ] || left+=("$d")
done
[ ${#left[@]} -eq 0 ] || fail "left after purge: ${left[*]}"
system_files >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" || fail "the system folders differ after the purge (above)"
[ -s "$user/save/save.dat" ] || fail "the purge touched the player's folder"
echo "deb: purged: none of its ${#files[@]} paths left, /usr /etc /opt /var/games as before, the player's folder kept"
