# A small chip synthesiser: reads a song text (voices, chords, melody, drums, order), renders it as a
# seamless loop, and writes 16-bit mono WAV files for the encoder.
import functools
import math
import operator
import os
import struct
import wave

RATE = 44100
BAR = 16                       # a bar is sixteen sixteenth notes

NOTE_STEPS = {'c': 0, 'd': 2, 'e': 4, 'f': 5, 'g': 7, 'a': 9, 'b': 11}
CHORD_SHAPES = {'': (0, 4, 7), 'm': (0, 3, 7), '7': (0, 4, 7, 10), 'maj7': (0, 4, 7, 11),
                'm7': (0, 3, 7, 10), 'sus4': (0, 5, 7)}


class SongError(Exception):
    pass


def pitch_class(name):
    base = NOTE_STEPS[name[0].lower()]
    for ch in name[1:]:
        base += 1 if ch == '#' else -1 if ch == 'b' else 0
    return base


def midi_of(token):
    """'c#5' -> 73: a note name with sharps or flats and an octave number."""
    i = 1
    while i < len(token) and token[i] in '#b':
        i += 1
    return 12 * (int(token[i:]) + 1) + pitch_class(token[:i])


def frequency(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def parse_chord(token):
    i = 1
    while i < len(token) and token[i] in '#b':
        i += 1
    quality = token[i:]
    if quality not in CHORD_SHAPES:
        raise SongError('unknown chord %r' % token)
    return pitch_class(token[:i]), CHORD_SHAPES[quality]


class Voice:
    def __init__(self, name, wave_kind, params):
        self.name = name
        self.wave = wave_kind
        self.duty = float(params.get('duty', 0.5))
        self.volume = float(params.get('vol', 0.3))
        self.attack = float(params.get('a', 0.005))
        self.decay = float(params.get('d', 0.1))
        self.sustain = float(params.get('s', 0.6))
        self.release = float(params.get('r', 0.05))
        self.gate = float(params.get('gate', 0.9))     # share of a note's length that it is held
        self.style = params.get('style')
        self.octave = int(params.get('oct', 4))
        self.vibrato = float(params.get('vib', 0.0))


class Song:
    """The parsed text: tempo, voices, sections of bars, and the order the sections play in."""

    def __init__(self, path):
        self.tempo = 120.0
        self.voices = {}
        self.sections = {}
        self.order = []
        self.path = path
        section = None
        with open(path, encoding='utf-8') as f:
            for number, raw in enumerate(f, 1):
                line = raw.split('#', 1)[0].strip()
                if not line:
                    continue
                words = line.split()
                try:
                    if words[0] == 'tempo':
                        self.tempo = float(words[1])
                    elif words[0] == 'voice':
                        params = dict(w.split('=', 1) for w in words[3:])
                        self.voices[words[1]] = Voice(words[1], words[2], params)
                    elif words[0] == 'section':
                        section = self.sections.setdefault(words[1], {})
                    elif words[0] == 'order':
                        self.order = words[1:]
                    elif section is not None:
                        section[words[0]] = self.bars(line[len(words[0]):])
                    else:
                        raise SongError('line outside a section')
                except (SongError, ValueError, KeyError, IndexError) as e:
                    raise SongError('%s:%d: %s' % (path, number, e))
        for name in self.order:
            if name not in self.sections:
                raise SongError('%s: order names unknown section %s' % (path, name))

    @staticmethod
    def bars(text):
        """'| tok tok | tok |' -> a list of bars, each a list of (token, length in sixteenths)."""
        out = []
        for bar in text.split('|'):
            tokens = bar.split()
            if not tokens:
                continue
            notes = []
            for tok in tokens:
                if ':' in tok:
                    name, length = tok.split(':')
                    notes.append((name, int(length)))
                else:
                    notes.append((tok, None))
            out.append(notes)
        return out

    def seconds_per_step(self):
        return 60.0 / self.tempo / 4.0

    def section_bars(self, name):
        sec = self.sections[name]
        return len(sec['chords'])


def chord_timeline(bars):
    """Chord tokens fill their bar evenly: one chord per bar, or two per bar (half each), etc."""
    steps = []
    for bar in bars:
        tokens = [t for t, _ in bar]
        each = BAR // len(tokens)
        if each * len(tokens) != BAR:
            raise SongError('chords of a bar must split it evenly: %s' % tokens)
        for t in tokens:
            steps.extend([parse_chord(t)] * each)
    return steps


def check_bar(bar, where):
    total = sum(length for _, length in bar)
    if total != BAR:
        raise SongError('%s: a bar of %d sixteenths: %s' % (where, total, bar))


def styled_notes(voice, chords):
    """Notes (start step, length, midi) that a voice plays from the chords alone."""
    notes = []
    base = 12 * (voice.octave + 1)
    for step, (root, shape) in enumerate(chords):
        pos = step % 4
        beat = step // 4
        tones = [base + root + s for s in shape]
        if voice.style == 'bounce':            # root and fifth on the beats
            if pos == 0:
                notes.append((step, 4, tones[0] if beat % 2 == 0 else tones[0] + 7))
        elif voice.style == 'octaves':         # low and high root in eighths
            if pos % 2 == 0:
                notes.append((step, 2, tones[0] + (12 if pos == 2 else 0)))
        elif voice.style == 'whole':           # the root held while the chord lasts
            if step == 0 or chords[step - 1] != chords[step] or step % BAR == 0:
                length = 1
                while step + length < len(chords) and chords[step + length] == chords[step] \
                        and (step + length) % BAR != 0:
                    length += 1
                notes.append((step, length, tones[0]))
        elif voice.style == 'arp16':           # broken chord upwards in sixteenths
            ring = tones[:3] + [tones[0] + 12]
            notes.append((step, 1, ring[step % 4]))
        elif voice.style == 'arp8':            # broken chord in eighths, up and down
            if pos % 2 == 0:
                ring = [tones[0], tones[1], tones[2], tones[0] + 12, tones[2], tones[1]]
                notes.append((step, 2, ring[(step // 2) % len(ring)]))
        elif voice.style == 'offbeat':         # short chord stabs between the beats
            if pos == 2:
                for t in tones[:3]:
                    notes.append((step, 1, t + 12))
        else:
            raise SongError('voice %s has no notes and no known style' % voice.name)
    return notes


def written_notes(bars, where):
    notes = []
    step = 0
    for i, bar in enumerate(bars):
        check_bar(bar, '%s bar %d' % (where, i + 1))
        for name, length in bar:
            if name != 'r':
                notes.append((step, length, name))
            step += length
    return notes


DRUMS = {'k': (0.09, 'kick'), 's': (0.12, 'snare'), 'h': (0.035, 'hat'), 'o': (0.14, 'hat')}


def render_song(song):
    """The whole song as floats, rendered as a ring: what rings on past the end is laid over the
    beginning, so the last bar flows into the first without a seam."""
    step_len = song.seconds_per_step()
    chords, parts = [], {name: [] for name in song.voices}
    offset = 0
    for name in song.order:
        sec = song.sections[name]
        sec_chords = chord_timeline(sec['chords'])
        chords.extend(sec_chords)
        for vname, voice in song.voices.items():
            where = '%s section %s voice %s' % (song.path, name, vname)
            if vname in sec:
                bars = sec[vname]
                if len(bars) == 1 and len(sec['chords']) > 1:   # one bar given: it repeats
                    bars = bars * len(sec['chords'])
                notes = written_notes(bars, where)
                if sum(length for bar in bars for _, length in bar) != len(sec_chords):
                    raise SongError('%s: length differs from the chords' % where)
            elif voice.style:
                notes = styled_notes(voice, sec_chords)
            else:
                notes = []
            parts[vname].extend((offset + s, l, n) for s, l, n in notes)
        offset += len(sec_chords)
    total = int(round(offset * step_len * RATE))
    out = [0.0] * total
    for vname, voice in song.voices.items():
        for start, length, note in parts[vname]:
            begin = int(round(start * step_len * RATE))
            if voice.wave == 'noise':
                samples = drum(note)
                gain = voice.volume
            else:
                midi = note if isinstance(note, int) else midi_of(note)
                samples = tone(voice, frequency(midi), length * step_len * voice.gate)
                gain = voice.volume
            lay_over(out, begin % total, scaled(samples, gain))
    return out


@functools.lru_cache(maxsize=None)
def scaled(samples, gain):
    return tuple(v * gain for v in samples)


def lay_over(out, begin, samples):
    """Adds samples into the ring out from begin on, wrapping at its end; the sums are the same as one
    sample at a time, only made by list operations."""
    done = 0
    while done < len(samples):
        count = min(len(samples) - done, len(out) - begin)
        out[begin:begin + count] = map(operator.add, out[begin:begin + count], samples[done:done + count])
        done += count
        begin = 0


def envelope(voice, held, i):
    t = i / RATE
    if t < voice.attack:
        return t / voice.attack
    if t < voice.attack + voice.decay:
        return 1.0 - (1.0 - voice.sustain) * (t - voice.attack) / voice.decay
    if t < held:
        return voice.sustain
    return voice.sustain * max(0.0, 1.0 - (t - held) / voice.release)


# Songs repeat their notes: each one is rendered once and laid down wherever it plays.
@functools.lru_cache(maxsize=None)
def tone(voice, freq, held):
    count = int((held + voice.release) * RATE)
    out = []
    phase = 0.0
    step = freq / RATE
    for i in range(count):
        if voice.vibrato and i > RATE // 6:
            phase += step * (1.0 + voice.vibrato * math.sin(i * 2 * math.pi * 5.5 / RATE))
        else:
            phase += step
        p = phase - int(phase)
        if voice.wave == 'square':
            v = 1.0 if p < voice.duty else -1.0
        elif voice.wave == 'triangle':
            v = 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
        elif voice.wave == 'sine':
            v = math.sin(2 * math.pi * p)
        else:
            raise SongError('unknown wave %s' % voice.wave)
        out.append(v * envelope(voice, held, i))
    return tuple(out)


class Noise:
    """The chip's noise: a 15-bit shift register, clocked at a chosen rate."""

    def __init__(self):
        self.reg = 1

    def bit(self):
        b = (self.reg ^ (self.reg >> 1)) & 1
        self.reg = (self.reg >> 1) | (b << 14)
        return 1.0 if self.reg & 1 else -1.0


@functools.lru_cache(maxsize=None)
def drum(kind):
    length, sound = DRUMS[kind]
    count = int(length * RATE)
    noise = Noise()
    out = []
    value = 0.0
    hold = {'kick': 1, 'snare': 2, 'hat': 1}[sound]
    for i in range(count):
        t = i / RATE
        fall = 1.0 - i / count
        if i % hold == 0:
            value = noise.bit()
        if sound == 'kick':                    # a falling triangle thump
            f = 55.0 + 140.0 * math.exp(-t * 40.0)
            p = (f * t) % 1.0
            v = (4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p) * 1.6
        elif sound == 'snare':
            v = value * 0.9 + math.sin(2 * math.pi * 190.0 * t) * 0.5 * math.exp(-t * 30.0)
        else:
            v = value * 0.5
        out.append(v * fall * fall)
    return tuple(out)


# Below the lowest note of every song (the kick drum falls to 55 Hz).
DC_CUTOFF_HZ = 20.0


def without_dc(samples, ring=False):
    """A gentle one-pole high-pass that takes out the offset narrow square waves and drums leave, which would click
    whenever a sound starts or stops. A ring (a looping song) is filtered around twice and the second turn kept, so
    the filter arrives at the loop point in the state it leaves it and the loop stays seamless."""
    r = math.exp(-2.0 * math.pi * DC_CUTOFF_HZ / RATE)
    out = list(samples)
    previous_in = samples[-1] if ring else 0.0
    previous_out = 0.0
    for turn in range(2 if ring else 1):
        for i, v in enumerate(samples):
            previous_out = v - previous_in + r * previous_out
            previous_in = v
            out[i] = previous_out
    return out


def normalised(samples, peak):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def write_wav(samples, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = struct.pack('<%dh' % len(samples), *(int(round(max(-1.0, min(1.0, v)) * 32767)) for v in samples))
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def read_effects(path):
    """'effect NAME' followed by 'blip key=value ...' lines -> {name: [blip dicts]}."""
    effects, current = {}, None
    with open(path, encoding='utf-8') as f:
        for raw in f:
            words = raw.split('#', 1)[0].split()
            if not words:
                continue
            if words[0] == 'effect':
                current = effects.setdefault(words[1], [])
            elif words[0] == 'blip' and current is not None:
                current.append(dict(w.split('=', 1) for w in words[1:]))
            else:
                raise SongError('%s: cannot read %r' % (path, raw.strip()))
    return effects


def render_effect(blips):
    """Pitch sweeps with a falling level, laid over each other."""
    length = max(float(b['at']) + float(b['len']) for b in blips)
    out = [0.0] * (int(length * RATE) + 1)
    for b in blips:
        begin, count = int(float(b['at']) * RATE), int(float(b['len']) * RATE)
        f0, f1 = float(b['from']), float(b['to'])
        duty, vol, fall = float(b.get('duty', 0.5)), float(b['vol']), float(b['fall'])
        noise = Noise()
        phase = 0.0
        for i in range(count):
            x = i / count
            phase += (f0 + (f1 - f0) * x) / RATE
            p = phase - int(phase)
            if b['wave'] == 'square':
                v = 1.0 if p < duty else -1.0
            elif b['wave'] == 'triangle':
                v = 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
            else:
                v = noise.bit()
            attack = min(1.0, i / (0.002 * RATE))
            out[begin + i] += v * vol * attack * (1.0 - x) ** fall
    return out
