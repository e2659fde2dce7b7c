#!/usr/bin/env python3
# Plays the story from the title in a real game window (under Xvfb) with synthetic key presses, following
# the stored stage solutions frame by frame, and takes screenshots of every conversation and stage.
"""Usage: play_window.py --binary build/kaede --game build/game --display :88 --shots DIR [--stages 1 2 3 4]

The game runs with --trace; the driver reads each frame's state from it and presses keys through the X
test extension, so the solution's inputs land on the right frames. Misses are reported, not hidden.
"""
import argparse
import ctypes
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
KEYS = {"LEFT": b"Left", "RIGHT": b"Right", "C": b"c", "X": b"x", "SPACE": b"space", "ESCAPE": b"Escape"}
AHEAD = 2   # the trace reaches us a few frames late: keys sent now land about this many frames on


class Keyboard:
    """Key presses through the X test extension (libXtst), as a person's keyboard would send them."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise SystemExit(f"cannot open display {display}")
        self.codes = {name: self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(sym))
                      for name, sym in KEYS.items()}
        self.held = set()

    def hold(self, names):
        names = set(names)
        for name in sorted(self.held - names):
            self.xtst.XTestFakeKeyEvent(self.display, self.codes[name], 0, 0)
        for name in sorted(names - self.held):
            self.xtst.XTestFakeKeyEvent(self.display, self.codes[name], 1, 0)
        self.x11.XFlush(self.display)
        self.held = names


    def tap(self, name):
        """A press long enough to be seen in a frame or more, whatever the frame rate."""
        self.hold([name])
        time.sleep(0.15)
        self.hold([])


def play_frames(path):
    """The per-frame held keys of a solution after its '# play' mark."""
    frames, playing = [], False
    for line in pathlib.Path(path).read_text().splitlines():
        if line.strip() == "# play":
            playing = True
            continue
        if not line.strip() or line.startswith("#") or not playing:
            continue
        count, *keys = line.split()
        frames += [tuple(keys)] * int(count)
    return frames


def trajectory(binary, game, solution, stage, difficulty):
    """The heroine's (x, y) at each play frame of the solution, from a headless replay."""
    with tempfile.TemporaryDirectory() as work:
        shutil.copytree(game, pathlib.Path(work) / "game")
        trace = pathlib.Path(work) / "trace.jsonl"
        total = sum(int(line.split()[0]) for line in pathlib.Path(solution).read_text().splitlines()
                    if line.strip() and not line.startswith("#")) + 2
        subprocess.run([binary, "--headless", "--workdir", str(pathlib.Path(work) / "game"), "--stage",
                        str(stage), "--difficulty", str(difficulty), "--input", str(solution), "--trace",
                        str(trace), "--frames", str(total)], check=True, stdout=subprocess.DEVNULL)
        points, playing = [], False
        for line in trace.read_text().splitlines():
            state = json.loads(line)
            if playing and state["func_state"] in (100, 99):
                points.append((state["heroine"]["x"], state["heroine"]["y"]))
            if state["func_state"] == 100:
                playing = True
            if state["func_state"] == 99:
                break
        return points


def steer(plan, points, index, state, ahead):
    """Keys for the frame `ahead` frames after the observed one (the trace reaches us a little late):
    the plan's keys, corrected so that her predicted position and speed follow the planned path."""
    target = min(index + ahead, len(plan) - 1)
    keys = set(plan[target])
    if not points or index >= len(points) - 1:
        return keys
    at = min(target, len(points) - 1)
    px, py = points[at]
    plan_vy = py - points[at - 1][1] if at > 0 else 0.0
    hero = state["heroine"]
    x_then = hero["x"] + (hero["speed"] if hero["dir"] == 1 else -hero["speed"]) * ahead
    y_then = hero["y"] + hero["vy"] * ahead
    if x_then - px > 2:
        keys -= {"RIGHT"}
        keys.add("LEFT")
    elif x_then - px < -2:
        keys -= {"LEFT"}
        keys.add("RIGHT")
    wanted_vy = max(-2.0, min(2.0, plan_vy + (py - y_then) / 12.0))
    if abs(y_then - py) > 1.5 or abs(hero["vy"] - plan_vy) > 0.3:
        if hero["vy"] > wanted_vy:
            keys.add("C")
        else:
            keys.discard("C")
    return keys


