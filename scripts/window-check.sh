#!/usr/bin/env bash
# Checks the game's real window as a player meets it, on a virtual 1920 x 1080 X screen with a window manager:
# --scale 2 opens at 1280 x 960, a 1900 x 1000 window shows the 2x picture centred, Alt+Enter fills the screen
# with the 2x picture between black bars, F12 writes the same pixels as the runner's --screenshot of that frame,
# the window is remembered in settings.txt while the command line's choices hold for their run only, fullscreen from the
# settings screen covers the screen and back, the assist's 50 % speed takes twice the wall time of the same frames at
# 100 %, losing the focus during play opens the pause menu, and
# losing it on the miss screen opens it when play resumes, the try it paused is kept as a replay that verifies, and a
# loss on the last life's miss screen does not pause a replay watched afterwards. Before the window manager starts,
# --fullscreen on the bare X server shows the whole picture. The editor is driven by the mouse and its saved slot read
# back. The game runs from the build tree with its player's folder under a temporary XDG_DATA_HOME. Leaves its
# screenshots in a folder (default build/window-check).
# Usage: scripts/window-check.sh [SHOTS_DIR]   (needs Xvfb, xdotool, xwininfo, ImageMagick and openbox)
set -euo pipefail
cd "$(dirname "$0")/.."
shots="$(realpath -m "${1:-build/window-check}")"
game="$(realpath build/kaede)"
for tool in Xvfb xdotool xwininfo import compare openbox; do
  command -v "$tool" >/dev/null || { echo "window-check: $tool is missing (scripts/install-deps.sh)" >&2; exit 2; }
done
rm -rf "$shots"
mkdir -p "$shots"
work="$(mktemp -d)"
export XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy
user="$XDG_DATA_HOME/kaede-fuwaring"

# A display number no other X server holds.
n=$((140 + RANDOM % 100))
while [[ -e "/tmp/.X$n-lock" ]]; do n=$((n + 1)); done
export DISPLAY=":$n"
Xvfb "$DISPLAY" -screen 0 1920x1080x24 >/dev/null 2>&1 &
pids=("$!")
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1

pids+=("$!")
sleep 1

failures=0
check() {  # check WHAT EXPECTED ACTUAL
  if [[ "$2" == "$3" ]]; then echo "ok   $1: $3"; else echo "FAIL $1: expected $2, got $3"; failures=$((failures + 1)); fi
}
window_size() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
# Where the game's picture lies on the screen: its size and top-left corner (everything else is black).
picture_at() { convert "$1" -fuzz 1% -trim -format '%wx%h%O' info:; }
settings() {  # the named keys of the player's settings.txt on one line
  local pattern="^($(echo "$@" | tr ' ' '|'))="
  grep -E "$pattern" "$user/settings.txt" | tr '\n' ' ' | sed 's/ $//'
}
# Starts the game with the given options in the background and waits for its window, whose id goes to $win.
start_game() {
  "$game" "$@" >>"$shots/game.log" 2>&1 &
  pids+=("$!")
  win=""
  for _ in $(seq 50); do
    sleep 0.2
    win="$(xdotool search --classname kaede 2>/dev/null | tail -1 || true)"
    if [[ -n "$win" ]]; then
      sleep 1.5  # past the boot frame
      return
    fi
  done
  echo "window-check: the game's window did not open (see $shots/game.log)" >&2
  exit 1
}
# Escape ends the game; waits until it has ended and written its settings.
quit_game() {
  xdotool windowactivate --sync "$1" key Escape
  wait "${pids[-1]}" || true
  unset 'pids[-1]'
}

# Share of the 2x picture's place in the middle of the screen that is not black (0-1).
lit_share() { convert "$1" -crop 1280x960+320+60 -colorspace gray -threshold 2% -format '%[fx:mean]' info:; }
# Played frame by frame from a script, so that the heroine meets her miss at a known moment.
play_script() {
  grep -v '^#' tools/content/solutions/stage01-normal.txt | head -166
  echo "600 RIGHT"
}

# A bare X server (a kiosk): nobody acts on a fullscreen request, so the game fills the screen itself.
XDG_DATA_HOME="$work/bare" start_game --fullscreen
import -window root "$shots/bare-fullscreen.png"
check "fullscreen without a window manager covers the screen" 1920x1080 "$(window_size "$win")"
check "and shows the whole picture (most of its 2x place lit)" yes \
  "$(awk -v share="$(lit_share "$shots/bare-fullscreen.png")" 'BEGIN { print (share > 0.9 ? "yes" : "no (" share ")") }')"
