# Pixel canvas, text-grid sprites and the 24-bit BMP writer behind every picture of the game.
import os
import struct

# Pixels of exactly this colour are left out when the game draws a picture.
TRANSPARENT = (128, 128, 255)

HERE = os.path.dirname(os.path.abspath(__file__))


def hex_colour(text):
    text = text.lstrip('#')
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16))


def load_palette(path=os.path.join(HERE, 'palette.txt')):
    """Reads 'X #rrggbb name' lines: one character per colour, '.' is always transparent."""
    palette = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.lstrip().startswith('#'):
                continue
            parts = line.split()
            if len(parts) >= 2:
                palette[parts[0]] = hex_colour(parts[1])
    return palette


PALETTE = load_palette()


def load_grids(path):
    """Reads '== name' headed text grids; a grid ends at a blank line. Lines keep their spacing."""
    grids = {}
    name = None
    rows = []
    with open(path, encoding='utf-8') as f:
        for raw in f:
            line = raw.rstrip('\n').rstrip()
            if line.startswith('=='):
                if name is not None:
                    grids[name] = rows
                name = line[2:].strip()
                rows = []
            elif name is not None and line and not line.startswith('#'):
                rows.append(line)
            elif name is not None and not line and rows:
                grids[name] = rows
                name = None
                rows = []
    if name is not None:
        grids[name] = rows
    return grids


class Canvas:
    """A picture in RGB tuples; None marks a transparent pixel."""

    def __init__(self, width, height, fill=None):
        self.width = width
        self.height = height
        self.px = [[fill] * width for _ in range(height)]

    def get(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.px[y][x]
        return None

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = colour

    def fill_rect(self, x, y, w, h, colour):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, colour)

    def grid(self, rows, x, y, colours=None, mirror=False):
        """Stamps a text grid with its top-left at (x, y); '.' and ' ' leave the canvas as it is."""
        width = max(len(r) for r in rows)
        for gy, row in enumerate(rows):
            for gx, ch in enumerate(row):
                if ch in '. ':
                    continue
                colour = (colours or {}).get(ch) or PALETTE.get(ch)
                if colour is None:
                    raise KeyError('colour %r has no entry in the palette' % ch)
                tx = x + (width - 1 - gx if mirror else gx)
                self.put(tx, y + gy, colour)

    def blit(self, other, x, y, mirror=False):
        for sy in range(other.height):
            for sx in range(other.width):
                c = other.px[sy][sx]
                if c is not None:
                    self.put(x + (other.width - 1 - sx if mirror else sx), y + sy, c)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def ellipse(self, cx, cy, rx, ry, colour):
        """A filled ellipse on pixel centres (cx, cy may be halves)."""
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.put(x, y, colour)

    def outline(self, colour, diagonal=False):
        """Rings every figure with colour on the transparent pixels that touch it."""
        steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            steps += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        marks = []
        for y in range(self.height):
            for x in range(self.width):
                if self.px[y][x] is None and any(
                        self.get(x + dx, y + dy) not in (None, colour) for dx, dy in steps):
                    marks.append((x, y))
        for x, y in marks:
            self.px[y][x] = colour

    def scaled(self, factor):
        out = Canvas(self.width * factor, self.height * factor)
        for y in range(out.height):
            for x in range(out.width):
                out.px[y][x] = self.px[y // factor][x // factor]
        return out

    def mirrored(self):
        out = Canvas(self.width, self.height)
        for y in range(self.height):
            out.px[y] = list(reversed(self.px[y]))
        return out

    def recoloured(self, mapping):
        out = Canvas(self.width, self.height)
        for y in range(self.height):
            out.px[y] = [mapping.get(c, c) for c in self.px[y]]
        return out


def sheet(cells, across, down):
    """Lays equal cells out left to right, then top to bottom, the way the game cuts them."""
    w, h = cells[0].width, cells[0].height
    out = Canvas(w * across, h * down)
    for i, cell in enumerate(cells):
        out.blit(cell, (i % across) * w, (i // across) * h)
    return out


def bmp_bytes(canvas):
    row_size = (canvas.width * 3 + 3) & ~3
    data = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray()
        for c in canvas.px[y]:
            r, g, b = c if c is not None else TRANSPARENT
            row += bytes((b, g, r))
        row += b'\0' * (row_size - len(row))
        data += row
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, canvas.width, canvas.height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + bytes(data)


def save_bmp(canvas, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = bmp_bytes(canvas)
    if os.path.exists(path):
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    with open(path, 'wb') as f:
        f.write(data)