def follow(trace_path, process):
    """Yields each frame's state from the trace as the game writes it."""
    while not os.path.exists(trace_path):
        time.sleep(0.01)
    with open(trace_path) as trace:
        pending = ""
        while process.poll() is None:
            chunk = trace.readline()
            if not chunk:
                time.sleep(0.0005)
                continue
            pending += chunk
            if not pending.endswith("\n"):
                continue
            line, pending = pending, ""
            yield json.loads(line)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--display", default=":88")
    parser.add_argument("--shots", required=True)
    parser.add_argument("--solutions", default=str(HERE / "solutions"))
    parser.add_argument("--last", type=int, default=5, help="stop once this many stages were cleared")
    args = parser.parse_args()
    shots = pathlib.Path(args.shots)
    shots.mkdir(parents=True, exist_ok=True)
    # The planned paths, worked out before the window opens so that the driver keeps up with the game.
    paths = {}
    for stage in range(1, 5):
        for difficulty, word in ((1, "normal"), (2, "hard")):
            name = f"stage{stage:02d}-{word}.txt"
            paths[name] = trajectory(os.path.abspath(args.binary), args.game,
                                     pathlib.Path(args.solutions) / name, stage, difficulty)
    work = pathlib.Path(tempfile.mkdtemp(prefix="kaede-window-"))
    shutil.copytree(args.game, work / "game")
    trace_path = str(work / "trace.jsonl")
    env = dict(os.environ, DISPLAY=args.display, SDL_AUDIODRIVER="dummy")
    process = subprocess.Popen([os.path.abspath(args.binary), "--trace", trace_path], cwd=work / "game", env=env)
    keyboard = Keyboard(args.display)

    def focus():
        # There is no window manager under Xvfb: give the game's window the keyboard.
        subprocess.run(["xdotool", "search", "--class", "kaede", "windowfocus"], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def shot(name):
        subprocess.Popen(["import", "-display", args.display, "-window", "root", str(shots / f"{name}.png")])

    previous_scene, play_start, frames, cleared = None, 0, [], 0
    scene_start, conversation_taps, misses, mismatches = 0, 0, 0, 0
    focused = False
    points = []
    for state in follow(trace_path, process):
        frame, scene = state["frame"], state["func_state"]
        if not focused and frame > 5:
            focus()
            focused = True
        if scene != previous_scene:
            scene_start = frame
            stage, difficulty = state["stageNumber"], state["difficulty"]
            label = f"stage{stage}-{'normal' if difficulty == 1 else 'hard'}"
            if scene == 80:
                conversation_taps = 0
                print(f"frame {frame}: conversation {state['conversationPos'][0]}", flush=True)
            if scene == 90:
                name = f"stage{stage:02d}-{'normal' if difficulty == 1 else 'hard'}.txt"
                frames = play_frames(pathlib.Path(args.solutions) / name)
                points = paths.get(name, [])
            if scene == 100 and previous_scene == 98:
                play_start = frame
                print(f"frame {frame}: playing {label} ({len(frames)} frames)", flush=True)
            if scene == 97:
                misses += 1
                print(f"frame {frame}: MISS on {label}", flush=True)
                shot(f"miss-{label}-{frame}")
            if scene == 99:
                cleared += 1
                print(f"frame {frame}: cleared {label}", flush=True)
            if scene == 90 and previous_scene == 80 and cleared >= args.last:
                shot("intro-after-last")
            previous_scene = scene
        since = frame - scene_start
        if scene == 1:
            if since == 90:
                shot("title")
            if since >= 100 and since % 60 == 40:
                focus()
                keyboard.tap("C")
        elif scene == 80:
            pos = state["conversationPos"]
            if since % 20 == 10:
                shot(f"conversation{pos[0]:02d}-line{pos[1]:02d}")
            # A person reads the line, then presses decide; timed lines go on by themselves.
            if since % 20 == 16:
                keyboard.tap("C")
        elif scene == 100 and frames:
            index = frame - play_start - 1
            if 0 <= index < len(frames):
                wanted = set(frames[index])
                actual = {n for n, b in (("LEFT", 0), ("RIGHT", 1), ("C", 4)) if state["buttons"][0][b] > 0}
                mismatches += wanted != actual
            keyboard.hold(steer(frames, points, max(index, 0), state, AHEAD) if index < len(frames) else [])
            if frame - play_start == 200:
                shot(f"play-stage{state['stageNumber']:02d}-{'normal' if state['difficulty'] == 1 else 'hard'}")
        else:
            # The first play frame reads the keys at once: hold its keys from the end of the intro on.
            starting = (scene == 90 and state["sceneTimer"] <= 8) or scene == 98
            keyboard.hold(frames[0] if starting and frames else [])
            if scene == 99 and since == 60:
                shot(f"clear-stage{state['stageNumber']:02d}")
            if scene == 90 and since == 20:
                shot(f"intro-stage{state['stageNumber']:02d}-{'normal' if state['difficulty'] == 1 else 'hard'}")
        if cleared >= args.last and scene == 100 and frame - play_start == 120:
            break
    keyboard.hold(["ESCAPE"])
    time.sleep(0.2)
    keyboard.hold([])
    process.wait(timeout=10)
    print(f"cleared {cleared}, misses {misses}, frames whose keys differed from the solution {mismatches}")
    shutil.rmtree(work, ignore_errors=True)
    return 0 if misses == 0 and cleared >= args.last else 1


if __name__ == "__main__":
    sys.exit(main())