kill "${pids[-1]}"
wait "${pids[-1]}" || true
unset 'pids[-1]'

openbox >/dev/null 2>&1 &
pids+=("$!")
sleep 1

start_game --scale 2
import -window root "$shots/title-scale2.png"
check "--scale 2 window" 1280x960 "$(window_size "$win")"

xdotool windowsize "$win" 1900 1000
xdotool windowmove "$win" 0 0
sleep 1
x0=$(xwininfo -id "$win" | awk '/Absolute upper-left X:/ {print $4}')
y0=$(xwininfo -id "$win" | awk '/Absolute upper-left Y:/ {print $4}')
import -window root "$shots/resized-1900x1000.png"
check "resized window" 1900x1000 "$(window_size "$win")"
# Measured inside the window, whose frame and title bar are not black.
convert "$shots/resized-1900x1000.png" -crop "1900x1000+$x0+$y0" +repage "$work/inside.png"
check "2x picture centred in it" "1280x960+310+20" "$(picture_at "$work/inside.png")"

xdotool windowactivate --sync "$win" key alt+Return
sleep 1.5
import -window root "$shots/fullscreen.png"
check "Alt+Enter fullscreen window" 1920x1080 "$(window_size "$win")"
check "2x picture letterboxed" "1280x960+320+60" "$(picture_at "$shots/fullscreen.png")"

xdotool key F12
sleep 1
quit_game "$win"
shot="$(ls "$user"/screenshots/*.png 2>/dev/null | head -1 || true)"
if [[ -z "$shot" ]]; then
  check "F12 screenshot written in the player's folder" yes no
else
  cp "$shot" "$shots/f12.png"
  frame="$(basename "$shot" .png)"
  frame="${frame##*-f}"
  mkdir "$work/data"
  cp -a build/game/. "$work/data/"
  "$game" --headless --workdir "$work/data" --frames "$frame" --screenshot "$frame:$shots/runner.png"
  check "F12 picture against the runner's frame $frame (pixels differing)" 0 \
    "$(compare -metric AE "$shots/f12.png" "$shots/runner.png" /dev/null 2>&1 || true)"
fi
check "window remembered" "window_width=1900 window_height=1000 fullscreen=1" \
  "$(settings window_width window_height fullscreen)"

# The remembered fullscreen comes back by itself; --windowed, --volume and --mute hold for their own run only.
start_game
check "fullscreen again at the next start" 1920x1080 "$(window_size "$win")"
quit_game "$win"
start_game --windowed --volume 40 --mute
check "--windowed opens the remembered size" 1900x1000 "$(window_size "$win")"
quit_game "$win"
check "the command line's choices are not kept" "fullscreen=1 volume=100 mute=0" "$(settings fullscreen volume mute)"

# Fullscreen from the settings screen (the pause key 2 on the title; fullscreen is its fourth line): switched off, the
# window takes its size again; switched on, it covers the screen. The choice is kept.
start_game
xdotool windowactivate --sync "$win" key 2
sleep 0.3
for key in Down Down Down Right; do
  xdotool key "$key"
  sleep 0.2
done
sleep 1.5
check "fullscreen switched off from the settings screen: the window's size" 1900x1000 "$(window_size "$win")"
xdotool key Right
sleep 1.5
import -window root "$shots/settings-fullscreen.png"
check "fullscreen switched on from the settings screen covers the screen" 1920x1080 "$(window_size "$win")"
check "with the 2x picture letterboxed" "1280x960+320+60" "$(picture_at "$shots/settings-fullscreen.png")"
xdotool key Right
sleep 1.5
check "and off again: the window's size" 1900x1000 "$(window_size "$win")"
xdotool key 1 # cancel: back to the title, the settings saved
sleep 0.5
check "the settings screen's fullscreen kept" "fullscreen=0" "$(settings fullscreen)"
quit_game "$win"

