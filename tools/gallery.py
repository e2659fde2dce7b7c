#!/usr/bin/env python3
"""Takes the gallery: one picture of every scene the player meets, in Japanese and in English, with the headless
runner of a built game. Each shot is a run from boot driven by an input script; a first run with --trace finds the
frame where the scene begins, a second run saves that frame plus a few as PNG.

Usage: tools/gallery.py BUILD_DIR OUT_DIR [SOLUTIONS_DIR [NAME ...]]
SOLUTIONS_DIR (default: this tree's tools/content/solutions) holds the stored solutions the stage shots replay:
an older build needs its own. NAMEs take only those shots. Writes OUT_DIR/NAME.png (Japanese) and OUT_DIR/en/NAME.png. The game folder BUILD_DIR/game is copied first, so no
save of the player's or the build's is touched.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

ONLY = sys.argv[4:]
SOLUTIONS = sys.argv[3] if len(sys.argv) > 3 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "content",
                                                                 "solutions")


def solution(name, way_in_only=False):
    """A stored solution's lines; with way_in_only, only those before its play (the boot, the conversation, the
    intro and the set-up)."""
    lines = []
    for line in open(os.path.join(SOLUTIONS, name)):
        if line.startswith("# play") and way_in_only:
            break
        if not line.startswith("#"):
            lines.append(line)
    return "".join(lines)


# From the title: the cursor down to the configuration, into its menu, the device list and the 1P keyboard's keys.
TO_CONFIG = "90\n1 DOWN\n5\n1 DOWN\n5\n1 C\n"
TO_DEVICES = TO_CONFIG + "10\n1 C\n"
TO_KEYS = TO_DEVICES + "10\n1 DOWN\n5\n1 C\n"

def slowed(name, frames):
    """A stored solution whose play starts after frames of nothing held: the same clear, that much slower."""
    return solution(name).replace(solution(name, True), solution(name, True) + f"{frames}\n", 1)


# Clears played in the shot's folder before it is taken (arguments, input script, frames), for the records screen.
CLEARS = [
    (["--stage", "1"], solution("stage01-normal.txt"), 700),
    (["--stage", "2"], slowed("stage02-normal.txt", 150), 900),
    (["--stage", "1", "--difficulty", "2"], slowed("stage01-hard.txt", 500), 1300),
]

# name, extra arguments, input script, scene, which time that scene begins (1 = first), frames after it begins; a shot
# whose name is in AFTER_CLEARS is taken after the clears above.
AFTER_CLEARS = {"records"}
SHOTS = [
    ("title", [], "", 1, 1, 60),
    ("config-menu", [], TO_CONFIG, 30, 1, 20),
    ("config-devices", [], TO_DEVICES, 31, 1, 20),
    ("config-keys", [], TO_KEYS, 32, 1, 20),
    ("conversation", ["--stage", "1"], solution("stage01-normal.txt"), 80, 1, 40),
    ("stage-intro", ["--stage", "1"], solution("stage01-normal.txt"), 90, 1, 30),
    ("stage1", ["--stage", "1"], solution("stage01-normal.txt"), 100, 1, 200),
    ("stage-clear", ["--stage", "1"], solution("stage01-normal.txt"), 99, 1, 60),
    ("pause", ["--stage", "1"], solution("stage01-normal.txt", True) + "60\n1 2\n30\n", 92, 1, 10),
    ("miss", ["--stage", "1"], solution("stage01-normal.txt", True) + "400 RIGHT\n", 97, 1, 20),
    ("hard-turn", ["--stage", "4"], solution("stage04-normal.txt") + "1 C\n40\n" * 6, 80, 1, 240),
    ("stage8-hard", ["--stage", "8", "--difficulty", "2"], solution("stage08-hard.txt"), 100, 1, 600),
    ("stage15-hard", ["--stage", "15", "--difficulty", "2"], solution("stage15-hard.txt"), 100, 1, 900),
    ("editor", ["--editor"], "30\n1 C\n20\n", 52, 1, 20),
    ("settings", [], "90\n1 DOWN\n5\n1 2\n5\n1 DOWN\n5\n1 LEFT\n5\n", 61, 1, 20),
    ("assist", ["--stage", "1", "--speed", "70", "--no-misses"], solution("stage01-normal.txt"), 100, 1, 200),
    ("records", [], "5\n1 X\n20\n", 60, 1, 10),
    ("ghost", ["--stage", "1", "--ghost", "target"], solution("stage01-normal.txt", True) + "40 LEFT\n400\n", 100, 1,
     140),
]


def play(kaede, folder, args, script, frames, extra):
    input_path = os.path.join(folder, "..", "input.txt")
    with open(input_path, "w") as f:
        f.write(script if script else "1\n")
    subprocess.run([kaede, "--headless", "--workdir", folder, "--input", input_path, "--frames", str(frames)] + args +
                   extra, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def run(kaede, game, args, script, frames, extra, clears=()):
    work = tempfile.mkdtemp(prefix="kaede-gallery-")
    try:
        folder = os.path.join(work, "game")
        shutil.copytree(game, folder, ignore=shutil.ignore_patterns("Log.txt", "save", "replays", "edit*.dat"))
        for clear_args, clear_script, clear_frames in clears:
            play(kaede, folder, clear_args + args[-2:], clear_script, clear_frames, [])
        play(kaede, folder, args, script, frames, extra)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def scene_start(kaede, game, args, script, scene, occurrence, clears):
    """The frame in which the scene begins for the occurrence-th time, or None."""
    trace = tempfile.mktemp(suffix=".jsonl")
    run(kaede, game, args, script, 6000, ["--trace", trace], clears)
    seen, last = 0, None
    with open(trace) as lines:
        for frame, line in enumerate(lines, start=1):
            state = json.loads(line)["func_state"]
            if state == scene and last != scene:
                seen += 1
                if seen == occurrence:
                    os.remove(trace)
                    return frame
            last = state
    os.remove(trace)
    return None


def main():
    build, out = sys.argv[1], sys.argv[2]
    kaede = os.path.abspath(os.path.join(build, "kaede"))
    game = os.path.abspath(os.path.join(build, "game"))
    for lang, folder in (("ja", out), ("en", os.path.join(out, "en"))):
        os.makedirs(folder, exist_ok=True)
        for name, args, script, scene, occurrence, after in SHOTS:
            if ONLY and name not in ONLY:
                continue
            args = args + ["--lang", lang]
            clears = CLEARS if name in AFTER_CLEARS else ()
            start = scene_start(kaede, game, args, script, scene, occurrence, clears)
            if start is None:
                print(f"{lang} {name}: scene {scene} never began", flush=True)
                continue
            frame = start + after
            picture = os.path.abspath(os.path.join(folder, name + ".png"))
            run(kaede, game, args, script, frame, ["--screenshot", f"{frame}:{picture}"], clears)
            print(f"{lang} {name}: frame {frame} -> {picture}", flush=True)


if __name__ == "__main__":
    main()
