# Turns the text maps of the story stages (stages/stageNN.txt) into the stage files stage/stage0-39.dat.
"""Stage map format (UTF-8):

    # comment lines (only before the first section: inside one, '#' is a block)
    stage N                 the stage number, 1-15
    [map]                   15 rows of 20 x screens characters: the whole stage as the player sees it,
                            the leftmost screen first; screen 0 (where the heroine starts) is the
                            rightmost 20 columns
    [hard]                  optional, 15 rows of the same width: what exists only on HARD
                            ('.' = nothing; the cell must be empty in [map])
    [lift]                  optional, 15 rows: a digit 0-7 raises the cell by 4 pixels per step

Legend of [map] and [hard]:
    .  nothing               #  block              =  solid block (full-cell hit)
    G  goal block            H  ladder (scenery)   M  big mole sign     W  big mole sign, 2nd picture
    ^ v > <  arrows that turn walkers up, down, right, left (invisible in play)
    S  heroine start (screen 0 only)               P  partner (goal character, checkpoint)
    n  ねね (a partner without checkpoint)        m  もぐらさん        b  bomb
    u d r l  ぽてぽて walking up, down, right, left at first
    o  ろろ                  f  the rise-button character (rises and sinks with the player)
"""

import struct

COLUMNS, ROWS = 20, 15
CELL_BYTES = 12
LAYER_BYTES = COLUMNS * ROWS * CELL_BYTES
RECORD_BYTES = 3 * LAYER_BYTES + 4
STORY_FILES = 40
SCREEN_COUNTS = [1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 4]  # stages 0-15

HARD_ONLY = 1
# character -> (block code, chara code, chara param)
LEGEND = {
    ".": (-1, -1, 0), "#": (1, -1, 0), "=": (2, -1, 0), "G": (0, -1, 0), "H": (9, -1, 0),
    "M": (33, -1, 0), "W": (34, -1, 0),
    "^": (5, -1, 0), "v": (6, -1, 0), ">": (7, -1, 0), "<": (8, -1, 0),
    "S": (-1, 0, 1), "P": (-1, 7, 0), "n": (-1, 6, 0), "m": (-1, 1, 0), "b": (-1, 2, 0),
    "u": (-1, 3, 0), "d": (-1, 3, 1), "r": (-1, 3, 2), "l": (-1, 3, 3),
    "o": (-1, 4, 0), "f": (-1, 5, 0),
}


class StageError(Exception):
    pass


def stage_records():
    """Record numbers of each stage's screens, screen 0 first (stage 0 uses record 0)."""
    records = {0: [0]}
    following = 1
    for stage in range(1, 16):
        records[stage] = list(range(following, following + SCREEN_COUNTS[stage]))
        following += SCREEN_COUNTS[stage]
    return records


def empty_screen():
    """hosei, block, chara layers as [column][row] lists of [code, param, lift]."""
    return [[[[-1, 0, 0] for _ in range(ROWS)] for _ in range(COLUMNS)] for _ in range(3)]


def _grid(lines, width, section, where):
    if len(lines) != ROWS:
        raise StageError(f"{where}: [{section}] has {len(lines)} rows, not {ROWS}")
    for row, line in enumerate(lines):
        if len(line) != width:
            raise StageError(f"{where}: [{section}] row {row} is {len(line)} wide, not {width}")
    return lines


