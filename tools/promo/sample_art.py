#!/usr/bin/env python3
"""Writes tools/promo/art/symbols/samples.json: the pictures of the sample promotion server, each a
sample promotion of an imaginary app. The build renders each symbol to a PNG of its own size
(`pelloria --content tools/promo/art --render NAME --size WxH`); nothing here is game content."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from artlib import *  # noqa: E402

P = PALETTE
S = {}

# Name: (width, height) in pixels. The build reads this table through --list.
SIZES = {
    "SampleBubbleGarden": (600, 420),   # first feed, the host's first pop-up
    "SampleStarTrain": (600, 420),      # second feed, the host's second pop-up
    "SamplePuddleJump": (560, 340),     # special feed, the level select's pop-up
    "SamplePuddleJumpIcon": (120, 120), # special feed, the level select's button
    "SampleCloudPainter": (300, 100),   # banner feed
}


def picture(name, shapes):
    """A symbol drawn in its own pixel units (0..w, 0..h): rendering stretches 1280 x 800 to the
    picture's size, so the drawing is placed pre-scaled by the inverse and comes out 1:1."""
    w, h = SIZES[name]
    S[name + "Art"] = sym([art(shapes)])
    S[name] = sym([inst(name + "Art", sx=1280 / w, sy=800 / h)])


def sample_tag(x, y, s=1.0):
    return [crect(x, y, 230 * s, 40 * s, alpha(WHITE, 0.85), 20 * s),
            text("Sample promotion", x, y + 9 * s, 24 * s, "#56657f")]


def title(s, x, y, size, color):
    return outlined_text(s, x, y, size, color, OUTLINE, max(3, size / 14))


def bubble(cx, cy, r):
    return [circle(cx, cy, r, alpha("#ffffff", 0.35), alpha("#ffffff", 0.9), 3),
            ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.28, r * 0.18, alpha(WHITE, 0.9))]


def flower(cx, cy, r, color):
    out = [path("M%s %s L%s %s" % (cx, cy + r, cx, cy + r * 4), None, "#4fae5a", r * 0.5)]
    for a in range(0, 360, 60):
        out.append(circle(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)), r * 0.75,
                          color, OUTLINE, 2.5))
    return out + [circle(cx, cy, r * 0.6, "#ffe36e", OUTLINE, 2.5)]


# Bubble Garden: bubbles rising over a flower bed.
bg = [rect(0, 0, 600, 420, vgrad(0, 420, "#bfe9ff", "#e8fbe4"))]
bg += [path("M0 330 C 150 290 300 350 450 310 C 520 292 570 300 600 306 L600 420 L0 420 Z", "#9ede8f")]
for i, (x, c) in enumerate([(70, "pink"), (170, "lilac"), (430, "peach"), (530, "coral")]):
    bg += flower(x, 300 + (i % 2) * 14, 16, P[c][1])
for cx, cy, r in [(120, 150, 40), (220, 90, 26), (470, 130, 46), (380, 70, 22), (540, 60, 18), (60, 60, 16)]:
    bg += bubble(cx, cy, r)
bg += title("Bubble Garden", 300, 230, 70, vgrad(170, 230, "#ffffff", P["sky"][1]))
bg += sample_tag(300, 380)
picture("SampleBubbleGarden", bg)

# Star Train: a little train puffing stars across the night.
st = [rect(0, 0, 600, 420, vgrad(0, 420, "#3b3f8f", "#8c6be6"))]
for x, y, r in [(60, 50, 10), (150, 110, 7), (250, 40, 12), (520, 70, 9), (430, 130, 6), (560, 170, 8)]:
    st.append(path(star_d(x, y, r * 1.6, r * 0.7), "#fff3a0"))
st += [path("M3 330 L597 330", None, "#c9b8ff", 6)]
for x in range(20, 600, 40):
    st.append(rect(x, 334, 22, 8, "#6a55b8", 3))
st += [rect(300, 250, 150, 76, P["coral"][1], 16, OUTLINE, 4), rect(330, 200, 70, 56, P["coral"][2], 10, OUTLINE, 4),
       rect(460, 262, 100, 64, P["sky"][1], 14, OUTLINE, 4), rect(160, 262, 120, 64, P["lemon"][1], 14, OUTLINE, 4),
       rect(420, 226, 26, 30, P["lemon"][1], 6, OUTLINE, 4)]
