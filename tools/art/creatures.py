# ネコセンパイ, もぐらさん, ろろ, ねね and the bomb: their cells built from creatures.txt.
import os

from pixels import HERE, Canvas, hex_colour, load_grids

GRIDS = load_grids(os.path.join(HERE, 'creatures.txt'))
RIDER = load_grids(os.path.join(HERE, 'riders.txt'))


def cat():
    """ネコセンパイ sitting, 20 x 20, facing right (the game mirrors it the other way round)."""
    c = Canvas(20, 20)
    c.grid(GRIDS['cat'], 0, 0)
    return c


def mole_cells():
    """Still, two steps, in the air, landing: 60 x 60 each, doubled from 30 x 30. The game draws these
    cells 28 pixels above the mole's centre, so the mole sits in the bottom middle of its cell with its
    feet on the last row, as wide as the 20 pixels it touches."""
    cells = []
    for feet in ('mole.feet.0', 'mole.feet.1', 'mole.feet.2', 'mole.feet.air', 'mole.feet.land'):
        c = Canvas(30, 30)
        c.grid(GRIDS[feet], 8, 29)
        c.grid(GRIDS['mole.body'], 8, 22)
        cells.append(c.scaled(2))
    return cells


# The game draws ろろ's and ねね's 60 x 60 cells 28 pixels above their centres: their grids are set
# this many rows lower so that their feet stand on the cell's last row.
ROLO_FEET, NENE_FEET = 4, 2


def rolo_cells():
    """Idle, beam stance, off the ground, and two spare frames (a hop of each stance)."""
    cells = []
    for name, dy in (('rolo.0', 0), ('rolo.1', 0), ('rolo.2', 0), ('rolo.0', -1), ('rolo.1', -1)):
        c = Canvas(30, 30)
        c.grid(GRIDS[name], 0, ROLO_FEET + dy)
        cells.append(c.scaled(2))
    return cells


# ねね: light-brown buns and a pink romper.
NENE_COLOURS = {'H': hex_colour('c88a50'), 'h': hex_colour('8a5a30'), 'i': hex_colour('f0c080'),
                'e': hex_colour('6a3a1e'), 'O': hex_colour('ff9cc4'), 'o': hex_colour('e070a0'),
                'Q': hex_colour('ffffff'), 'q': hex_colour('f0d0e0')}


def nene_cells():
    """The walking rule's cells: still, two steps, in the air, landing."""
    poses = [('nene.body.0', 0), ('nene.body.1', 0), ('nene.body.2', 0), ('nene.body.air', -3),
             ('nene.body.land', 1)]
    cells = []
    for body, dy in poses:
        c = Canvas(30, 30)
        dy += NENE_FEET
        c.grid(RIDER['back.buns'], 9, 8 + dy, NENE_COLOURS)
        c.grid(GRIDS[body], 0, 18 + dy, NENE_COLOURS)
        c.grid(RIDER['head'], 9, 8 + dy, NENE_COLOURS)
        cells.append(c.scaled(2))
    return cells


def bomb():
    c = Canvas(16, 16)
    c.grid(GRIDS['bomb'], 0, 0)
    return c.scaled(2)


def walker():
    """ぽてぽて, facing left: drawn by its centre like the bomb, and nothing like it."""
    c = Canvas(16, 16)
    c.grid(GRIDS['walker'], 0, 0)
    return c.scaled(2)