# The assist's game speed, paced in a real window: the same frames of stage 1 at 50 % take twice the wall time they
# take at 100 %, with the same trace (but for the measured frame time and the speed itself). Each speed runs 60 and 360
# frames, so that the 300 frames between are timed without the start-up; one run after the other, so that no window
# takes another's focus.
paced_ms() {  # paced_ms SPEED FRAMES: the run's wall time in milliseconds, its trace in $work/speedSPEED-FRAMES.jsonl
  local t0 t1
  t0=$(date +%s%N)
  "$game" --scale 1 --windowed --stage 1 --input tools/content/solutions/stage01-normal.txt --frames "$2" \
    --speed "$1" --trace "$work/speed$1-$2.jsonl" >>"$shots/game.log" 2>&1
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000000))
}
ms100=$(($(paced_ms 100 360) - $(paced_ms 100 60)))
ms50=$(($(paced_ms 50 360) - $(paced_ms 50 60)))
ratio="$(awk -v a="$ms50" -v b="$ms100" 'BEGIN { printf "%.3f", a / b }')"
echo "     frames 61-360 of stage 1 paced in a window: ${ms100} ms at 100 %, ${ms50} ms at 50 % (ratio $ratio)"
check "the 50 % run takes twice the wall time of the 100 % run (ratio within 1.9-2.1)" yes \
  "$(awk -v r="$ratio" 'BEGIN { print (r >= 1.9 && r <= 2.1 ? "yes" : "no (" r ")") }')"
check "and plays the same frames" same "$(python3 - "$work/speed100-360.jsonl" "$work/speed50-360.jsonl" <<'PY'
import json, sys
def frames(path):
    out = []
    for line in open(path):
        frame = json.loads(line)
        for timing in ("averageFrameMs", "gameSpeed"):
            frame.pop(timing)
        out.append(frame)
    return out
a, b = frames(sys.argv[1]), frames(sys.argv[2])
print("same" if a == b and len(a) == 360 else f"differ ({len(a)} and {len(b)} frames)")
PY
)"

# Focus loss during play: the game pauses as the pause key would. The decide key C reads the opening
# conversation through until play starts.
start_game --scale 1 --stage 1 --trace "$work/focus.jsonl"
for _ in $(seq 100); do
  tail -1 "$work/focus.jsonl" | grep -q '"func_state":100' && break
  xdotool windowactivate --sync "$win" key c
  sleep 0.3
done
sleep 1
import -window root "$shots/play-focused.png"
xmessage -geometry +1200+100 "another window" &
pids+=("$!")
sleep 1.5
import -window root "$shots/focus-lost.png"
check "focus lost during play opens the pause menu" 92 \
  "$(tail -1 "$work/focus.jsonl" | sed -E 's/.*"func_state":([0-9]+).*/\1/')"
kill "${pids[-1]}"
unset 'pids[-1]'
quit_game "$win"

# Focus loss on the miss screen: play resumes after the intro and the set-up, and its first frame opens the pause menu.
play_script >"$work/miss.txt"
start_game --scale 1 --stage 1 --input "$work/miss.txt" --trace "$work/miss.jsonl"
for _ in $(seq 150); do
  tail -1 "$work/miss.jsonl" | grep -q '"func_state":97' && break
  sleep 0.1
done
xmessage -geometry +1200+100 "another window" &
pids+=("$!")
sleep 7
import -window root "$shots/focus-lost-on-miss.png"
check "focus lost on the miss screen pauses when play resumes" "97 90 98 100 92" \
  "$(sed -E 's/.*"func_state":([0-9]+).*/\1/' "$work/miss.jsonl" | uniq | awk '$1 == 97 { seen = 1 } seen' | tr '\n' ' ' | sed 's/ $//')"
kill "${pids[-1]}"
unset 'pids[-1]'
# The script holds the keyboard, so Escape from outside never reaches the game: closing it does (SDL's quit on SIGTERM).
kill "${pids[-1]}"
wait "${pids[-1]}" || true
unset 'pids[-1]'
# The try the focus paused was kept as the stage's last replay, the pause in it.
check "the kept replay of the paused try verifies (exit status)" 0 \
  "$("$game" --verify-replay "$user/replays/stage01-normal-last.txt" >>"$shots/game.log" 2>&1; echo $?)"

# Focus loss on the miss screen of the last life: the game ends, and a replay watched from the records screen plays
# through without a pause. A headless clear first keeps stage 1's best replay in the player's folder; a headless dry run
# of the script finds the frame on which the last life's miss begins. Space skips the earlier miss screens; the last
# one is left up for four seconds while another window takes the focus. The records screen opens on stage 1.
"$game" --headless --no-draw --stage 1 --input tools/content/solutions/stage01-normal.txt --frames 700 \
  >>"$shots/game.log" 2>&1
