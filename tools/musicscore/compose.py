#!/usr/bin/env python3
"""Writes the game's music as General MIDI scores: the menu's theme, one piece
for each of the seven eras, the victory and the game over. Each piece is
composed here from a few written choices (key, mode, tempo, chords,
instruments, a rhythm for each part) and a seeded random walk for its tunes,
so the same script always writes the same files.
    compose.py OUT-FOLDER
The scores are data of the game (assets/Music, CC BY-SA 4.0, as the art)."""
import os
import random
import struct
import sys

TICKS = 480  # per beat

# General MIDI programs (0-based) and drum keys used below.
PROGRAM = {
    "piano": 0, "harpsichord": 6, "vibraphone": 11, "organ": 19, "accordion": 21, "nylon": 24,
    "acoustic bass": 32, "synth bass": 38, "cello": 42, "contrabass": 43, "pizzicato": 45, "harp": 46,
    "timpani": 47, "strings": 48, "slow strings": 49, "choir": 52, "trumpet": 56, "trombone": 57,
    "horn": 60, "brass": 61, "oboe": 68, "bassoon": 70, "clarinet": 71, "flute": 73, "recorder": 74,
    "pan flute": 75, "ocarina": 79, "square lead": 80, "saw lead": 81, "warm pad": 89, "poly pad": 90,
    "sweep pad": 95, "kalimba": 108, "fiddle": 110, "bagpipe": 109, "new age": 88, "bright piano": 1,
}
DRUM = {"kick": 36, "snare": 38, "clap": 39, "side": 37, "hat": 42, "open hat": 46, "ride": 51, "crash": 49,
        "low tom": 41, "mid tom": 45, "high tom": 48, "floor tom": 43, "bongo hi": 60, "bongo lo": 61,
        "conga": 63, "conga lo": 64, "tambourine": 54, "shaker": 70, "claves": 75, "cowbell": 56,
        "kick2": 35, "triangle": 81}

MODES = {
    "major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10], "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10], "harmonic": [0, 2, 3, 5, 7, 8, 11],
    "pentatonic minor": [0, 3, 5, 7, 10], "pentatonic major": [0, 2, 4, 7, 9],
}


class Track:
    def __init__(self, name, channel, program=None, volume=100, pan=64, reverb=40):
        self.name, self.channel, self.events = name, channel, []
        self.control(0, 7, volume)
        self.control(0, 10, pan)
        self.control(0, 91, reverb)
        if program is not None:
            self.events.append((0, 1, bytes([0xC0 | channel, program])))

    def control(self, tick, number, value):
        self.events.append((tick, 1, bytes([0xB0 | self.channel, number, value])))

    def note(self, beat, beats, key, velocity):
        start, end = round(beat * TICKS), round((beat + beats) * TICKS)
        key, velocity = max(0, min(127, key)), max(1, min(127, int(velocity)))
        self.events.append((start, 2, bytes([0x90 | self.channel, key, velocity])))
        self.events.append((end, 0, bytes([0x80 | self.channel, key, 0])))

    def chunk(self):
        data, last = b"", 0
        name = self.name.encode()
        data += b"\x00\xff\x03" + Var(len(name)) + name
        for tick, _, body in sorted(self.events, key=lambda e: (e[0], e[1])):
            data += Var(tick - last) + body
            last = tick
        data += b"\x00\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + data


def Var(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def Write(path, tempo, tracks, passes_beats):
    tempo_track = b"\x00\xff\x51\x03" + struct.pack(">I", round(60_000_000 / tempo))[1:]
    tempo_track += b"\x00\xff\x58\x04\x04\x02\x18\x08"
    # A marker where the piece ends, so a renderer knows its exact length.
    tempo_track += Var(round(passes_beats * TICKS)) + b"\xff\x06\x04loop"
    tempo_track += b"\x00\xff\x2f\x00"
    chunks = [b"MTrk" + struct.pack(">I", len(tempo_track)) + tempo_track] + [t.chunk() for t in tracks]
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS) + b"".join(chunks))