def parse_stage(source, name):
    """Returns (stage number, [screen layers, screen 0 first])."""
    stage = None
    sections = {}
    current = None
    for raw in source.splitlines():
        line = raw.rstrip()
        if current is None and (not line or line.startswith("#")):
            continue
        if line.startswith("stage "):
            stage = int(line.split()[1])
            continue
        if line.startswith("[") and line.endswith("]"):
            current = line[1:-1]
            if current not in ("map", "hard", "lift") or current in sections:
                raise StageError(f"{name}: unexpected section [{current}]")
            sections[current] = []
            continue
        if current is None:
            raise StageError(f"{name}: '{line}' outside a section")
        if not line:
            continue
        sections[current].append(line)
    if stage is None or not 1 <= stage <= 15:
        raise StageError(f"{name}: 'stage N' with N in 1-15 expected")
    if "map" not in sections:
        raise StageError(f"{name}: no [map]")
    count = SCREEN_COUNTS[stage]
    width = COLUMNS * count
    grid = _grid(sections["map"], width, "map", name)
    hard = _grid(sections.get("hard", ["." * width] * ROWS), width, "hard", name)
    lift = _grid(sections.get("lift", ["." * width] * ROWS), width, "lift", name)
    screens = [empty_screen() for _ in range(count)]
    for row in range(ROWS):
        for world_col in range(width):
            screen = count - 1 - world_col // COLUMNS
            col = world_col % COLUMNS
            where = f"{name}: row {row}, column {world_col}"
            symbol, extra = grid[row][world_col], hard[row][world_col]
            if symbol != "." and extra != ".":
                raise StageError(f"{where}: a cell is in both [map] and [hard]")
            hosei = -1
            if extra != ".":
                symbol, hosei = extra, HARD_ONLY
            if symbol not in LEGEND:
                raise StageError(f"{where}: unknown symbol '{symbol}'")
            block, chara, param = LEGEND[symbol]
            if chara == 0 and (screen != 0 or hosei != -1):
                raise StageError(f"{where}: the start must be on screen 0, in both difficulties")
            height = lift[row][world_col]
            raised = 0 if height == "." else int(height)
            if not 0 <= raised <= 7:
                raise StageError(f"{where}: lift {height} is outside 0-7")
            hosei_layer, block_layer, chara_layer = screens[screen]
            hosei_layer[col][row][0] = hosei
            block_layer[col][row] = [block, 0, raised if block >= 0 else 0]
            chara_layer[col][row] = [chara, param, raised if chara >= 0 else 0]
    check_stage(stage, screens, name)
    return stage, screens


def check_stage(stage, screens, name):
    """Every stage needs one start on screen 0, one partner and a goal block in each difficulty."""
    def count(layer, codes, hard):
        found = 0
        for hosei, block, chara in screens:
            cells = block if layer == "block" else chara
            for col in range(COLUMNS):
                for row in range(ROWS):
                    live = hosei[col][row][0] == -1 or (hard and hosei[col][row][0] == HARD_ONLY)
                    if live and cells[col][row][0] in codes:
                        found += 1
        return found

    for hard in (False, True):
        mode = "HARD" if hard else "NORMAL"
        if count("chara", (0,), hard) != 1:
            raise StageError(f"{name}: needs exactly one start on {mode}")
        if count("chara", (7,), hard) != 1:
            raise StageError(f"{name}: needs exactly one partner on {mode}")
        if count("block", (0,), hard) < 1:
            raise StageError(f"{name}: needs a goal block on {mode}")


def record_bytes(screen):
    data = bytearray()
    for layer in screen:
        for col in range(COLUMNS):
            for row in range(ROWS):
                data += struct.pack("<3i", *layer[col][row])
    data += struct.pack("<i", 0)
    assert len(data) == RECORD_BYTES
    return bytes(data)


def file_bytes(record):
    """A record as the game stores it. Files are text form (0x0A stored as 0x0D 0x0A); our values never
    produce 0x0A or 0x0D, so the file is the plain record."""
    if b"\n" in record or b"\r" in record:
        raise StageError("a record holds a value that produces the byte 0x0A or 0x0D")
    return record


def build_stage_files(sources):
    """sources: [(file name, text)]. Returns {file number: bytes} for stage0.dat ... stage39.dat."""
    records = stage_records()
    files = {number: file_bytes(record_bytes(empty_screen())) for number in range(STORY_FILES)}
    seen = set()
    for name, text in sources:
        stage, screens = parse_stage(text, name)
        if stage in seen:
            raise StageError(f"{name}: stage {stage} is made twice")
        seen.add(stage)
        for record, screen in zip(records[stage], screens):
            files[record] = file_bytes(record_bytes(screen))
    missing = sorted(set(range(1, 16)) - seen)
    if missing:
        raise StageError(f"stages missing: {missing}")
    return files
