# Turns the readable story source (story.txt) into the conversation script dat/csv/kaiwa.csv.
"""Story source format (UTF-8, one block per scene):

    # a comment line
    scene N  title words           starts conversation scene N; every portrait starts empty
    @L SPEAKER [CELL] [mirror]     left portrait (speaker name or number; '-' clears it)
    @M SPEAKER [CELL] [mirror]     middle portrait
    @R SPEAKER [CELL] [mirror]     right portrait
    SIDE [WHEN] TEXT1 | TEXT2      one line of the conversation

SIDE is L, M or R (who speaks: the left, middle or right portrait) or - (nobody; no name shown).
WHEN is [click] (goes on when decide is pressed), [wait N] (goes on by itself after N frames) or
[end] (the scene's last line, closed by decide). Portraits stay as set until changed.
A text may name the key that lifts the heroine once with {rise}; the game draws the player's own key there.
"""

import re

SPEAKERS = {
    "": 0, "ネコセンパイ": 1, "さくら": 2, "すみれ": 3, "ひなた": 4, "かすみ": 5, "ともえ": 6,
    "るるる": 7, "しずく": 8, "なぎさ": 9, "ちえり": 10, "ミルキー": 11, "いぶき": 12, "さやか": 13,
    "ゆらさん": 14, "ふみこ": 15, "かえで": 16,
    # The English story names the same speakers in English.
    "Senpai": 1, "Sakura": 2, "Sumire": 3, "Hinata": 4, "Kasumi": 5, "Tomoe": 6, "Rururu": 7, "Shizuku": 8,
    "Nagisa": 9, "Chieri": 10, "Milky": 11, "Ibuki": 12, "Sayaka": 13, "Yura": 14, "Fumiko": 15, "Kaede": 16,
}
HEROINE = 16
HEROINE_CELLS = 6          # her portrait row: 0-3 floating, 4 sinking, 5 victory
SIDE_SLOTS = {"L": 0, "R": 1, "M": 2, "-": 5}
SLOT_NAMES = {0: "L", 1: "R", 2: "M"}
SCENES = range(0, 16)      # the opening and one scene after each of the fifteen stages
MIN_LINES, MAX_LINES = 5, 15
MAX_TEXT_BYTES = 40        # twenty full-width characters fit the balloon
FIELD_LIMIT = 63           # the reader keeps at most 63 bytes of a field

HEADINGS = [
    "scene,reserved,speaking,leftId,leftCell,leftMirror,middleId,middleCell,middleMirror,"
    "rightId,rightCell,rightMirror,wait,advance,text1,text2,text3",
    "(0 left 1 right 2 middle),,,,,,,,,,,,(frames),(0 timed 1 decide 2 last),,,",
]


class StoryError(Exception):
    pass


def _speaker(token, where):
    if token == "-":
        return 0
    if token.isdigit():
        number = int(token)
    elif token in SPEAKERS:
        number = SPEAKERS[token]
    else:
        raise StoryError(f"{where}: unknown speaker '{token}'")
    if not 0 <= number <= 16:
        raise StoryError(f"{where}: speaker {number} is outside 0-16")
    return number


def _portrait(args, where):
    if not args:
        raise StoryError(f"{where}: a portrait needs a speaker")
    speaker = _speaker(args[0], where)
    cell, mirror = 0, 0
    for extra in args[1:]:
        if extra == "mirror":
            mirror = 1
        elif extra.isdigit():
            cell = int(extra)
        else:
            raise StoryError(f"{where}: '{extra}' is neither a cell number nor 'mirror'")
    cells = HEROINE_CELLS if speaker == HEROINE else 1
    if speaker and not 0 <= cell < cells:
        raise StoryError(f"{where}: speaker {speaker} has no portrait cell {cell}")
    return [speaker, cell, mirror]


RISE_KEY_MARK = "{rise}"    # drawn as the player's own key for rise, at most once in a text


def _text(text, where, ascii_only):
    if "," in text or "/" in text:
        raise StoryError(f"{where}: a text may hold neither ',' nor '/'")
    rest = text.replace(RISE_KEY_MARK, "", 1)
    if "{" in rest or "}" in rest:
        raise StoryError(f"{where}: braces only as one {RISE_KEY_MARK} in a text")
    if ascii_only and not text.isascii():
        raise StoryError(f"{where}: '{text}' is not plain ASCII")
    try:
        data = text.encode("cp932")
    except UnicodeEncodeError as error:
        raise StoryError(f"{where}: '{text}' cannot be written in CP932 ({error})") from None
    if len(data) > MAX_TEXT_BYTES or len(data) > FIELD_LIMIT:
        raise StoryError(f"{where}: '{text}' is {len(data)} bytes, more than {MAX_TEXT_BYTES}")
    return data


