# かえで on her balloons: the six cells of her sheet, built from her poses and three bobbing balloons.
import os

from pixels import HERE, PALETTE, Canvas, load_grids

GRIDS = load_grids(os.path.join(HERE, 'heroine.txt'))

BODY_X, BODY_Y = 3, 10   # where a pose grid sits in her 20 x 30 cell

# The three balloons: main and shade colour.
BALLOONS = [(PALETTE['P'], PALETTE['p']), (PALETTE['Y'], PALETTE['y']), (PALETTE['G'], PALETTE['g'])]

# Per cell: the pose, how far it sits below the others, where each balloon's string ends (pose
# coordinates: her fists) and the balloons' top-left corners (cell coordinates). The balloons stay a
# bunch over her head, inside her width, so no part of her shows beside the place she touches. Cells
# 0-3 bob while she rises, 4 is the fast sink with the strings pulled taut, 5 the victory cheer, drawn
# two pixels higher than her play cells and so set one row lower to keep her feet on the block.
FISTS = [(5, 0), (6, 1), (8, 0)]
CELLS = [
    ('float.0', 0, FISTS, [(3, 2), (6, 0), (9, 2)]),
    ('float.1', 0, FISTS, [(3, 1), (6, 0), (9, 2)]),
    ('float.0', 0, FISTS, [(3, 1), (6, 1), (9, 1)]),
    ('float.3', 0, FISTS, [(3, 2), (6, 1), (9, 1)]),
    ('sink', 0, FISTS, [(3, 1), (6, 0), (9, 1)]),
    ('cheer', 1, FISTS, [(3, 2), (6, 0), (9, 2)]),
]


def balloon(colours):
    c = Canvas(7, 8)
    c.grid(GRIDS['balloon'], 0, 0, {'X': colours[0], 'x': colours[1]})
    return c


def heroine_cell(index, colours=None, rider=None):
    """Cell index of her sheet, 20 x 30; with a rider, 20 x 40, and rider(canvas, index, dy) draws the
    one she carries on her back before her."""
    pose, lower, ends, corners = CELLS[index]
    dy = 0 if rider is None else 10
    cell = Canvas(20, 30 + dy)
    for (ex, ey), (bx, by) in zip(ends, corners):
        cell.line(bx + 3, by + lower + 7, BODY_X + ex, BODY_Y + lower + dy + ey, PALETTE['l'])
    if rider is not None:
        rider(cell, index, dy)
    cell.grid(GRIDS[pose], BODY_X, BODY_Y + lower + dy, colours)
    for i in (1, 0, 2):
        bx, by = corners[i]
        cell.blit(balloon(BALLOONS[i]), bx, by + lower)
    return cell


def heroine_cells():
    return [heroine_cell(i) for i in range(6)]
