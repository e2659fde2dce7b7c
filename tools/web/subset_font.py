#!/usr/bin/env python3
"""Cuts the game's Japanese font down to the characters the game can draw, for the browser build.

Every character that appears in the game's sources and story (menus, key names, editor texts, the script)
is kept, with printable ASCII, the full-width forms, kana and Japanese punctuation, so any text the game
makes at run time from those parts still has its glyphs.
"""
import argparse
import pathlib

from fontTools import subset

RANGES = [(0x20, 0x7E), (0x3000, 0x303F), (0x3040, 0x30FF), (0xFF01, 0xFF9F), (0x2010, 0x2027)]
TEXT_SUFFIXES = {".cpp", ".h", ".txt", ".po", ".py"}


def characters(roots):
    wanted = set()
    for first, last in RANGES:
        wanted.update(range(first, last + 1))
    for root in roots:
        path = pathlib.Path(root)
        files = [path] if path.is_file() else [p for p in path.rglob("*") if p.suffix in TEXT_SUFFIXES]
        for f in files:
            wanted.update(ord(c) for c in f.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7E)
    return wanted


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("font")
    parser.add_argument("out")
    parser.add_argument("roots", nargs="+", help="files or folders whose characters are kept")
    args = parser.parse_args()
    options = subset.Options()
    options.hinting = True
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(args.font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(characters(args.roots)))
    subsetter.subset(font)
    subset.save_font(font, args.out, options)


if __name__ == "__main__":
    main()
