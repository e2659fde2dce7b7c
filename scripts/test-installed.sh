#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and starts the installed game as a player would: from
# another folder, with the player's folder under a temporary XDG_DATA_HOME. Then the two refusals that
# end with status 1: no data beside the program, and no display.
# Usage: scripts/test-installed.sh [BUILD_DIR]   (default: build)
set -euo pipefail
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
# Where this build puts the program and its data under the prefix (bin and share/kaede unless a games layout
# was asked for).
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
bindir=$(cache_value CMAKE_INSTALL_BINDIR)
datadir=$(cache_value KAEDE_INSTALL_DATADIR)
helperdir=$(cache_value KAEDE_INSTALL_HELPERDIR)
[ -n "$bindir" ] && [ -n "$datadir" ] && [ -n "$helperdir" ] || fail "no install folders in $build/CMakeCache.txt"
program=$prefix/$bindir/kaede
id=net.kaedefuwaring.kaede
for f in "$bindir/kaede" "$helperdir/kaede_solver" "$datadir/dat/csv/kaiwa.csv" "$datadir/image/icon.bmp" "$datadir/stage/stage39.dat" \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/kaede.6 share/mime/packages/$id.xml \
         share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/$id.png; do
  [ -s "$prefix/$f" ] || fail "not installed: $f"
done
[ ! -e "$prefix/$datadir/save" ] || fail "player files of the build tree were installed"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "the metainfo does not validate"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry does not validate"
fi

# The title of the installed game, started from an empty folder, against the title drawn from the build's
# own data with --workdir: the same picture means every image reached the installed data folder.
mkdir "$work/elsewhere" "$work/reference"
cp -a "$build/game/image" "$build/game/sound" "$build/game/dat" "$build/game/stage" "$work/reference/"
rm -f "$work/reference/stage/edit"*.dat
export XDG_DATA_HOME=$work/xdg
(cd "$work/elsewhere" && "$program" --headless --frames 30 --screenshot "30:$work/installed.png") ||
  fail "the installed game did not run"
"$program" --headless --workdir "$work/reference" --frames 30 --screenshot "30:$work/reference.png" ||
  fail "the reference run did not run"
cmp -s "$work/installed.png" "$work/reference.png" || fail "the installed title differs from the build's"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into the folder it was started from"
user=$XDG_DATA_HOME/kaede-fuwaring
for f in save/save.dat save/keyconfig.dat; do
  [ -s "$user/$f" ] || fail "no $f in the player's folder"
done

# Progress written into the player's folder is what the next start reads.
python3 -c 'import struct,sys; open(sys.argv[1],"wb").write(struct.pack("<50i", 0, 3, 1, *[0]*47))' "$user/save/save.dat"
(cd "$work/elsewhere" && "$program" --headless --frames 3 --dump-state "$work/state.json") ||
  fail "the second start did not run"
python3 -c 'import json,sys; p=json.load(open(sys.argv[1]))["progress"]; sys.exit(p[1:3] != [3, 1])' \
  "$work/state.json" || fail "the second start did not read the saved progress"

# The program alone, without its data: a message naming where it looked, status 1.
mkdir -p "$work/lonely/bin"
cp "$program" "$work/lonely/bin/"
status=0
"$work/lonely/bin/kaede" --headless --frames 3 2>"$work/lonely.txt" || status=$?
[ "$status" = 1 ] || fail "without data the status was $status, not 1"
grep -q "$work/lonely/bin/game" "$work/lonely.txt" || fail "the message does not name where it looked"

# No display: a message suggesting --headless and status 1; a game that played on unseen is stopped by the
# timeout and fails on its status.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$program" 2>"$work/nodisplay.txt" ||
  status=$?
[ "$status" = 1 ] || fail "without a display the status was $status, not 1"
grep -q -- "--headless" "$work/nodisplay.txt" || fail "the no-display message does not suggest --headless"
echo "installed game: title, saves in the player's folder, missing data and no display all as expected"
