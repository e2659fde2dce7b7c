# Whole pictures: the conversation backdrop and balloons, the key-configuration backdrop, the icon and
# かえで carrying ネコセンパイ.
import math
import os

from pixels import HERE, PALETTE, Canvas, hex_colour, load_grids

CREATURES = load_grids(os.path.join(HERE, 'creatures.txt'))


class Dice:
    """A fixed little random sequence, so every build draws the same stars and flowers."""

    def __init__(self, seed):
        self.state = seed

    def next(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7fffffff
        return (self.state >> 8) % n


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def conversation_backdrop():
    """64 x 48, shown ten times enlarged behind the portraits: a soft meadow under a morning sky."""
    c = Canvas(64, 48)
    top, low = hex_colour('8ccfff'), hex_colour('dff3ff')
    for y in range(48):
        for x in range(64):
            c.put(x, y, mix(top, low, y / 34.0) if y < 34 else low)
    for cx, cy, w in ((9, 8, 7), (44, 5, 9), (56, 14, 5), (26, 16, 5)):
        c.ellipse(cx, cy, w, 2.2, PALETTE['W'])
        c.ellipse(cx - w / 3.0, cy - 1.5, w / 2.5, 2.0, PALETTE['W'])
    far, near, shade = hex_colour('a8e0a0'), hex_colour('8ed47a'), hex_colour('78c068')
    for x in range(64):
        h1 = 32 + int(round(1.6 * math.sin(x / 5.0) + 1.0 * math.sin(x / 2.3 + 1.0)))
        for y in range(h1, 48):
            c.put(x, y, far)
    c.ellipse(12, 44, 26, 11, near)
    c.ellipse(52, 46, 24, 10, near)
    for y in range(40, 48):
        for x in range(64):
            if c.get(x, y) == far:
                c.put(x, y, near)
    dice = Dice(7)
    for _ in range(26):
        x, y = dice.next(64), 38 + dice.next(10)
        c.put(x, y, (PALETTE['W'], PALETTE['Y'], PALETTE['P'])[dice.next(3)])
        c.put(x, y + 1, shade)
    return c


def speech_balloon(tail_left_up):
    """76 x 16, drawn eight times enlarged: a white balloon whose tail points at the speaker, up and to
    the left for the speaker on the left (the other one is this turned half way round)."""
    c = Canvas(76, 16)
    for y in range(4, 15):
        for x in range(1, 75):
            c.put(x, y, PALETTE['W'] if y < 14 else PALETTE['w'])
    for x, y in ((1, 4), (74, 4), (1, 14), (74, 14)):
        c.put(x, y, None)
    for y in range(5):                  # the tail: its tip at the top, leaning left
        for x in range(12 + y, 12 + 3 * y + 1):
            c.put(x, y, PALETTE['W'])
    c.outline(PALETTE['K'])
    if tail_left_up:
        return c
    turned = Canvas(76, 16)
    for y in range(16):
        for x in range(76):
            turned.put(75 - x, 15 - y, c.get(x, y))
    return turned


def config_backdrop():
    """640 x 480 behind the key-configuration texts: a calm night, a big もぐらさん asleep on a hill."""
    c = Canvas(160, 120)
    top, low = hex_colour('141834'), hex_colour('2e2850')
    for y in range(120):
        for x in range(160):
            c.put(x, y, mix(top, low, y / 119.0))
    dice = Dice(11)
    for _ in range(70):
        x, y = dice.next(160), dice.next(80)
        c.put(x, y, mix(hex_colour('2e2850'), PALETTE['W'], 0.35 + dice.next(40) / 100.0))
    c.ellipse(140, 16, 7, 7, hex_colour('d8d4a8'))
    c.ellipse(143, 14, 6, 6, mix(top, low, 14 / 119.0))
    mole = Canvas(30, 30)
    mole.grid(CREATURES['mole.big'], 0, 0)
    dim = {}
    for row in mole.px:
        for p in row:
            if p is not None and p not in dim:
                dim[p] = mix(p, hex_colour('1a1c38'), 0.62)
    sleepy = mole.recoloured(dim).scaled(2)
    c.blit(sleepy, 92, 50)
    c.ellipse(120, 130, 70, 30, hex_colour('1e3438'))   # the hill, over the mole's feet
    c.ellipse(20, 132, 50, 22, hex_colour('1a2c32'))
    for i, (x, y) in enumerate(((90, 38), (82, 29), (72, 18))):   # the sleeping mole's "z z z"
        z = mix(hex_colour('2e2850'), PALETTE['W'], 0.4)
        size = 3 + i
        for t in range(size + 1):
            c.put(x + t, y, z)
            c.put(x + t, y + size, z)
            c.put(x + size - t, y + t, z)
    return c.scaled(4)


def icon(heroine_cell):
    c = Canvas(32, 32)
    c.blit(heroine_cell, 6, 1)
    return c


def carry_cat(heroine_cells, cat):
    """かえで carrying ネコセンパイ: her cells 0-4 doubled to 40 x 60, the cat peeking over her shoulder."""
    cells = []
    peeking = cat.mirrored()
    for i, cell in enumerate(heroine_cells[:5]):
        c = cell.scaled(2)
        bob = 1 if i in (1, 3) else 0
        c.blit(peeking, 21, 30 + bob)
        cells.append(c)
    return cells