LINE = re.compile(r"^([LMR-])\s+\[(click|end|wait\s+(\d+))\]\s*(.*)$")


def parse_story(source, name="story.txt", ascii_only=False):
    """Returns {scene: [line dict, ...]} from the story source text."""
    scenes = {}
    current = None
    portraits = None
    for number, raw in enumerate(source.splitlines(), 1):
        where = f"{name}:{number}"
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("scene"):
            parts = line.split()
            if len(parts) < 2 or not parts[1].isdigit():
                raise StoryError(f"{where}: 'scene N' expected")
            current = int(parts[1])
            if current in scenes:
                raise StoryError(f"{where}: scene {current} is written twice")
            scenes[current] = []
            portraits = {"L": [0, 0, 0], "M": [0, 0, 0], "R": [0, 0, 0]}
            continue
        if current is None:
            raise StoryError(f"{where}: text before the first scene")
        if line.startswith("@"):
            parts = line.split()
            side = parts[0][1:]
            if side not in portraits:
                raise StoryError(f"{where}: '@L', '@M' or '@R' expected")
            portraits[side] = _portrait(parts[1:], where)
            continue
        match = LINE.match(line)
        if not match:
            raise StoryError(f"{where}: 'SIDE [click|wait N|end] TEXT1 | TEXT2' expected")
        side, when, wait, body = match.groups()
        texts = [part.strip() for part in body.split("|")]
        if len(texts) > 2:
            raise StoryError(f"{where}: at most two text lines")
        texts += [""] * (2 - len(texts))
        slot = SIDE_SLOTS[side]
        if slot in SLOT_NAMES and portraits[SLOT_NAMES[slot]][0] == 0:
            raise StoryError(f"{where}: side {side} speaks but has no portrait")
        if when == "click":
            advance, frames = 1, 0
        elif when == "end":
            advance, frames = 2, 0
        else:
            advance, frames = 0, int(wait)
            if frames <= 0:
                raise StoryError(f"{where}: a timed line needs a wait of at least one frame")
        scenes[current].append({
            "slot": slot, "left": list(portraits["L"]), "middle": list(portraits["M"]),
            "right": list(portraits["R"]), "wait": frames, "advance": advance,
            "texts": [_text(t, where, ascii_only) for t in texts], "where": where,
        })
    return scenes


def check_story(scenes):
    missing = [n for n in SCENES if n not in scenes]
    if missing:
        raise StoryError(f"scenes missing: {missing}")
    for number, lines in scenes.items():
        if not 0 <= number <= 99:
            raise StoryError(f"scene {number} is outside 0-99")
        if not MIN_LINES <= len(lines) <= MAX_LINES:
            raise StoryError(f"scene {number} has {len(lines)} lines, not {MIN_LINES}-{MAX_LINES}")
        for line in lines[:-1]:
            if line["advance"] == 2:
                raise StoryError(f"{line['where']}: only the scene's last line may be [end]")
        if lines[-1]["advance"] != 2:
            raise StoryError(f"{lines[-1]['where']}: the scene's last line must be [end]")


def script_bytes(scenes):
    """The bytes of kaiwa.csv: two heading lines, then one record per line, CR LF line ends."""
    out = bytearray()
    for heading in HEADINGS:
        out += heading.encode("ascii") + b"\r\n"
    for number in sorted(scenes):
        out += f"// scene {number}".encode("ascii") + b"\r\n"
        for line in scenes[number]:
            numbers = [number, 0, line["slot"], *line["left"], *line["middle"], *line["right"],
                       line["wait"], line["advance"]]
            fields = [str(value).encode("ascii") for value in numbers]
            fields += [line["texts"][0], line["texts"][1], b""]
            out += b",".join(fields) + b"\r\n"
    return bytes(out)


def check_translation(original, translation):
    """A translation keeps every scene and line of the original and changes nothing but the texts."""
    if sorted(original) != sorted(translation):
        raise StoryError(f"the translation has scenes {sorted(translation)}, the original {sorted(original)}")
    for number in sorted(original):
        ours, theirs = original[number], translation[number]
        if len(ours) != len(theirs):
            raise StoryError(f"scene {number}: {len(theirs)} lines in the translation, {len(ours)} in the original")
        for mine, other in zip(ours, theirs):
            for key in ("slot", "left", "middle", "right", "wait", "advance"):
                if mine[key] != other[key]:
                    raise StoryError(f"{other['where']}: {key} differs from {mine['where']}")


def build_script(source, name="story.txt"):
    scenes = parse_story(source, name)
    check_story(scenes)
    return script_bytes(scenes)


def build_translated_script(original_source, source, name):
    """The script of a translated story (ASCII texts), checked line by line against the original."""
    original = parse_story(original_source)
    scenes = parse_story(source, name, ascii_only=True)
    check_story(scenes)
    check_translation(original, scenes)
    return script_bytes(scenes)
