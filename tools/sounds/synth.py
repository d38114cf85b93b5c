#!/usr/bin/env python3
"""Synthesises the game's effects and music as 16-bit WAV files, standard library only.

Usage: synth.py NAME OUT.wav, where NAME is one of: click, sparkle, pop, dry, shower, cheer, music.
Every random choice comes from a generator seeded per sound, so each run writes the same samples.
The two looping sounds (shower, music) are rendered on a circular buffer: anything that rings past
the end is added back at the start, so the last sample flows into the first.
"""

import array
import math
import operator
import random
import sys
import wave

SR = 44100
TAU = 2.0 * math.pi


# ---------------------------------------------------------------------------------------------
# Small signal helpers (lists of floats in -1..1)

def write_wav(path, channels):
    """Writes one list per channel, interleaved, as 16-bit PCM at SR."""
    assert peak(*channels) <= 1.0, "a sound would clip"
    frames = len(channels[0])
    data = array.array("h", bytes(2 * frames * len(channels)))
    for c, chan in enumerate(channels):
        data[c::len(channels)] = array.array("h", map(round, map((32767.0).__mul__, chan)))
    with wave.open(path, "wb") as out:
        out.setnchannels(len(channels))
        out.setsampwidth(2)
        out.setframerate(SR)
        out.writeframes(data.tobytes())


def scaled(buf, gain):
    return list(map(gain.__mul__, buf))


def add_into(bus, start, buf, circular=False):
    """Adds buf into bus from start; on a circular bus the overhang wraps to the beginning."""
    n = len(bus)
    pos = start % n if circular else start
    done = 0
    while done < len(buf):
        if pos >= n:
            if not circular:
                return
            pos = 0
        take = min(len(buf) - done, n - pos)
        bus[pos:pos + take] = map(operator.add, bus[pos:pos + take], buf[done:done + take])
        done += take
        pos += take


def peak(*bufs):
    return max(max(map(abs, b)) for b in bufs)


def normalise(bufs, target):
    g = target / peak(*bufs)
    return [scaled(b, g) for b in bufs]


