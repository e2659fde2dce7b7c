#!/usr/bin/env python3
"""The real window's cost: CPU per second of the game's window against the present reference (an SDL program that
uploads a 640 x 480 picture into a streaming texture and presents it 60 times a second), side by side in turns, at
--scale 1, --scale 2 and fullscreen on a 1920 x 1080 Xvfb screen with openbox, on the title, in stage 1 standing and
in stage 1 rising and sinking; then the longest frame (main-thread CPU) of the first 120 frames of a stage start
with SDL's dummy audio device against that run's median frame.

Usage: window_cpu.py BUILD_DIR [ROUNDS]
The CPU figures run without an audio device (SDL_AUDIODRIVER=none), so that both programs do the same work apart
from the game's own: the reference mixes no sound either.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

DISPLAY = ":58"
TICKS = os.sysconf("SC_CLK_TCK")
WARM_SECONDS = 3.0
SPAN_SECONDS = 5.0


def cpu_seconds(pid):
    """User and system CPU of every thread of the process so far."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def share_of_a_core(command, env):
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        time.sleep(WARM_SECONDS)
        if process.poll() is not None:
            raise RuntimeError(f"{command} ended early with status {process.returncode}")
        start_cpu, start = cpu_seconds(process.pid), time.monotonic()
        time.sleep(SPAN_SECONDS)
        end_cpu, end = cpu_seconds(process.pid), time.monotonic()
    finally:
        process.terminate()
        out, _ = process.communicate(timeout=10)
    return (end_cpu - start_cpu) / (end - start), out.strip()


def play_script(path, moving):
    """Stage 1's way in (the opening conversation read through, the intro, the set-up), then either nothing held (the
    heroine stands on her start block, every frame the same picture) or the float key tapped again and again (she
    rises and sinks in place, every frame a new picture)."""
    with open("tools/content/solutions/stage01-normal.txt") as solution:
        lines = [line for line in solution if not line.startswith("#")][:166]
    with open(path, "w") as script:
        script.writelines(lines)
        script.write("12 C\n36\n" * 800 if moving else "36000\n")


def main():
    build = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    kaede = os.path.abspath(os.path.join(build, "kaede"))
    reference = os.path.abspath(os.path.join(build, "kaede_present_reference"))
    work = tempfile.mkdtemp(prefix="kaede-window-bench-")
    script, moving = os.path.join(work, "stage1.txt"), os.path.join(work, "stage1-moving.txt")
    play_script(script, False)
    play_script(moving, True)
    env = dict(os.environ, DISPLAY=DISPLAY, XDG_DATA_HOME=os.path.join(work, "xdg"), SDL_AUDIODRIVER="none")
    servers = [subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "1920x1080x24"], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)]
    time.sleep(1)
    servers.append(subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    time.sleep(1)
    try:
        sizes = [("--scale 1", ["--scale", "1", "--windowed"], ["--scale", "1"]),
                 ("--scale 2", ["--scale", "2", "--windowed"], ["--scale", "2"]),
                 ("fullscreen 1920x1080", ["--fullscreen"], ["--fullscreen"])]
        scenes = [("title", []), ("stage 1", ["--stage", "1", "--input", script]),
                  ("stage 1 moving", ["--stage", "1", "--input", moving])]
        renderer = ""
        for scene, scene_args in scenes:
            for size, game_args, reference_args in sizes:
                game, ref = [], []
                for _ in range(rounds):
                    game.append(share_of_a_core([kaede] + game_args + scene_args, env)[0])
                    share, renderer = share_of_a_core([reference] + reference_args, env)
                    ref.append(share)
                g, r = statistics.median(game), statistics.median(ref)
                print(f"{scene:14s} {size:21s} game {g * 100:5.1f} % of a core (range {min(game) * 100:.1f}-"
                      f"{max(game) * 100:.1f})   reference {r * 100:5.1f} %   ratio {g / r:5.2f}", flush=True)
        log = os.path.join(work, "xdg", "kaede-fuwaring", "Log.txt")
        fallback = os.path.exists(log) and "software renderer" in open(log, encoding="utf-8").read()
        print(f"renderer SDL chose for the reference: {renderer}; the game "
              f"{'fell back to the software renderer' if fallback else 'used a graphics card renderer (no fallback line in Log.txt)'}")

        # The first 120 frames from the stage intro on, with a sound device that decodes and mixes.
        trace, frames = os.path.join(work, "trace.jsonl"), os.path.join(work, "frames.txt")
        stall_env = dict(env, SDL_AUDIODRIVER="dummy")
        for run in range(rounds):
            subprocess.run([kaede, "--scale", "1", "--windowed", "--stage", "1", "--input", script, "--frames", "400",
                            "--trace", trace, "--frame-cpu", frames], env=stall_env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            scenes_of = [line.split('"func_state":', 1)[1].split(",", 1)[0] for line in open(trace)]
            start = scenes_of.index("90")
            cpu = [int(line.split()[1]) for line in open(frames)][start:start + 120]
            median = statistics.median(cpu)
            print(f"stage start, run {run + 1}: longest frame {max(cpu) / 1000:.2f} ms, median {median / 1000:.2f} ms, "
                  f"ratio {max(cpu) / median:.2f} (frames {start + 1}-{start + 120})", flush=True)
    finally:
        for server in reversed(servers):
            server.terminate()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
