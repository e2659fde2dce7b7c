#!/usr/bin/env python3
# Makes the desktop icons (hicolor PNGs with see-through background) from the game's own window icon, and a 48 x 48
# one drawn for its size.
# Usage: make_icons.py OUT_DIR NAME [--stamp FILE]  ->  OUT_DIR/hicolor/SIZExSIZE/apps/NAME.png
import argparse
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # keep the source folders free of caches
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), 'art'))

import creatures  # noqa: E402
import heroine  # noqa: E402
import scenes  # noqa: E402
from pixels import Canvas  # noqa: E402

# Whole multiples of the 32 x 32 icon only, so every pixel of the art stays a crisp square.
SIZES = (32, 64, 128, 256)


def icon48():
    """The icon theme's smallest size, which no whole multiple of 32 gives: かえで floating down to ネコセンパイ,
    both at one pixel a pixel, so software centres need not blur the 64 one down."""
    c = Canvas(48, 48)
    c.blit(heroine.heroine_cell(0), 4, 2)
    c.blit(creatures.cat(), 25, 26)
    return c


def write_icon(out_dir, name, canvas):
    folder = os.path.join(out_dir, 'hicolor', '%dx%d' % (canvas.width, canvas.height), 'apps')
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + '.png'), 'wb') as f:
        f.write(png_bytes(canvas))


def png_bytes(canvas):
    """An 8-bit RGBA PNG; the canvas's transparent pixels get alpha 0."""
    raw = bytearray()
    for row in canvas.px:
        raw.append(0)  # no filter
        for c in row:
            raw += bytes((0, 0, 0, 0)) if c is None else bytes((c[0], c[1], c[2], 255))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack('>IIBBBBB', canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(raw), 9))
            + chunk(b'IEND', b''))


def main():
    parser = argparse.ArgumentParser(description='Makes the hicolor desktop icons from the game icon.')
    parser.add_argument('out_dir')
    parser.add_argument('name')
    parser.add_argument('--stamp', help='file touched once everything is written')
    args = parser.parse_args()

    icon = scenes.icon(heroine.heroine_cell(0))
    for size in SIZES:
        write_icon(args.out_dir, args.name, icon.scaled(size // icon.width))
    write_icon(args.out_dir, args.name, icon48())
    if args.stamp:
        with open(args.stamp, 'w') as f:
            f.write('made\n')


if __name__ == '__main__':
    main()
