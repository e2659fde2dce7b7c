# かえで on her balloons: the six cells of her sheet, built from her poses and three bobbing balloons.
import os

from pixels import HERE, PALETTE, Canvas, load_grids

GRIDS = load_grids(os.path.join(HERE, 'heroine.txt'))

BODY_X, BODY_Y = 1, 10   # where a pose grid sits in her 20 x 30 cell

# The three balloons: main and shade colour.
BALLOONS = [(PALETTE['P'], PALETTE['p']), (PALETTE['Y'], PALETTE['y']), (PALETTE['G'], PALETTE['g'])]

# Per cell: the pose, where each balloon's string ends (pose coordinates: a fist, or behind her head)
# and the balloons' top-left corners (cell coordinates). Cells 0-3 bob while she rises, 4 is the fast
# sink with the strings pulled taut, 5 the victory cheer.
CELLS = [
    ('float.0', [(1, 1), (8, 4), (15, 1)], [(0, 2), (6, 0), (13, 2)]),
    ('float.1', [(1, 1), (8, 4), (15, 1)], [(0, 1), (6, 0), (13, 2)]),
    ('float.0', [(1, 1), (8, 4), (15, 1)], [(0, 1), (6, 1), (13, 1)]),
    ('float.3', [(1, 1), (8, 4), (15, 1)], [(0, 2), (6, 1), (13, 1)]),
    ('sink', [(1, 1), (8, 4), (15, 1)], [(0, 0), (6, 0), (13, 0)]),
    ('cheer', [(1, 1), (8, 4), (11, 4)], [(0, 2), (5, 0), (10, 1)]),
]


def balloon(colours):
    c = Canvas(7, 8)
    c.grid(GRIDS['balloon'], 0, 0, {'X': colours[0], 'x': colours[1]})
    return c


def heroine_cell(index, colours=None, rider=None):
    """Cell index of her sheet, 20 x 30; with a rider, 20 x 40, and rider(canvas, index, dy) draws the
    one she carries on her back before her."""
    pose, ends, corners = CELLS[index]
    dy = 0 if rider is None else 10
    cell = Canvas(20, 30 + dy)
    for (ex, ey), (bx, by) in zip(ends, corners):
        cell.line(bx + 3, by + 8, BODY_X + ex, BODY_Y + dy + ey, PALETTE['l'])
    if rider is not None:
        rider(cell, index, dy)
    cell.grid(GRIDS[pose], BODY_X, BODY_Y + dy, colours)
    for i in (1, 0, 2):
        bx, by = corners[i]
        cell.blit(balloon(BALLOONS[i]), bx, by)
    return cell


def heroine_cells():
    return [heroine_cell(i) for i in range(6)]