class Piece:
    """One piece: a key, a mode, chords by scale degree, and its parts."""

    def __init__(self, name, seed, tempo, tonic, mode, chords, seconds=100):
        self.name, self.tempo, self.tonic, self.mode = name, tempo, tonic, mode
        self.rng = random.Random(seed)
        self.chords = chords  # one scale degree (0-based) per bar of the cycle
        bar_seconds = 4 * 60 / tempo
        # Whole cycles of chords, at least `seconds` long.
        cycle = len(chords)
        self.bars = cycle * max(1, round(seconds / bar_seconds / cycle))
        while self.bars * bar_seconds < 90:
            self.bars += cycle
        self.tracks = []
        self.channels = iter([0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12])

    def scale(self, degree, octave=0):
        steps = MODES[self.mode]
        n = len(steps)
        return self.tonic + 12 * (octave + degree // n) + steps[degree % n]

    def chord(self, bar, size=3):
        """The keys of the bar's chord: its root, third and fifth in the mode (a triad of scale steps)."""
        root = self.chords[bar % len(self.chords)]
        spacing = 2 if len(MODES[self.mode]) == 7 else 1
        return [self.scale(root + spacing * i) for i in range(size)]

    def section(self, bar):
        """Which part of the form a bar falls in: 0 the opening, then 1, 2... by eight bars."""
        return bar // 8

    def track(self, name, instrument, **kw):
        if instrument == "drums":
            t = Track(name, 9, None, **kw)
        else:
            t = Track(name, next(self.channels), PROGRAM[instrument], **kw)
        self.tracks.append(t)
        return t

    # --- parts ---
    def pad(self, instrument, octave=-1, velocity=60, every=4, enter=0, leave=None, **kw):
        t = self.track("pad " + instrument, instrument, **kw)
        for bar in range(self.bars):
            if bar < enter or (leave is not None and bar >= leave):
                continue
            for half in range(0, 4, every):
                for key in self.chord(bar):
                    t.note(bar * 4 + half, every, key + 12 * octave, velocity)

    def bass(self, instrument, pattern, octave=-2, velocity=80, enter=0, **kw):
        """pattern: (beat, beats, 'r' root / 'f' fifth / 'o' octave) within the bar."""
        t = self.track("bass " + instrument, instrument, **kw)
        for bar in range(enter, self.bars):
            root = self.chord(bar)[0] + 12 * octave
            for beat, beats, what in pattern:
                key = root + {"r": 0, "f": 7, "o": 12, "t": self.chord(bar)[1] - self.chord(bar)[0]}[what]
                t.note(bar * 4 + beat, beats, key, velocity - (0 if beat == 0 else 12))

    def arpeggio(self, instrument, step=0.5, octave=0, velocity=64, order=(0, 1, 2, 1), enter=0, leave=None,
                 hold=1.0, **kw):
        t = self.track("arpeggio " + instrument, instrument, **kw)
        for bar in range(self.bars):
            if bar < enter or (leave is not None and bar >= leave):
                continue
            keys = self.chord(bar) + [self.chord(bar)[0] + 12]
            for i in range(int(4 / step)):
                key = keys[order[i % len(order)] % len(keys)] + 12 * octave
                accent = 10 if i % int(2 / step) == 0 else 0
                t.note(bar * 4 + i * step, step * hold, key, velocity + accent)

    def melody(self, instrument, rhythms, octave=1, velocity=90, rest_sections=(), range_steps=9, **kw):
        """A tune in two-bar phrases: each section's first phrase is made, the
        next ones vary it over their own chords; sections in rest_sections are silent."""
        t = self.track("melody " + instrument, instrument, **kw)
        n = len(MODES[self.mode])
        motif = None
        for bar in range(0, self.bars, 2):
            section = self.section(bar)
            if section in rest_sections:
                motif = None
                continue
            phrase_in_section = (bar % 8) // 2
            if motif is None or phrase_in_section == 0:
                rhythm = self.rng.choice(rhythms)
                steps, degree = [], self.rng.choice([0, 2, 4])
                for _ in rhythm:
                    steps.append(degree)
                    degree += self.rng.choice([-2, -1, -1, 1, 1, 2, 0, 3, -3])
                    degree = max(-2, min(range_steps, degree))
                motif = (rhythm, steps)
            rhythm, steps = motif
            # A varied repeat: the tune moves with the chord; the last phrase of
            # eight bars falls back to the chord's root, held.
            shift = self.chords[bar % len(self.chords)] - self.chords[0]
            if phrase_in_section == 2:
                shift += self.rng.choice([1, 2])
            beat = 0.0
            for i, (beats, degree) in enumerate(zip(rhythm, steps)):
                d = degree + shift
                last = i == len(rhythm) - 1
                if phrase_in_section == 3 and last:
                    d = self.chords[bar % len(self.chords)] + n * ((d - self.chords[bar % len(self.chords)]) // n)
                # Strong beats land on a tone of the chord.
                if beat % 2 == 0:
                    tones = [self.chords[(bar + int(beat // 4)) % len(self.chords)] + k * (2 if n == 7 else 1)
                             for k in range(3)]
                    d = min((x + n * o for x in tones for o in range(-2, 3)), key=lambda x: abs(x - d))
                key = self.scale(d, octave)
                accent = 12 if beat % 4 == 0 else 0
                if degree is not None:
                    t.note(bar * 4 + beat, beats * (0.95 if beats < 2 else 1.0), key,
                           velocity + accent - self.rng.randint(0, 10))
                beat += beats

    def drums(self, pattern, velocity=90, enter=0, leave=None, fills=True, accents=(), **kw):
        """pattern: {drum name: [beats within the bar]}; a fill before each eight bars."""
        t = self.track("drums", "drums", **kw)
        for bar in range(enter, self.bars if leave is None else leave):
            fill = fills and bar % 8 == 7
            for drum, beats in pattern.items():
                for b in beats:
                    if fill and b >= 3:
                        continue
                    t.note(bar * 4 + b, 0.25, DRUM[drum], velocity - (0 if b % 1 == 0 else 18) - self.rng.randint(0, 8))
            if fill:
                toms = [DRUM["high tom"], DRUM["mid tom"], DRUM["low tom"], DRUM["floor tom"]]
                for i in range(4):
                    t.note(bar * 4 + 3 + i * 0.25, 0.25, toms[i], velocity - 5)
            if bar % 8 == 0 and "crash" in accents:
                t.note(bar * 4, 1, DRUM["crash"], velocity)

    def write(self, path, passes=1):
        """Writes the score; with passes > 1 played that many times over (for a
        renderer: the second pass holds what the loop's seam sounds like)."""
        beats = self.bars * 4
        tracks = self.tracks
        if passes > 1:
            tracks = []
            for t in self.tracks:
                copy = Track.__new__(Track)
                copy.name, copy.channel = t.name, t.channel
                copy.events = [(tick + p * beats * TICKS, order, body) for p in range(passes)
                               for tick, order, body in t.events
                               if p == 0 or (body[0] & 0xF0) in (0x80, 0x90)]
                tracks.append(copy)
        Write(path, self.tempo, tracks, beats * passes)
        return beats * 60 / self.tempo


# Rhythms of two-bar phrases, in beats (each sums to 8).
CALM = [[2, 1, 1, 3, 1], [1.5, 0.5, 2, 2, 2], [3, 1, 2, 2], [2, 2, 1, 1, 2]]
LILT = [[1.5, 0.5, 1, 1, 1.5, 0.5, 2], [1, 0.5, 0.5, 1, 1, 2, 2], [0.5, 0.5, 1, 2, 1, 1, 2]]
BRIGHT = [[1, 1, 1, 1, 2, 2], [0.5, 0.5, 1, 1, 1, 1.5, 0.5, 2], [1, 0.5, 0.5, 2, 1, 1, 2]]
BUSY = [[0.5, 0.5, 0.5, 0.5, 1, 1, 0.5, 0.5, 1, 2], [1, 0.5, 0.5, 1, 1, 0.5, 0.5, 1, 2]]


def Menu():
    p = Piece("musicMenu", 11, 76, 57, "major", [0, 5, 3, 4])
    p.pad("slow strings", octave=-1, velocity=52, reverb=80, volume=90)
    p.arpeggio("harp", step=0.5, octave=-1, velocity=50, order=(0, 1, 2, 3, 2, 1), enter=8, reverb=70, volume=85)
    p.bass("cello", [(0, 4, "r")], octave=-1, velocity=60, volume=80)
    p.melody("piano", CALM, octave=0, velocity=74, rest_sections=(0,), reverb=60, volume=100)
    return p


def Era0():  # Ancient: hand drums, a pan flute, a low voice
    p = Piece("musicEra0", 1, 84, 57, "pentatonic minor", [0, 0, 3, 2])
    p.pad("choir", octave=-1, velocity=46, every=4, reverb=90, volume=80)
    p.drums({"floor tom": [0, 2.5], "low tom": [1.5, 3], "conga lo": [1, 3.5], "shaker": [0.5, 1.5, 2.5, 3.5]},
            velocity=84, fills=False, volume=100)
    p.arpeggio("kalimba", step=1, octave=0, velocity=52, order=(0, 2, 1, 3), enter=8, leave=24, volume=80)
    p.melody("pan flute", CALM + LILT, octave=1, velocity=88, rest_sections=(0,), range_steps=7, reverb=70)
    return p


def Era1():  # Classical: lyre (harp), flute, frame drum
    p = Piece("musicEra1", 2, 92, 62, "dorian", [0, 6, 0, 4, 2, 6, 4, 0])
    p.arpeggio("harp", step=0.5, octave=-1, velocity=62, order=(0, 1, 2, 3, 2, 1, 0, 1), reverb=60)
    p.bass("pizzicato", [(0, 1, "r"), (2, 1, "f")], octave=-1, velocity=70, volume=90)
    p.drums({"bongo lo": [0, 2], "bongo hi": [1, 1.5, 3], "tambourine": [1, 3]}, velocity=70, fills=False,
            enter=8, volume=90)
    p.melody("flute", LILT + CALM, octave=1, velocity=86, rest_sections=(0,), reverb=55)
    return p


def Era2():  # Middle Ages: recorder, lute, drone and tabor
    p = Piece("musicEra2", 3, 100, 62, "mixolydian", [0, 6, 0, 3, 0, 6, 4, 0])
    p.pad("organ", octave=-1, velocity=40, reverb=80, volume=70)
    p.arpeggio("nylon", step=0.5, octave=-1, velocity=66, order=(0, 2, 1, 2), reverb=40)
    p.drums({"low tom": [0, 1.5, 2], "tambourine": [1, 3]}, velocity=76, fills=False, enter=8, volume=90)
    p.melody("recorder", LILT + BRIGHT, octave=1, velocity=88, rest_sections=(0,), reverb=50)
    return p


def Era3():  # Age of Discovery: fiddle, accordion, harpsichord, a marching drum
    p = Piece("musicEra3", 4, 96, 64, "minor", [0, 5, 2, 6, 0, 3, 4, 4])
    p.pad("strings", octave=-1, velocity=54, every=2, reverb=70, volume=85)
    p.arpeggio("harpsichord", step=0.5, octave=-1, velocity=56, order=(0, 1, 2, 1), enter=8, volume=80)
    p.bass("contrabass", [(0, 1.5, "r"), (2, 1.5, "f")], octave=-2, velocity=76)
    p.drums({"snare": [1, 3, 3.5], "kick2": [0, 2]}, velocity=72, volume=85)
    p.melody("fiddle", LILT + BRIGHT, octave=0, velocity=90, rest_sections=(0,), reverb=50)
    p.melody("accordion", CALM, octave=0, velocity=62, rest_sections=(0, 1), volume=70)
    return p


def Era4():  # Industrial: the orchestra
    p = Piece("musicEra4", 5, 108, 55, "major", [0, 4, 5, 2, 3, 0, 3, 4])
    p.pad("strings", octave=0, velocity=60, every=2, reverb=70)
    p.bass("contrabass", [(0, 1, "r"), (1, 1, "f"), (2, 1, "r"), (3, 1, "f")], octave=-2, velocity=72)
    p.bass("timpani", [(0, 1, "r"), (2, 1, "f")], octave=-1, velocity=66, enter=8, volume=90)
    p.drums({"snare": [1, 3]}, velocity=58, enter=16, accents=("crash",), volume=80)
    p.melody("horn", CALM + BRIGHT, octave=0, velocity=90, rest_sections=(0,), reverb=60)
    p.melody("clarinet", BRIGHT, octave=1, velocity=70, rest_sections=(0, 1, 2), volume=80)
    return p


def Era5():  # Atomic: brass, vibraphone and a swinging kit
    p = Piece("musicEra5", 6, 120, 60, "minor", [0, 3, 5, 4, 0, 3, 6, 4])
    p.pad("brass", octave=-1, velocity=58, every=2, reverb=50, volume=85)
    p.arpeggio("vibraphone", step=0.5, octave=0, velocity=58, order=(0, 2, 1, 3), enter=8, reverb=60, volume=85)
    p.bass("acoustic bass", [(0, 1, "r"), (1, 1, "t"), (2, 1, "f"), (3, 1, "o")], octave=-2, velocity=82)
    p.drums({"kick": [0, 2.5], "snare": [1, 3], "ride": [0, 1, 1.5, 2, 3, 3.5], "hat": [1, 3]}, velocity=80,
            volume=90)
    p.melody("trumpet", BRIGHT + BUSY, octave=0, velocity=88, rest_sections=(0,), reverb=45)
    return p


def Era6():  # Information: synthesisers
    p = Piece("musicEra6", 7, 124, 54, "minor", [0, 5, 2, 6])
    p.pad("warm pad", octave=0, velocity=60, reverb=80, volume=85)
    p.arpeggio("saw lead", step=0.25, octave=0, velocity=46, order=(0, 1, 2, 3, 2, 1, 0, 2), hold=0.6,
               enter=8, volume=70, reverb=50)
    p.bass("synth bass", [(0, 0.5, "r"), (0.5, 0.5, "r"), (1.5, 0.5, "o"), (2, 0.5, "r"), (3, 0.5, "f"),
                          (3.5, 0.5, "o")], octave=-2, velocity=86)
    p.drums({"kick": [0, 1, 2, 3], "clap": [1, 3], "hat": [0.5, 1.5, 2.5, 3.5], "open hat": [3.75]},
            velocity=84, fills=False, enter=4, volume=90)
    p.melody("square lead", BRIGHT + BUSY, octave=1, velocity=80, rest_sections=(0,), reverb=60, volume=80)
    return p


def Victory():  # the whole orchestra, in C
    p = Piece("musicVictory", 8, 108, 60, "major", [0, 3, 4, 0, 5, 1, 4, 0])
    p.pad("strings", octave=0, velocity=66, every=2, reverb=70)
    p.pad("brass", octave=-1, velocity=60, every=1, reverb=60, volume=80)
    p.bass("contrabass", [(0, 2, "r"), (2, 2, "f")], octave=-2, velocity=76)
    p.bass("timpani", [(0, 1, "r"), (1.5, 0.5, "r"), (2, 1, "f")], octave=-1, velocity=74)
    p.drums({"snare": [1, 3, 3.5], "kick2": [0, 2]}, velocity=66, accents=("crash",), volume=85)
    p.melody("trumpet", BRIGHT, octave=0, velocity=96, rest_sections=(), reverb=60)
    return p


def GameOver():  # slow strings and an oboe
    p = Piece("musicGameOver", 9, 66, 62, "harmonic", [0, 5, 3, 4])
    p.pad("slow strings", octave=-1, velocity=58, reverb=90)
    p.bass("cello", [(0, 4, "r")], octave=-1, velocity=62)
    p.melody("oboe", CALM, octave=0, velocity=78, rest_sections=(0,), reverb=70)
    return p


PIECES = [Menu, Era0, Era1, Era2, Era3, Era4, Era5, Era6, Victory, GameOver]

if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    for make in PIECES:
        piece = make()
        seconds = piece.write(os.path.join(out, piece.name + ".mid"))
        print(f"{piece.name}: {piece.bars} bars at {piece.tempo} bpm, {seconds:.1f} s")