def fade(buf, fade_in, fade_out):
    """Raised-cosine fades, lengths in seconds, so no sound starts or ends on a step."""
    n_in, n_out = int(fade_in * SR), int(fade_out * SR)
    for i in range(min(n_in, len(buf))):
        buf[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, len(buf))):
        buf[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return buf


def partials(freq, dur, parts, attack):
    """Sum of decaying sines: parts is [(ratio, amplitude, decay seconds)]; soft linear attack."""
    n = int(dur * SR)
    out = [0.0] * n
    for ratio, amp, decay in parts:
        f = freq * ratio
        if f >= SR * 0.45:
            continue
        w = TAU * f / SR
        k = math.exp(-1.0 / (decay * SR))
        env = amp
        ph = 0.0
        for i in range(n):
            out[i] += env * math.sin(ph)
            ph += w
            env *= k
    na = max(1, int(attack * SR))
    for i in range(min(na, n)):
        out[i] *= i / na
    return fade(out, 0.0, min(0.03, dur / 4))


def biquad(buf, kind, freq, q=0.7071, circular=False):
    """A second-order low-pass or high-pass (12 dB per octave). On a circular buffer it first
    runs a warm-up lap, so the filtered result is periodic like its input."""
    w0 = TAU * freq / SR
    cw, alpha = math.cos(w0), math.sin(w0) / (2.0 * q)
    if kind == "low":
        b0, b1 = (1.0 - cw) / 2.0, 1.0 - cw
    else:
        b0, b1 = (1.0 + cw) / 2.0, -(1.0 + cw)
    a0 = 1.0 + alpha
    b0, b1, b2 = b0 / a0, b1 / a0, b0 / a0
    a1, a2 = -2.0 * cw / a0, (1.0 - alpha) / a0
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(buf)
    for lap in range(2 if circular else 1):
        for i, x in enumerate(buf):
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out[i] = y
    return out


def band_noise(rng, n, low, high, stages=2, circular=False):
    """White noise shaped to a soft band: `stages` low-passes at high, one high-pass at low."""
    buf = [rng.uniform(-1.0, 1.0) for _ in range(n)]
    for _ in range(stages):
        buf = biquad(buf, "low", high, circular=circular)
    return biquad(buf, "high", low, circular=circular)


# ---------------------------------------------------------------------------------------------
# Effects

def click():
    # A soft wooden tick: a rounded mid tone over a short low knock, 60 ms.
    tick = partials(1250.0, 0.06, [(1.0, 0.6, 0.007), (2.1, 0.12, 0.004)], 0.0008)
    knock = partials(260.0, 0.06, [(1.0, 0.5, 0.012)], 0.001)
    buf = list(map(operator.add, tick, knock))
    return normalise([fade(buf, 0.0, 0.015)], 0.3)


def sparkle():
    # A rising arpeggio of bell tones, G5 to E7, sweeping left to right, with a faint glitter.
    rng = random.Random(11)
    dur = 1.4
    n = int(dur * SR)
    left, right = [0.0] * n, [0.0] * n
    notes = [784.0, 1046.5, 1318.5, 1568.0, 2093.0, 2637.0]
    for k, f in enumerate(notes):
        tone = partials(f, dur - 0.065 * k, [(1.0, 1.0, 0.45), (2.0, 0.18, 0.2), (3.0, 0.05, 0.1)],
                        0.006)
        pan = k / (len(notes) - 1)
        g = 0.9 - 0.07 * k
        add_into(left, int(0.065 * k * SR), scaled(tone, g * math.cos(pan * math.pi / 2)))
        add_into(right, int(0.065 * k * SR), scaled(tone, g * math.sin(pan * math.pi / 2)))
    for _ in range(7):
        f = rng.uniform(3000.0, 4500.0)
        at = rng.uniform(0.15, 0.7)
        blip = partials(f, 0.25, [(1.0, 0.08, 0.05)], 0.003)
        pan = rng.random()
        add_into(left, int(at * SR), scaled(blip, math.cos(pan * math.pi / 2)))
        add_into(right, int(at * SR), scaled(blip, math.sin(pan * math.pi / 2)))
    return normalise([fade(left, 0, 0.2), fade(right, 0, 0.2)], 0.7)


def pop():
    # A bubble: a round tone gliding quickly upwards, then a smaller second bubble.
    n = int(0.22 * SR)
    out = [0.0] * n
    for start, f0, f1, amp in ((0.0, 380.0, 1100.0, 1.0), (0.07, 600.0, 1500.0, 0.35)):
        length = int(0.13 * SR)
        bubble = [0.0] * length
        ph = 0.0
        for i in range(length):
            t = i / SR
            f = f0 + (f1 - f0) * min(1.0, t / 0.045)
            ph += TAU * f / SR
            env = min(1.0, t / 0.004) * math.exp(-t / 0.024)
            bubble[i] = amp * env * (math.sin(ph) + 0.15 * math.sin(2 * ph))
        add_into(out, int(start * SR), fade(bubble, 0.0, 0.04))
    return normalise([out], 0.6)


def dry():
    # A towel rubbing: soft band noise in four strokes, brighter and louder at each stroke's peak.
    rng = random.Random(23)
    dur = 1.5
    n = int(dur * SR)
    dark = band_noise(rng, n, 250.0, 1200.0)
    bright = band_noise(rng, n, 600.0, 3200.0)
    out = [0.0] * n
    strokes = 4.0 / dur
    for i in range(n):
        t = i / SR
        stroke = math.sin(math.pi * strokes * t) ** 2
        env = 0.35 + 0.65 * stroke
        out[i] = env * ((1.0 - stroke) * dark[i] + stroke * 0.8 * bright[i])
    return normalise([fade(out, 0.12, 0.35)], 0.5)


def shower():
    # A water spray: dense, gently moving band noise in stereo, 5 s, periodic end to end.
    rng = random.Random(31)
    n = 5 * SR
    chans = []
    for side in range(2):
        hiss = band_noise(rng, n, 800.0, 4500.0, stages=2, circular=True)
        body = band_noise(rng, n, 200.0, 900.0, stages=1, circular=True)
        out = [0.0] * n
        for i in range(n):
            # LFO periods divide the loop, so the motion is seamless too.
            ph = TAU * i / n
            m = 1.0 + 0.12 * math.sin(3 * ph + side) + 0.07 * math.sin(7 * ph + 2 * side)
            out[i] = m * (hiss[i] + 0.6 * body[i])
        chans.append(out)
    # Droplets: tiny soft taps, placed on the circle.
    for c in chans:
        for _ in range(40):
            f = rng.uniform(1500.0, 3000.0)
            drop = partials(f, 0.03, [(1.0, 0.05, 0.006)], 0.001)
            add_into(c, rng.randrange(n), drop, circular=True)
    return normalise(chans, 0.5)


def cheer():
    # A small crowd's cheer under the voiced "Hurray!": swelling vowel-like band noise and claps.
    rng = random.Random(47)
    dur = 1.8
    n = int(dur * SR)
    chans = []
    for side in range(2):
        crowd = band_noise(rng, n, 400.0, 2500.0, stages=2)
        out = [0.0] * n
        for i in range(n):
            t = i / SR
            swell = min(1.0, t / 0.25) * math.exp(-max(0.0, t - 0.4) / 0.55)
            out[i] = 0.5 * swell * crowd[i] * (1.0 + 0.2 * math.sin(TAU * 5.5 * t + side))
        for _ in range(26):
            at = rng.uniform(0.05, 1.2)
            length = int(0.04 * SR)
            clap = band_noise(rng, length, 800.0, 3000.0, stages=2)
            amp = rng.uniform(0.3, 0.6) * math.exp(-at / 0.9)
            for i in range(length):
                clap[i] *= amp * min(1.0, i / (0.002 * SR)) * math.exp(-i / (0.007 * SR))
            add_into(out, int(at * SR), clap)
        chans.append(out)
    return normalise([fade(c, 0.02, 0.4) for c in chans], 0.5)


# ---------------------------------------------------------------------------------------------
# Music: a 16-bar loop in C major at 105 bpm (one beat is exactly 25200 samples).

BEAT = 25200
EIGHTH = BEAT // 2
BARS = 16

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_freq(name):
    """'C5', 'F#4', 'Bb3' -> Hz, A4 = 440."""
    step = NOTE_INDEX[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        step, rest = step + 1, rest[1:]
    elif rest[0] == "b":
        step, rest = step - 1, rest[1:]
    midi = 12 * (int(rest) + 1) + step
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


# Melody, one string per bar: NOTE:eighths, "r" a rest. Each bar is eight eighths.
MELODY = [
    "E5:2 G5:2 C6:3 B5:1", "A5:2 G5:2 E5:4", "F5:2 A5:2 C6:2 A5:2", "G5:6 r:2",
    "E5:2 G5:2 C6:3 D6:1", "E6:2 D6:2 C6:2 A5:2", "A5:2 C6:2 B5:2 D6:2", "C6:6 r:2",
    "A5:1 G5:1 F5:2 A5:2 C6:2", "B5:1 A5:1 G5:2 B5:2 D6:2", "G5:2 E5:2 B5:2 G5:2", "A5:6 r:2",
    "F5:2 A5:2 D6:3 C6:1", "B5:2 A5:2 G5:2 F5:2", "C6:2 A5:2 F5:2 A5:2", "G5:3 F5:1 D5:4",
]

# Chords: one or two per bar (root, third, fifth in octave 4; bass root in octave 2/3).
CHORDS = [
    ["C"], ["Am"], ["F"], ["G"],
    ["C"], ["Am"], ["F", "G"], ["C"],
    ["F"], ["G"], ["Em"], ["Am"],
    ["Dm"], ["G"], ["F"], ["G"],
]

CHORD_TONES = {
    "C": ("C4", "E4", "G4", "C3", "G2"),
    "Dm": ("D4", "F4", "A4", "D3", "A2"),
    "Em": ("E4", "G4", "B4", "E3", "B2"),
    "F": ("F4", "A4", "C5", "F2", "C3"),
    "G": ("G4", "B4", "D5", "G2", "D3"),
    "Am": ("A4", "C5", "E5", "A2", "E3"),
}


class NoteCache:
    """Renders each distinct (voice, pitch, length) once; the loop reuses them."""

    def __init__(self):
        self.cache = {}

    def get(self, voice, name, eighths):
        key = (voice, name, eighths)
        if key not in self.cache:
            f = note_freq(name)
            if voice == "bell":
                # Melody: a soft celesta-like tone, mostly fundamental.
                dur = max(0.7, eighths * EIGHTH / SR + 0.5)
                buf = partials(f, dur, [(1.0, 1.0, 0.55), (2.0, 0.22, 0.25), (3.0, 0.06, 0.12),
                                        (4.0, 0.03, 0.06)], 0.004)
            elif voice == "glock":
                # Doubling an octave up: a pure, short-lived bell.
                buf = partials(f, 0.6, [(1.0, 1.0, 0.25), (2.0, 0.1, 0.08)], 0.004)
            elif voice == "marimba":
                # Chords: a woody mallet, the fundamental with a short partial two octaves up.
                buf = partials(f, 0.6, [(1.0, 1.0, 0.28), (4.0, 0.12, 0.04), (3.0, 0.04, 0.05)],
                               0.003)
            else:
                # Bass: a round pluck, harmonics for small speakers.
                buf = partials(f, 0.9, [(1.0, 1.0, 0.4), (2.0, 0.35, 0.25), (3.0, 0.12, 0.15)],
                               0.008)
            self.cache[key] = buf
        return self.cache[key]


def music():
    n = BARS * 4 * BEAT
    rng = random.Random(59)
    notes = NoteCache()
    melody, chords, bass, shaker = ([0.0] * n for _ in range(4))

    for bar, line in enumerate(MELODY):
        pos = bar * 8 * EIGHTH
        for token in line.split():
            name, length = token.split(":")
            length = int(length)
            if name != "r":
                accent = 1.0 if (pos // EIGHTH) % 2 == 0 else 0.85
                add_into(melody, pos, scaled(notes.get("bell", name, length), accent), True)
                if bar % 8 >= 4:
                    # The answering phrase of each half gets a quiet glockenspiel an octave up.
                    high = name[:-1] + str(int(name[-1]) + 1)
                    add_into(melody, pos, scaled(notes.get("glock", high, length), 0.12 * accent),
                             True)
            pos += length * EIGHTH
        assert pos == (bar + 1) * 8 * EIGHTH, f"bar {bar + 1} is not eight eighths"

    for bar, names in enumerate(CHORDS):
        span = 8 // len(names)
        for half, chord in enumerate(names):
            root, third, fifth, bass_root, bass_fifth = CHORD_TONES[chord]
            start = bar * 8 * EIGHTH + half * span * EIGHTH
            # Broken chord in eighths: root, fifth, third, fifth in the first half of the loop;
            # rising root, third, fifth, third in the second, for a little lift.
            pattern = [root, fifth, third, fifth] if bar < 8 else [root, third, fifth, third]
            for k in range(span):
                gain = 0.55 if k % 2 == 0 else 0.4
                add_into(chords, start + k * EIGHTH,
                         scaled(notes.get("marimba", pattern[k % 4], 1), gain), True)
            # Bass on the chord's first beat, its fifth halfway when the chord lasts a bar.
            add_into(bass, start, notes.get("bass", bass_root, 4), True)
            if span == 8:
                add_into(bass, start + 4 * EIGHTH, scaled(notes.get("bass", bass_fifth, 4), 0.8),
                         True)

    # A soft shaker on the eighths, the off-beats a little stronger.
    grains = [band_noise(rng, int(0.07 * SR), 3000.0, 7000.0, stages=2) for _ in range(6)]
    for g in grains:
        for i in range(len(g)):
            t = i / SR
            g[i] *= min(1.0, t / 0.012) * math.exp(-t / 0.02)
    for k in range(n // EIGHTH):
        gain = 0.5 if k % 2 else 0.3
        add_into(shaker, k * EIGHTH - int(0.01 * SR), scaled(grains[k % len(grains)], gain), True)

    # Stereo mix: melody a little left, chords a little right, bass and shaker centred.
    sh = 0.12 / peak(shaker)
    left = [0.0] * n
    right = [0.0] * n
    for bus, gl, gr in ((melody, 0.62, 0.48), (chords, 0.26, 0.34), (bass, 0.42, 0.42),
                        (shaker, sh * 0.9, sh * 1.1)):
        add_into(left, 0, scaled(bus, gl))
        add_into(right, 0, scaled(bus, gr))

    # A soft echo of the melody, a dotted eighth later, crossing sides; computed on the circle
    # (two laps, so the feedback that wraps around the end is already in place at the start).
    d = 3 * EIGHTH // 2
    fb = 0.3
    wet_l, wet_r = [0.0] * n, [0.0] * n
    for _ in range(2):
        for start in range(0, n, d):
            length = min(d, n - start)
            src = (start - d) % n
            prev_l = circular_slice(wet_l, src, length)
            prev_r = circular_slice(wet_r, src, length)
            dry_seg = circular_slice(melody, src, length)
            wet_l[start:start + length] = map(operator.add, scaled(dry_seg, 0.16),
                                              scaled(prev_r, fb))
            wet_r[start:start + length] = map(operator.add, scaled(dry_seg, 0.2),
                                              scaled(prev_l, fb))
    add_into(left, 0, wet_l)
    add_into(right, 0, wet_r)
    return normalise([left, right], 0.4)


def circular_slice(buf, start, length):
    end = start + length
    if end <= len(buf):
        return buf[start:end]
    return buf[start:] + buf[:end - len(buf)]


SOUNDS = {"click": click, "sparkle": sparkle, "pop": pop, "dry": dry, "shower": shower,
          "cheer": cheer, "music": music}


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in SOUNDS:
        sys.stderr.write("usage: synth.py {%s} OUT.wav\n" % "|".join(SOUNDS))
        return 2
    write_wav(sys.argv[2], SOUNDS[sys.argv[1]]())
    return 0


if __name__ == "__main__":
    sys.exit(main())
