#!/usr/bin/env python3
"""Makes the story stages' targets from their stored solutions: for each stage and difficulty, the play frames of the
solver's clear and the input lines of its play, as a C++ table the game includes. A stage solved again gets its new
target with the next build.

Usage: tools/gen_targets.py SOLUTIONS_DIR OUT_FILE
"""
import pathlib
import re
import sys

NAME = re.compile(r"stage(\d\d)-(normal|hard)\.txt$")


def play_part(path):
    """The lines from the "# play" mark on (comments left out) and the frames they hold."""
    lines, frames, in_play = [], 0, False
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.strip() == "# play":
            in_play = True
            continue
        if not in_play or not line.strip() or line.startswith("#"):
            continue
        count = int(line.split()[0])
        if count < 0:
            sys.exit(f"{path}: a negative count in '{line}'")
        frames += count
        lines.append(line.strip())
    if not in_play:
        sys.exit(f"{path}: no '# play' mark")
    return frames, lines


def c_string(lines):
    return '"' + "".join(line.replace("\\", "\\\\").replace('"', '\\"') + "\\n" for line in lines) + '"'


def main():
    solutions, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    rows = []
    for path in sorted(solutions.glob("stage*.txt")):
        match = NAME.search(path.name)
        if not match:
            continue
        stage, difficulty = int(match.group(1)), 1 if match.group(2) == "normal" else 2
        frames, lines = play_part(path)
        rows.append(f"    {{{stage}, {difficulty}, {frames},\n     {c_string(lines)}}},")
    text = (
        "// Made by tools/gen_targets.py from tools/content/solutions; remade by the build whenever a solution changes.\n"
        + "constexpr StageTarget kStageTargets[] = {\n"
        + "\n".join(rows)
        + "\n};\n"
    )
    out.parent.mkdir(parents=True, exist_ok=True)
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
