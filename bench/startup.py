#!/usr/bin/env python3
"""Start-up time and peak resident memory of the game against the empty SDL program.

Usage: startup.py BUILD_DIR [REPEATS]
Each figure is the median of REPEATS runs, the game and its reference taken in turns so both see the same
load. The window figures need an X display: the script starts its own Xvfb when one is installed.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

DISPLAY = ":57"


def run(command, env=None):
    """Wall milliseconds, peak resident megabytes and CPU milliseconds of one run of command."""
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{command} ended with status {os.waitstatus_to_exitcode(status)}")
    return wall, usage.ru_maxrss / 1024, (usage.ru_utime + usage.ru_stime) * 1000


def medians(pairs_of_commands, repeats, env=None):
    results = [([], [], []) for _ in pairs_of_commands]
    for _ in range(repeats):
        for index, command in enumerate(pairs_of_commands):
            for into, value in zip(results[index], run(command, env)):
                into.append(value)
    return [(statistics.median(w), statistics.median(r), min(w), max(w), statistics.median(c))
            for w, r, c in results]


def report(label, game, reference):
    print(f"{label:34s} game {game[0]:7.1f} ms wall (range {game[2]:.1f}-{game[3]:.1f}), {game[4]:6.1f} ms CPU, "
          f"{game[1]:6.1f} MB   empty SDL {reference[0]:6.1f} ms wall, {reference[4]:6.1f} ms CPU, "
          f"{reference[1]:6.1f} MB   ratio wall {game[0] / reference[0]:5.2f}  CPU {game[4] / reference[4]:5.2f}  "
          f"memory {game[1] / reference[1]:5.2f}")


def main():
    build = sys.argv[1]
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    kaede = os.path.join(build, "kaede")
    empty = os.path.join(build, "kaede_empty_window")
    work = tempfile.mkdtemp(prefix="kaede-bench-")
    game = os.path.join(work, "game")
    shutil.copytree(os.path.join(build, "game"), game)
    try:
        first = [kaede, "--headless", "--workdir", game, "--frames", "1"]
        results = medians([first, [empty, "--headless"]], repeats)
        report("start to first frame, headless", results[0], results[1])

        if shutil.which("Xvfb"):
            xvfb = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "1280x1024x24"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1.0)
            env = dict(os.environ, DISPLAY=DISPLAY)
            try:
                window = [kaede, "--workdir", game, "--frames", "1"]
                results = medians([window, [empty]], repeats, env)
                report("start to first frame, window", results[0], results[1])
                title = [kaede, "--workdir", game, "--frames", "120"]
                results = medians([title, [empty]], max(3, repeats // 3), env)
                report("window, two seconds of the title", results[0], results[1])
            finally:
                xvfb.terminate()
                xvfb.wait()
        else:
            print("start to first frame, window: Xvfb is not installed, skipped")

    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
