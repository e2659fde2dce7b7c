#!/usr/bin/env python3
# Builds the game's story data: dat/csv/kaiwa.csv from story.txt and stage/stage0-39.dat from stages/*.txt.
import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import stagemap  # noqa: E402
import story  # noqa: E402


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def main():
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="the game's working folder (build/game)")
    parser.add_argument("--story", default=str(here / "story.txt"))
    parser.add_argument("--stages", default=str(here / "stages"))
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    try:
        story_path = pathlib.Path(args.story)
        script = story.build_script(story_path.read_text(encoding="utf-8"), story_path.name)
        sources = [(p.name, p.read_text(encoding="utf-8"))
                   for p in sorted(pathlib.Path(args.stages).glob("stage*.txt"))]
        files = stagemap.build_stage_files(sources)
    except (story.StoryError, stagemap.StageError) as error:
        print(f"make_content: {error}", file=sys.stderr)
        return 1
    write(out / "dat" / "csv" / "kaiwa.csv", script)
    for number, data in files.items():
        write(out / "stage" / f"stage{number}.dat", data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
