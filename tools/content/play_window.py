#!/usr/bin/env python3
# Plays the story from the title in a real game window (under Xvfb) with synthetic key presses, planning
# each try with the stage solver, and takes screenshots of every conversation and stage.
"""Usage: play_window.py --binary build/kaede --solver build/kaede_solver --game build/game --display :88
       --shots DIR [--last 5]

The game runs with --trace; the driver reads each frame's state from it, the way a player watches the
screen, and presses keys through the X test extension. At the start of every try, and whenever a late key
press has put the heroine off her planned path, it pauses the game (the pause key), plans the rest of the
try with the solver from the paused state, and goes on. Misses are reported, not hidden. Sound goes to
SDL's disk driver, so the music that played can be measured afterwards.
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
import threading
import time

KEYS = {"LEFT": b"Left", "RIGHT": b"Right", "C": b"c", "PAUSE": b"2", "ESCAPE": b"Escape"}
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

    def flick(self, name):
        """A press and release between two frames: the game reads it as down for exactly one frame."""
        self.hold([name])
        time.sleep(0.001)
        self.hold([])


def read_plan(path):
    """The per-frame held keys of a solver script after its '# play' mark."""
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


class Planner:
    """Runs the solver on a paused state in the background, so that the driver keeps reading the trace."""

    def __init__(self, solver, game, work):
        self.solver, self.game, self.work = solver, game, pathlib.Path(work)
        self.result, self.thread, self.count = None, None, 0

    def start(self, state):
        self.count += 1
        self.result = None
        self.thread = threading.Thread(target=self._run, args=(state, self.count), daemon=True)
        self.thread.start()

    def _run(self, state, count):
        snap = self.work / f"state{count}.json"
        snap.write_text(json.dumps(state))
        script, path = self.work / f"plan{count}.txt", self.work / f"path{count}.json"
        for margin in (2, 1, 0):
            done = subprocess.run([self.solver, "--game", self.game, "--stage", str(state["stageNumber"]),
                                   "--difficulty", str(state["difficulty"]), "--from", str(snap), "--out",
                                   str(script), "--path", str(path), "--margin", str(margin)],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if done.returncode == 0:
                self.result = (read_plan(script), json.loads(path.read_text()))
                return
        self.result = ([], [])

    def ready(self):
        return self.thread is not None and not self.thread.is_alive()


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


def label_of(state):
    return f"stage{state['stageNumber']:02d}-{'normal' if state['difficulty'] == 1 else 'hard'}"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--solver", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--display", default=":88")
    parser.add_argument("--shots", required=True)
    parser.add_argument("--last", type=int, default=5, help="stop once this many stages were cleared")
    parser.add_argument("--off", type=float, default=2.0, help="pixels off the plan that call for a new plan")
    args = parser.parse_args()
    shots = pathlib.Path(args.shots)
    shots.mkdir(parents=True, exist_ok=True)
    work = pathlib.Path(tempfile.mkdtemp(prefix="kaede-window-"))
    shutil.copytree(args.game, work / "game")
    trace_path = str(work / "trace.jsonl")
    env = dict(os.environ, DISPLAY=args.display, SDL_AUDIODRIVER="disk",
               SDL_DISKAUDIOFILE=str(shots / "sound.raw"))
    process = subprocess.Popen([os.path.abspath(args.binary), "--trace", trace_path], cwd=work / "game", env=env)
    keyboard = Keyboard(args.display)
    planner = Planner(os.path.abspath(args.solver), os.path.abspath(args.game), work)
    timeline = open(shots / "timeline.txt", "w")

    def say(text):
        print(text, flush=True)
        timeline.write(text + "\n")

    def focus():
        # There is no window manager under Xvfb: give the game's window the keyboard.
        subprocess.run(["xdotool", "search", "--class", "kaede", "windowfocus"], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def shot(name):
        subprocess.Popen(["import", "-display", args.display, "-window", "root", str(shots / f"{name}.png")])

    previous_scene, scene_start, cleared, misses, pauses = None, 0, 0, 0, 0
    focused, shot_pause = False, False
    # How the driver stands in a try: "plan" (wants a plan), "pausing", "planning", "resuming", "following".
    mode, plan, path, plan_start, followed = "plan", [], [], 0, 0
    for state in follow(trace_path, process):
        frame, scene = state["frame"], state["func_state"]
        if not focused and frame > 5:
            focus()
            focused = True
        if scene != previous_scene:
            scene_start = frame
            label = label_of(state)
            if scene == 80:
                say(f"frame {frame}: conversation {state['conversationPos'][0]}")
            if scene == 90:
                say(f"frame {frame}: intro of {label}")
            if scene == 100 and previous_scene == 98:
                say(f"frame {frame}: a try at {label} begins, {state['heroine']['lives']} lives")
                mode, followed = "plan", 0
            if scene == 97:
                misses += 1
                say(f"frame {frame}: MISS on {label}")
                shot(f"miss-{label}-{frame}")
            if scene == 99:
                cleared += 1
                say(f"frame {frame}: cleared {label} ({pauses} pauses to plan so far)")
            if scene == 92 and mode == "pausing":
                # The paused frame is the planning start: let go of the keys (a release moves no cursor).
                keyboard.hold([])
                planner.start(state)
                pauses += 1
                mode = "planning"
            if scene == 100 and previous_scene == 92 and mode == "resuming":
                plan_start, mode = frame + 1, "following"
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
        elif scene == 92:
            if not shot_pause and since == 10:
                shot("pause-menu")
                shot_pause = True
            if mode == "planning" and planner.ready():
                plan, path = planner.result
                if not plan:
                    say(f"frame {frame}: no plan found, going on by hand")
                # Back to play: decide held for a plan that starts rising, else one frame of it.
                if plan and "C" in plan[0]:
                    keyboard.hold(["C"])
                else:
                    keyboard.flick("C")
                mode = "resuming"
        elif scene == 100:
            if mode == "following":
                index = frame - plan_start
                off = 0.0
                if 0 <= index < len(path):
                    px, py = path[index]
                    off = max(abs(state["heroine"]["x"] - px), abs(state["heroine"]["y"] - py))
                followed += 1
                if followed == 150:
                    shot(f"play-{label_of(state)}")
                if off > args.off or index >= len(plan) - 1:
                    say(f"frame {frame}: {off:.1f} px off the plan at its frame {index}, planning again")
                    mode = "plan"
                else:
                    keyboard.hold(plan[min(index + AHEAD, len(plan) - 1)])
            if mode == "plan":
                keyboard.hold(keyboard.held | {"PAUSE"})
                mode = "pausing"
        else:
            keyboard.hold([])
            if scene == 99 and since == 60:
                shot(f"clear-{label_of(state)}")
            if scene == 90 and since == 20:
                shot(f"intro-{label_of(state)}")
        if cleared >= args.last and scene == 100 and mode == "following" and followed == 160:
            break
    keyboard.hold(["ESCAPE"])
    time.sleep(0.2)
    keyboard.hold([])
    process.wait(timeout=10)
    say(f"cleared {cleared}, misses {misses}, pauses to plan {pauses}")
    shutil.rmtree(work, ignore_errors=True)
    return 0 if misses == 0 and cleared >= args.last else 1


if __name__ == "__main__":
    sys.exit(main())
