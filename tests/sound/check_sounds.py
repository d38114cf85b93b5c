#!/usr/bin/env python3
"""Checks the generated sound assets: every one exists, decodes as 44.1 kHz OGG Vorbis and keeps
its budget (length, peak, loudness), the voice lines match in loudness, the short sounds start and
end without a step, and the two loops join without a click or a level jump.

Usage: check_sounds.py SOUNDS_DIR
"""

import array
import math
import os
import subprocess
import sys
import unittest

SR = 44100
SOUNDS_DIR = ""

VOICES = ["Ilikeit", "ILoveit", "LetsDressup", "Muchbetter", "Perfect", "Fantastic", "Hurray"]
# The loops, with the window over which their level is compared across the seam: about a bar of
# the music (so its downbeat alone is no jump), a quarter second of the steady shower.
LOOPS = {"Music": 2.0, "Shower": 0.25}

# name: (shortest, longest) in seconds
LENGTHS = {
    "Click": (0.02, 0.1),
    "Sparkle": (0.4, 2.0),
    "Pop": (0.05, 0.5),
    "Dry": (1.0, 2.0),
    "Shower": (4.0, 6.0),
    "Music": (20.0, 40.0),
    **{v: (0.3, 2.0) for v in VOICES},
}


class Sound:
    """A decoded asset: one float list per channel."""

    def __init__(self, name):
        self.name = name
        self.path = os.path.join(SOUNDS_DIR, name + ".ogg")
        info = subprocess.run(["soxi", self.path], capture_output=True, text=True, check=True).stdout
        self.info = info
        self.rate = int(self._field("Sample Rate"))
        self.channel_count = int(self._field("Channels"))
        raw = subprocess.run(["sox", self.path, "-t", "f32", "-"], capture_output=True,
                             check=True).stdout
        data = array.array("f", raw)
        self.channels = [data[c::self.channel_count].tolist() for c in range(self.channel_count)]

    def _field(self, key):
        for line in self.info.splitlines():
            if line.startswith(key):
                return line.split(":", 1)[1].strip()
        raise AssertionError(f"{self.name}: soxi shows no {key}")

    @property
    def seconds(self):
        return len(self.channels[0]) / self.rate

    @property
    def peak(self):
        return max(max(map(abs, c)) for c in self.channels)

    @property
    def rms(self):
        total = sum(sum(x * x for x in c) for c in self.channels)
        return math.sqrt(total / (len(self.channels[0]) * self.channel_count))


def db(ratio):
    return 20.0 * math.log10(ratio)


def window_rms(samples):
    return math.sqrt(sum(x * x for x in samples) / len(samples))


_cache = {}


def sound(name):
    if name not in _cache:
        _cache[name] = Sound(name)
    return _cache[name]


class AssetBudgets(unittest.TestCase):
    def test_every_asset_decodes_as_44k_vorbis(self):
        for name in LENGTHS:
            with self.subTest(name):
                self.assertTrue(os.path.isfile(os.path.join(SOUNDS_DIR, name + ".ogg")),
                                f"{name}.ogg is missing")
                s = sound(name)
                self.assertIn("Vorbis", s._field("Sample Encoding"))
                self.assertEqual(s.rate, SR)
                self.assertIn(s.channel_count, (1, 2))

    def test_lengths_keep_their_budget(self):
        for name, (low, high) in LENGTHS.items():
            with self.subTest(name):
                self.assertTrue(low <= sound(name).seconds < high,
                                f"{name} lasts {sound(name).seconds:.3f} s, budget {low}..{high}")

    def test_peaks_neither_clip_nor_whisper(self):
        for name in LENGTHS:
            with self.subTest(name):
                p = sound(name).peak
                self.assertLess(p, 0.95, f"{name} peaks at {p:.3f}: too close to clipping")
                self.assertGreater(p, 0.15, f"{name} peaks at {p:.3f}: barely audible")


class Loudness(unittest.TestCase):
    def test_voice_lines_within_3_db_of_each_other(self):
        levels = {v: db(sound(v).rms) for v in VOICES}
        spread = max(levels.values()) - min(levels.values())
        self.assertLessEqual(spread, 3.0, f"voice RMS levels (dBFS): {levels}")

    def test_music_is_quieter_than_every_voice(self):
        music = db(sound("Music").rms)
        quietest = min(db(sound(v).rms) for v in VOICES)
        self.assertLess(music, quietest, f"music {music:.1f} dBFS, quietest voice {quietest:.1f}")


class Edges(unittest.TestCase):
    def test_short_sounds_start_and_end_without_a_step(self):
        for name in LENGTHS:
            if name in LOOPS:
                continue
            with self.subTest(name):
                for c in sound(name).channels:
                    self.assertLess(abs(c[0]), 0.02, f"{name} starts on a step")
                    self.assertLess(abs(c[-1]), 0.02, f"{name} ends on a step")

    def test_voices_are_trimmed_of_silence(self):
        # The voice is under way within 60 ms of the start (above -40 dBFS), and something is
        # still heard in the last 60 ms (above -50 dBFS, the quiet end of a fade).
        edge = int(0.06 * SR)
        for name in VOICES:
            with self.subTest(name):
                c = sound(name).channels[0]
                self.assertGreater(max(map(abs, c[:edge])), 0.01, f"{name} starts with silence")
                self.assertGreater(max(map(abs, c[-edge:])), 0.003, f"{name} ends with silence")

    def test_loops_join_without_a_click(self):
        for name in LOOPS:
            with self.subTest(name):
                for c in sound(name).channels:
                    jumps = sorted(abs(b - a) for a, b in zip(c, c[1:]))
                    typical = jumps[int(0.99 * (len(jumps) - 1))]
                    seam = abs(c[0] - c[-1])
                    self.assertLessEqual(seam, typical,
                                         f"{name} seam jumps {seam:.4f}, 99% of steps <= {typical:.4f}")

    def test_loops_keep_their_level_across_the_seam(self):
        # A fade at either end would be heard as a dip each time the loop comes round.
        for name, window in LOOPS.items():
            with self.subTest(name):
                edge = int(window * SR)
                for c in sound(name).channels:
                    head, tail = window_rms(c[:edge]), window_rms(c[-edge:])
                    self.assertLess(abs(db(head / tail)), 4.0,
                                    f"{name}: first {window} s at {db(head):.1f} dBFS, "
                                    f"last at {db(tail):.1f}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.stderr.write("usage: check_sounds.py SOUNDS_DIR\n")
        sys.exit(2)
    SOUNDS_DIR = sys.argv.pop(1)
    unittest.main(verbosity=2)
