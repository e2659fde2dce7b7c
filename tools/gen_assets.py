#!/usr/bin/env python3
# Makes the game's pictures and sounds from the readable sources in tools/art and tools/music.
# Usage: gen_assets.py GAME_DIR [--lame PATH] [--work DIR] [--stamp FILE] [--only images|sounds]
#                     [--track title|stage|demo|effects]
import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source folders free of caches
TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(TOOLS, 'art'))
sys.path.insert(0, os.path.join(TOOLS, 'music'))

import gen_sounds  # noqa: E402
import pixels  # noqa: E402
import sheets  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('game_dir')
    parser.add_argument('--lame', default='lame')
    parser.add_argument('--work', help='folder for the intermediate WAV files')
    parser.add_argument('--stamp', help='file touched once everything is written')
    parser.add_argument('--only', choices=('images', 'sounds'))
    parser.add_argument('--track', choices=gen_sounds.TRACKS, help='make this track of the sounds alone')
    args = parser.parse_args()

    if args.only != 'sounds':
        for path, canvas in sheets.pictures():
            pixels.save_bmp(canvas, os.path.join(args.game_dir, path))
    if args.only != 'images':
        work = args.work or os.path.join(args.game_dir, '..', 'sound-work')
        tracks = (args.track,) if args.track else gen_sounds.TRACKS
        gen_sounds.make_sounds(args.game_dir, args.lame, work, tracks)
    if args.stamp:
        with open(args.stamp, 'w') as f:
            f.write('made\n')


if __name__ == '__main__':
    main()
