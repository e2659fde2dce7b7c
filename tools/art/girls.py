# The fourteen girls of the story: their looks as data, and their portraits built from shared layers.
import os

from pixels import HERE, Canvas, hex_colour, load_grids

GRIDS = load_grids(os.path.join(HERE, 'girls.txt'))

# name, portrait file, carry file, back hair, front hair, accessory, body,
# hair (main, shade, light), eyes, outfit (main, shade, second, second shade), accent, accessory (main, shade)
GIRLS = [
    ('さくら', 'SAKURA', 'WAKABA', 'twintails', 'bangs', 'ribbons', 'dress',
     'ff9cc4 d65c94 ffd0e4', 'c83c78', 'fff4f8 f0c8dc ff7eaa e0507e', 'ff5a6e', 'e8405e a02048'),
    ('すみれ', 'SUMIRE', 'SUMIRE', 'long', 'hime', 'flower', 'dress',
     '8a5cc8 5a3a96 b894ec', '6a3aa8', '7a4cb8 52308a e0d0fa b8a0e0', 'ffd84a', 'fff0a0 e0a020'),
    ('ひなた', 'HINATA', 'HINATA', 'none', 'messy', 'clip', 'sporty',
     'ffb43c d87a1e ffe08a', 'b06010', 'ffc83c e09418 4a74c8 2c4a90', 'ff6a3a', 'ff6a3a c83c1e'),
    ('かすみ', 'KASUMI', 'KASUMI', 'wavy', 'swept', 'headband', 'dress',
     'e4e4f4 a8a8cc ffffff', '7a7ab8', '96aad6 6a7eb0 ffffff dcdcf0', 'ffffff', '7a86c8 4e5a9a'),
    ('ともえ', 'TOMOE', 'TOMOE', 'ponytail', 'bangs', 'headband', 'hakama',
     '4a3a5a 2a2036 76668a', '3a2a4a', '3c4698 262c66 ffffff dcdcf0', 'e83c46', 'e83c46 a8202c'),
    ('るるる', 'RURURU', 'RURURU', 'buns', 'messy', 'star', 'dress',
     '82e8c8 3eae96 c8fff0', '8a4ac8', 'ffa23c d8701e fff4c0 f0d080', 'ff5a6e', 'ffe04a d8a010'),
    ('しずく', 'SHIZUKU', 'SHIZUKU', 'none', 'hime', 'clip', 'sailor',
     '4a7ee0 2c4ea8 8cbcff', '2c58b8', '3a4a9c 262e6c ffffff dcdcf0', 'ff5a6e', '8ad0ff 4a90d8'),
    ('なぎさ', 'NAGISA', 'NAGISA', 'sidetail', 'swept', 'hat', 'sailor',
     '3cc8c8 1e8c98 a0f4f0', '1e7a8a', '2aa0b4 1a6e86 ffffff dcdcf0', 'ffd84a', 'fae6a0 d8b866'),
    ('ちえり', 'CHIERI', 'CHIERI', 'pigtails', 'bangs', 'clip', 'dress',
     'e83c50 a41e3a ff8a96', 'a41e3a', 'ff7a8a d84a66 ffffff f0d0da', 'ffffff', '6ad46a 2e9a48'),
    ('ミルキー', 'MIRUKI', 'MIRUKI', 'fluffy', 'bangs', 'bow', 'dress',
     'fff2d0 e0c896 ffffff', 'c87a9a', 'ffb4cc e880a4 ffffff f0dce6', 'ffffff', 'ff7eaa d0406e'),
    ('いぶき', 'IBUKI', 'IBUKI', 'none', 'swept', 'leaf', 'sporty',
     '5cc05a 30864a 9ae88a', '2e7a3a', 'f4f4f4 c8c8d8 46b45e 2a8046', 'ffd84a', 'ff9a3a c8641c'),
    ('さやか', 'SAYAKA', 'SAYAKA', 'ponytail', 'swept', 'bow', 'sailor',
     '2e3a7a 1a2050 5a6cb0', '2a3a8a', '2e3a7a 1a2050 ffffff dcdcf0', 'e83c46', 'e83c46 a8202c'),
    ('ゆらさん', 'YURA', 'YURA', 'verylong', 'hime', 'flower', 'hakama',
     'b8a0e0 8068b4 e4d8ff', '7a5aa8', 'a04a8a 70305e fff4fa ead8e6', 'ffd84a', 'ffb4cc e0709a'),
    ('ふみこ', 'FUMIKO', 'FUMIKO', 'braids', 'bangs', 'glasses', 'dress',
     '8a5a36 5e3a24 b8845a', '5e3a24', '8a9a4a 5e6e2e fff4e0 e8d8b8', 'e83c46', 'e83c46 a8202c'),
]


class Girl:
    def __init__(self, row):
        (self.name, self.mini, self.carry, self.back, self.front, self.acc, self.body,
         hair, eyes, outfit, accent, acc) = row
        hair = [hex_colour(c) for c in hair.split()]
        outfit = [hex_colour(c) for c in outfit.split()]
        acc = [hex_colour(c) for c in acc.split()]
        self.colours = {'H': hair[0], 'h': hair[1], 'i': hair[2], 'e': hex_colour(eyes),
                        'O': outfit[0], 'o': outfit[1], 'Q': outfit[2], 'q': outfit[3],
                        'J': hex_colour(accent), 'A': acc[0], 'a': acc[1]}


def all_girls():
    return [Girl(row) for row in GIRLS]


def layer(canvas, name, y, colours):
    rows = GRIDS.get(name)
    if rows:
        canvas.grid(rows, 0, y, colours)


def portrait(girl):
    """The girl standing, 20 x 35, facing left: her picture in play, on the title and in conversations."""
    c = Canvas(20, 35)
    col = girl.colours
    # One row down from the top, so that her feet end where the goal block's top is when the clear
    # screen stands her on it, and two pixels above her cell's bottom as the goal character.
    top = 1
    layer(c, 'mini.back.' + girl.back, top, col)
    layer(c, 'mini.body.' + girl.body, top + 15, col)
    layer(c, 'mini.face', top, col)
    layer(c, 'mini.front.' + girl.front, top, col)
    layer(c, 'mini.acc.' + girl.acc, top, col)
    return c


RIDER = load_grids(os.path.join(HERE, 'riders.txt'))


def rider_drawer(girl):
    """Draws the girl on かえで's back into a 20 x 40 carry cell, before かえで herself."""
    def draw(cell, index, dy):
        col = girl.colours
        lift = 1 if index in (1, 3) else 0   # she bobs with かえで's kicks
        x, y = 4, 12 + lift
        cell.grid(RIDER['legs'], 12, 30, col)
        for part in ('back.' + girl.back, 'head', 'acc.' + girl.acc):
            if part in RIDER:
                cell.grid(RIDER[part], x, y, col)
    return draw
