#!/usr/bin/env python3
"""Where a window's memory goes: the resident memory of the game after four seconds of the title, and of the empty SDL
program at its peak (stopped by gdb as it destroys its renderer), grouped by what is mapped (the heap, anonymous memory,
each library). Run under an X display, with the game's folder copied as in the peak-memory bench:

    DISPLAY=:NN SDL_AUDIODRIVER=dummy bench/memory_by_mapping.py build GAME_COPY
"""
import collections
import os
import re
import subprocess
import sys
import tempfile
import time


def by_mapping(pid):
    groups = collections.Counter()
    name = None
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                fields = line.split()
                name = os.path.basename(fields[5]) if len(fields) > 5 else "[anonymous]"
            elif line.startswith("Rss:"):
                groups[name] += int(line.split()[1])
    return groups


def game(build, folder):
    env = dict(os.environ, XDG_DATA_HOME=tempfile.mkdtemp())
    run = subprocess.Popen([f"{build}/kaede", "--workdir", folder, "--windowed", "--frames", "600"], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(4)
    groups = by_mapping(run.pid)
    run.kill()
    run.wait()
    return groups


def empty(build):
    # gdb holds the program at SDL_DestroyRenderer and runs this script on its process id meanwhile.
    with tempfile.TemporaryDirectory() as folder:
        pid_file, groups_file = os.path.join(folder, "pid"), os.path.join(folder, "groups")
        script = ("set breakpoint pending on\nbreak SDL_DestroyRenderer\nrun\n"
                  f"python import gdb; open('{pid_file}', 'w').write(str(gdb.selected_inferior().pid))\n"
                  f"shell {sys.executable} {os.path.abspath(__file__)} --print-pid-file {pid_file} > {groups_file}\n"
                  "kill\n")
        commands = os.path.join(folder, "commands.gdb")
        with open(commands, "w") as f:
            f.write(script)
        subprocess.run(["gdb", "-q", "-batch", "-x", commands, f"{build}/kaede_empty_window"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        groups = collections.Counter()
        with open(groups_file) as kept:
            for line in kept:
                kb, name = line.rstrip("\n").split("\t")
                groups[name] = int(kb)
    return groups


def main():
    if sys.argv[1] == "--print-pid-file":
        with open(sys.argv[2]) as f:
            for name, kb in by_mapping(int(f.read())).items():
                print(f"{kb}\t{name}")
        return
    build, folder = sys.argv[1], sys.argv[2]
    reference, ours = empty(build), game(build, folder)
    shown = ["libLLVM-15.so.1", "[heap]", "[anonymous]", "swrast_dri.so"]
    print("| mapping | empty program at its peak | game, 4 s of the title | more |")
    print("|---|---|---|---|")
    for name in shown + ["everything else", "in all"]:
        if name == "everything else":
            a = sum(v for k, v in reference.items() if k not in shown)
            b = sum(v for k, v in ours.items() if k not in shown)
        elif name == "in all":
            a, b = sum(reference.values()), sum(ours.values())
        else:
            a, b = reference[name], ours[name]
        print(f"| {name} | {a / 1024:.1f} MB | {b / 1024:.1f} MB | {(b - a) / 1024:+.1f} MB |")


main()
