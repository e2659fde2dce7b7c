# Blocks, the editor's cursors and marks, the big もぐらさん and ろろ's beam.
import math
import os

from pixels import HERE, PALETTE, Canvas, load_grids

GRIDS = load_grids(os.path.join(HERE, 'blocks.txt'))
CREATURES = load_grids(os.path.join(HERE, 'creatures.txt'))


def turned(rows, turns):
    """A square grid turned clockwise by quarter turns."""
    for _ in range(turns):
        rows = [''.join(rows[len(rows) - 1 - y][x] for y in range(len(rows))) for x in range(len(rows[0]))]
    return rows


def from_grid(*layers):
    """16 x 16 grids, each (name, quarter turns) or a name, stacked and doubled to 32 x 32."""
    c = Canvas(16, 16)
    for layer in layers:
        name, turns = layer if isinstance(layer, tuple) else (layer, 0)
        c.grid(turned(GRIDS[name], turns), 0, 0)
    return c.scaled(2)


def arrows():
    """Up, down, right, left, in the order of the image slots."""
    return [from_grid('sign', ('arrow', turns)) for turns in (0, 2, 1, 3)]


def corner_frame(colour, shade, arrows_too=False):
    """A 32 x 32 cursor: four thick corner brackets, open in the middle."""
    c = Canvas(32, 32)
    for x0, y0, sx, sy in ((0, 0, 1, 1), (31, 0, -1, 1), (0, 31, 1, -1), (31, 31, -1, -1)):
        for i in range(10):
            for t in range(3):
                c.put(x0 + sx * i, y0 + sy * t, colour if t < 2 else shade)
                c.put(x0 + sx * t, y0 + sy * i, colour if t < 2 else shade)
    if arrows_too:
        for i in range(4):   # small up and down arrows on both sides: this cell's contents move
            for x in (2, 29):
                for dx in range(-i, i + 1):
                    c.put(x + dx, 11 + i, colour)
                    c.put(x + dx, 20 - i, colour)
    c.outline(PALETTE['K'])
    return c


def preview_frame():
    """The editor's preview window, drawn 3.5 times enlarged behind the chosen entry."""
    c = Canvas(32, 32, PALETTE['c'])
    for i in range(32):
        for t, name in ((0, 'K'), (1, 'Y'), (2, 'y'), (3, 'K')):
            for x, y in ((i, t), (i, 31 - t), (t, i), (31 - t, i)):
                c.put(x, y, PALETTE[name])
    for x, y in ((0, 0), (31, 0), (0, 31), (31, 31)):
        c.put(x, y, None)
    return c


def big_mole():
    """The big もぐらさん marker: a mole climbing out of its mound, 64 x 64."""
    c = Canvas(32, 32)
    c.grid(CREATURES['mole.big'], 1, 2)
    mound = [
        '......KKKKKKKKKKKKKKKKKKKK......',
        '....KKDDDDtDDDDDDDDDDtDDDDKK....',
        '..KKDDtDDDDDDDdDDDDDDDDDdDDDKK..',
        '.KDDDDDDDdDDDDDDDDDtDDDDDDDDDDK.',
        'KddDDDDDDDDDDtDDDDDDDDDDDDddDDdK',
        'KdddddddddddddddddddddddddddddK.',
        '.KKKKKKKKKKKKKKKKKKKKKKKKKKKKK..',
    ]
    c.grid(mound, 0, 25)
    return c.scaled(2)


def sparkle(canvas, x, y, size, colour):
    for i in range(-size, size + 1):
        canvas.put(x + i, y, colour)
        canvas.put(x, y + i, colour)


def beam_cells():
    """ろろ's charging ring: five 96 x 96 frames of sparkles turning around her, open in the middle."""
    cells = []
    for k in range(5):
        c = Canvas(96, 96)
        for i in range(8):
            a = (i / 8.0 + k / 40.0) * 2 * math.pi
            r = 38 if i % 2 == 0 else 32
            x, y = 48 + int(round(r * math.cos(a))), 48 + int(round(r * math.sin(a)))
            sparkle(c, x, y, 3 if i % 2 == 0 else 2, PALETTE['Y'])
            c.put(x, y, PALETTE['W'])
        for i in range(24):
            a = (i / 24.0 - k / 60.0) * 2 * math.pi
            c.put(48 + int(round(44 * math.cos(a))), 48 + int(round(44 * math.sin(a))), PALETTE['c'])
        c.outline(PALETTE['u'])
        cells.append(c)
    return cells


def beam_orb():
    """The growing beam: a glowing orb, drawn from no size upwards."""
    c = Canvas(64, 64)
    for r, name in ((30, 'u'), (27, 'U'), (22, 'P'), (16, 'Y'), (9, 'W')):
        c.ellipse(31.5, 31.5, r, r, PALETTE[name])
    return c
