#!/usr/bin/env python3
# Builds the game's story data: dat/csv/kaiwa.csv from story.txt, its English twin dat/csv/kaiwa-en.csv from
# story-en.txt, and stage/stage0-39.dat from stages/*.txt.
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
    parser.add_argument("--story-en", default=str(here / "story-en.txt"))
    parser.add_argument("--stages", default=str(here / "stages"))
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    try:
        story_path = pathlib.Path(args.story)
        original = story_path.read_text(encoding="utf-8")
        script = story.build_script(original, story_path.name)
        english_path = pathlib.Path(args.story_en)
        english = story.build_translated_script(original, english_path.read_text(encoding="utf-8"),
                                                english_path.name)
        sources = [(p.name, p.read_text(encoding="utf-8"))
                   for p in sorted(pathlib.Path(args.stages).glob("stage*.txt"))]
        files = stagemap.build_stage_files(sources)
    except (story.StoryError, stagemap.StageError) as error:
        print(f"make_content: {error}", file=sys.stderr)
        return 1
    write(out / "dat" / "csv" / "kaiwa.csv", script)
    write(out / "dat" / "csv" / "kaiwa-en.csv", english)
    for number, data in files.items():
        write(out / "stage" / f"stage{number}.dat", data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
