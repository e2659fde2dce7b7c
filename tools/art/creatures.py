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
    """Still, two steps, in the air, landing: 60 x 60 each, doubled from 30 x 30."""
    poses = [(0, 'mole.feet.0', 27), (0, 'mole.feet.1', 27), (0, 'mole.feet.2', 27),
             (-3, 'mole.feet.air', 24), (1, 'mole.feet.land', 28)]
    cells = []
    for body_dy, feet, feet_y in poses:
        c = Canvas(30, 30)
        c.grid(GRIDS[feet], 0, feet_y)
        c.grid(GRIDS['mole.body'], 0, body_dy)
        cells.append(c.scaled(2))
    return cells


def rolo_cells():
    """Idle, beam stance, off the ground, and two spare frames (a hop of each stance)."""
    cells = []
    for name, dy in (('rolo.0', 0), ('rolo.1', 0), ('rolo.2', 0), ('rolo.0', -1), ('rolo.1', -1)):
        c = Canvas(30, 30)
        c.grid(GRIDS[name], 0, dy)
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
        c.grid(RIDER['back.buns'], 9, 8 + dy, NENE_COLOURS)
        c.grid(GRIDS[body], 0, 18 + dy, NENE_COLOURS)
        c.grid(RIDER['head'], 9, 8 + dy, NENE_COLOURS)
        cells.append(c.scaled(2))
    return cells


def bomb():
    c = Canvas(16, 16)
    c.grid(GRIDS['bomb'], 0, 0)
    return c.scaled(2)