# Stage 1's way in: the stored solution's first 166 input lines (read whole, so no pipe is cut short).
way_in() { awk '!/^#/ && n < 166 { print; n++ }' tools/content/solutions/stage01-normal.txt; }
way_in_frames="$(way_in | awk '{ n += $1 } END { print n }')"
{ way_in; echo "6000 RIGHT SPACE"; } >"$work/lives.txt"
mkdir "$work/dry"
cp -a build/game/. "$work/dry/"
"$game" --headless --no-draw --workdir "$work/dry" --stage 1 --input "$work/lives.txt" --frames 7000 \
  --trace "$work/dry.jsonl"
# The scene and the heroine's lives of each frame of a trace, a line each (characters have lives of their own too).
scenes_and_lives() {
  python3 -c 'import json, sys
for line in open(sys.argv[1]):
    frame = json.loads(line)
    print(frame["func_state"], frame["heroine"]["lives"])' "$1"
}
last_miss="$(scenes_and_lives "$work/dry.jsonl" | awk '$1 == 97 && $2 == 0 && !found { print NR; found = 1 }')"
{
  way_in
  echo "$((last_miss - way_in_frames)) RIGHT SPACE"
  printf '%s\n' "310" "30 SPACE" "30" "1 X" "30" "1 C" "900"
} >"$work/last-life.txt"
start_game --scale 1 --stage 1 --input "$work/last-life.txt" --trace "$work/last-life.jsonl"
for _ in $(seq 900); do
  [[ "$(tail -1 "$work/last-life.jsonl" >"$work/now.jsonl" && scenes_and_lives "$work/now.jsonl" 2>/dev/null)" == "97 0" ]] && break
  sleep 0.1
done
xmessage -geometry +1200+100 "another window" &
pids+=("$!")
# The scenes from the records screen on, each once per visit.
after_records() {
  sed -E 's/.*"func_state":([0-9]+).*/\1/' "$work/last-life.jsonl" | uniq | awk '$1 == 60 { seen = 1 } seen' |
    tr '\n' ' ' | sed 's/ $//'
}
for _ in $(seq 600); do
  [[ "$(after_records)" == *" 60" ]] && break
  sleep 0.1
done
import -window root "$shots/watched-after-game-over.png"
check "after a focus loss on the last miss screen, a watched replay plays through" "60 90 98 100 99 60" "$(after_records)"
kill "${pids[-1]}"
unset 'pids[-1]'
kill "${pids[-1]}"
wait "${pids[-1]}" || true
unset 'pids[-1]'

# The editor by mouse at --scale 2 (the picture fills the 1280 x 960 window, each picture pixel two window pixels): a
# click on the palette chooses the ordinary block, a drag along row 12 paints it, a right click clears one cell of it,
# the goal and the start are clicked in, and the keys save slot 1.
cell() { echo $((($1 * 24 + 12) * 2)) $((($2 * 24 + 12) * 2)); }
click() {  # click X Y [BUTTON], in window pixels
  xdotool mousemove --window "$win" "$1" "$2" click "${3:-1}"
  sleep 0.2
}
start_game --scale 2 --editor
xdotool windowactivate --sync "$win" key c  # empty slot 1: block selection
sleep 0.3
click 1100 48 # the ordinary block, at (550, 24) in the picture
read -r x y <<<"$(cell 2 12)"
xdotool mousemove --window "$win" "$x" "$y" mousedown 1
sleep 0.2
for column in 4 7 10; do
  read -r x y <<<"$(cell "$column" 12)"
  xdotool mousemove --window "$win" "$x" "$y"
  sleep 0.1
done
xdotool mouseup 1
sleep 0.2
click $(cell 6 12) 3
click 1040 48 # the goal block
click $(cell 15 10)
click 1220 128 # the heroine's start
click $(cell 3 11)
xdotool mousemove --window "$win" $(cell 8 12) # the pointer's cell is outlined
sleep 0.5
import -window root "$shots/editor-mouse.png"
xdotool key 1
sleep 0.3
xdotool key 1
sleep 0.5
# Slot 1 as saved: the block codes of row 12, columns 2-10, then the goal at (15, 10) and the start at (3, 11).
check "editor by mouse: the saved slot" "1 1 1 1 -1 1 1 1 1 goal 0 start 0" "$(python3 - "$user/stage/edit1.dat" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
def code(layer, column, row):  # layers hosei, block, chara of 20 x 15 cells of 12 bytes, column by column
    return struct.unpack_from("<i", data, layer * 3600 + (column * 15 + row) * 12)[0]
print(" ".join(str(code(1, c, 12)) for c in range(2, 11)), "goal", code(1, 15, 10), "start", code(2, 3, 11))
PY
)"
quit_game "$win"

echo "screenshots in $shots"
[[ $failures -eq 0 ]]