for x in (190, 250, 330, 420, 490, 540):
    st.append(circle(x, 330, 18, "#ffffff", OUTLINE, 4))
for i, (x, y, r) in enumerate([(430, 200, 16), (470, 160, 20), (520, 112, 24)]):
    st.append(path(star_d(x, y, r, r * 0.45), "#fff6b0", OUTLINE, 3))
st += title("Star Train", 220, 150, 74, vgrad(90, 150, "#ffffff", P["lemon"][1]))
st += sample_tag(300, 390)
picture("SampleStarTrain", st)

# Puddle Jump: a frog hopping between puddles in the rain.


def frog(cx, cy, s):
    return [ellipse(cx, cy + 40 * s, 70 * s, 44 * s, P["green"][1], OUTLINE, 4),
            circle(cx - 34 * s, cy, 24 * s, P["green"][1], OUTLINE, 4), circle(cx + 34 * s, cy, 24 * s, P["green"][1], OUTLINE, 4),
            circle(cx - 34 * s, cy, 12 * s, WHITE, OUTLINE, 3), circle(cx + 34 * s, cy, 12 * s, WHITE, OUTLINE, 3),
            circle(cx - 32 * s, cy + 2 * s, 5 * s, OUTLINE), circle(cx + 36 * s, cy + 2 * s, 5 * s, OUTLINE),
            path("M%s %s Q %s %s %s %s" % (cx - 26 * s, cy + 42 * s, cx, cy + 62 * s, cx + 26 * s, cy + 42 * s), None, OUTLINE, 4),
            circle(cx - 44 * s, cy + 36 * s, 8 * s, alpha(P["pink"][1], 0.6)), circle(cx + 44 * s, cy + 36 * s, 8 * s, alpha(P["pink"][1], 0.6))]


pj = [rect(0, 0, 560, 340, vgrad(0, 340, "#d6ecff", "#f4fff0"))]
for x, y in [(40, 30), (120, 80), (220, 20), (330, 60), (420, 24), (500, 90), (80, 150), (480, 170)]:
    pj.append(path("M%s %s Q %s %s %s %s Q %s %s %s %s Z" % (x, y, x + 7, y + 14, x, y + 20, x - 7, y + 14, x, y), P["sky"][1]))
pj += [ellipse(140, 300, 110, 24, alpha(P["sky"][1], 0.6)), ellipse(420, 296, 120, 26, alpha(P["sky"][1], 0.6))]
pj += frog(140, 220, 0.9)
pj += title("Puddle Jump", 365, 160, 56, vgrad(115, 160, "#ffffff", P["green"][1]))
pj += sample_tag(370, 228, 0.9)
picture("SamplePuddleJump", pj)

icon = [rect(0, 0, 120, 120, vgrad(0, 120, "#d6ecff", "#bff0c8"), 24)]
icon += [ellipse(60, 104, 48, 10, alpha(P["sky"][1], 0.6))]
icon += frog(60, 46, 0.6)
picture("SamplePuddleJumpIcon", icon)

# Cloud Painter: a brush painting a rainbow on a cloud.
cp = [rect(0, 0, 300, 100, vgrad(0, 100, "#fff0f7", "#dcf1ff"), 14)]
for i, c in enumerate(["#ff9cc2", "#ffd08a", "#fff08a", "#a8eea0", "#9cd4ff"]):
    cp.append(path(arc_d(62, 96, 52 - i * 8, 180, 360), None, c, 8))
cp += [circle(40, 78, 16, WHITE), circle(62, 70, 20, WHITE), circle(86, 80, 15, WHITE)]
cp += title("Cloud Painter", 196, 48, 32, vgrad(20, 48, "#ffffff", P["pink"][1]))
cp += [text("Sample promotion", 196, 82, 18, "#56657f")]
picture("SampleCloudPainter", cp)

if __name__ == "__main__":
    if sys.argv[1:] == ["--list"]:
        for name, (w, h) in SIZES.items():
            print("%s %dx%d" % (name, w, h))
    else:
        write_symbols(os.path.join(os.path.dirname(os.path.abspath(__file__)), "art", "symbols", "samples.json"), S)
