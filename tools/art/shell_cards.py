"""The six station cards of the level select: each a rounded card showing its room's signature
object, drawn around the card's centre (card 330 x 420)."""

import math

from artlib import *
from shell_parts import SKIN

P = PALETTE
CW, CH = 330, 420


def card_frame(hue, inner_top, inner_bottom, pattern=None):
    lt, base, deep = P[hue]
    x, y = -CW / 2, -CH / 2
    out = [
        rect(x + 6, y + 18, CW, CH, alpha(OUTLINE, 0.18), 52),
        rect(x, y, CW, CH, vgrad(y, y + CH, lighten(base, 0.25), deep), 52, OUTLINE, 5),
        rect(x + 16, y + 16, CW - 32, CH - 32, vgrad(y, y + CH, inner_top, inner_bottom), 38),
    ]
    if pattern:
        out += pattern
    out += [
        rect(x + 16, y + 16, CW - 32, CH - 32, None, 38, alpha(deep, 0.35), 3),
        rect(x + 30, y + 6, CW - 60, 8, alpha(WHITE, 0.55), 4),
        circle(x + 40, y + 40, 7, alpha(WHITE, 0.8)),
    ]
    return out


INNER_R = 38


def inside(x, y, margin=0):
    """Whether (x, y) lies inside the card's inner panel, `margin` in from its rounded edge."""
    hx, hy = CW / 2 - 16 - margin, CH / 2 - 16 - margin
    r = max(INNER_R - margin, 0)
    dx, dy = abs(x) - (hx - r), abs(y) - (hy - r)
    if dx > 0 and dy > 0:
        return dx * dx + dy * dy <= r * r
    return abs(x) <= hx and abs(y) <= hy


def floor(y, color, bulge=14):
    """The lower part of the inner panel from y down, following its rounded corners."""
    return [path("M-149 %s Q0 %s 149 %s L149 156 A38 38 0 0 1 111 194 L-111 194 A38 38 0 0 1 -149 156 Z" % (
        y, y - bulge, y), color)]


def dots(color, step=46, r=5, y0=-180, y1=190):
    out = []
    row = 0
    y = y0
    while y < y1:
        x = -140 + (step / 2 if row % 2 else 0)
        while x < 140:
            if inside(x, y, r + 4):
                out.append(circle(x, y, r, color))
            x += step
        y += step * 0.8
        row += 1
    return out


# --- Dress-up: a dress on a hanger in an open wardrobe ---------------------------------------

def dressup():
    wood = vgrad(-170, 170, "#ffd8e8", "#f3a9c8")
    out = card_frame("lilac", "#f6f0ff", "#e4d8ff", dots(alpha(WHITE, 0.7), 40, 5))
    out += floor(120, "#d6c4ff")
    out += [
        soft_shadow(0, 160, 120, 16, 0.25),
        rect(-118, -168, 236, 320, wood, 26, OUTLINE, OUTLINE_W),
        rect(-100, -150, 200, 282, "#fff6fb", 16, OUTLINE, 3),
        path("M-100 -118 L100 -118", None, "#e0b0c8", 8),
        circle(-70, 142, 7, OUTLINE), circle(70, 142, 7, OUTLINE),
        path("M0 -140 C-12 -140 -12 -122 0 -122 L0 -112", None, OUTLINE, 5),
        path("M-62 -88 L0 -112 L62 -88", None, OUTLINE, 6),
    ]
    body = vgrad(-100, 120, "#ffb3d6", P["pink"][2])
    out += [
        path("M-30 -96 C-22 -84 22 -84 30 -96 L38 -40 C34 -30 -34 -30 -38 -40 Z", body, OUTLINE, OUTLINE_W),
        path("M-38 -36 C-60 10 -86 70 -90 108 C-40 124 40 124 90 108 C86 70 60 10 38 -36 C14 -28 -14 -28 -38 -36 Z",
             body, OUTLINE, OUTLINE_W),
        path("M-90 108 C-40 124 40 124 90 108", None, alpha(WHITE, 0.6), 6),
        path(round_poly_d([(0, -38), (-32, -56), (-32, -20)], 6), P["lemon"][1], OUTLINE, 3.5),
        path(round_poly_d([(0, -38), (32, -56), (32, -20)], 6), P["lemon"][1], OUTLINE, 3.5),
        circle(0, -38, 9, P["lemon"][2], OUTLINE, 3.5),
    ]
    for x, y in ((-40, 30), (10, 10), (44, 56), (-10, 70), (-56, 86), (52, 100), (6, 104)):
        out.append(circle(x, y, 7, alpha(WHITE, 0.8)))
    out.append(gloss(-20, -70, 8, 14, 0.5))
    return out


# --- Makeup: a vanity mirror with lights and a lipstick --------------------------------------

def makeup():
    out = card_frame("pink", "#fff0f6", "#ffd6e8",
                     [path("M%s -176 L%s 176" % (x, x), None, alpha(WHITE, 0.55), 12) for x in range(-120, 150, 48)])
    out += floor(84, vgrad(84, 194, "#f7b089", "#e48a62"), 0) + [
        rect(-149, 84, 298, 16, "#ffc7a6"),
        ellipse(0, -50, 108, 128, vgrad(-178, 78, "#ffe48a", P["lemon"][2]), OUTLINE, OUTLINE_W),
        ellipse(0, -50, 84, 104, linear(-60, -140, 60, 40, "#e9f8ff", (0.5, "#bfe6ff"), (1, "#9fd0f5")), OUTLINE, 3.5),
        path("M-50 -110 L-10 -140 M-58 -76 L6 -126", None, alpha(WHITE, 0.8), 10),
    ]
    for i in range(10):
        a = math.radians(-90 + i * 36)
        x, y = 96 * math.cos(a), -50 + 116 * math.sin(a)
        out += [circle(x, y, 18, alpha("#fff6b0", 0.5)),
                circle(x, y, 11, radial(x - 3, y - 3, 12, "#ffffff", "#fff09a"), OUTLINE, 3)]
    out += [soft_shadow(-70, 166, 40, 8, 0.3),
            crect(-70, 140, 44, 48, vgrad(116, 164, "#ffe08a", P["lemon"][2]), 8, OUTLINE, OUTLINE_W),
            crect(-70, 106, 30, 30, "#fff0f6", 4, OUTLINE, 3.5),
            path("M-85 94 L-85 72 Q-70 52 -55 64 L-55 94 Z", vgrad(50, 94, "#ff6f9a", "#d4245c"), OUTLINE, OUTLINE_W),
            gloss(-78, 76, 4, 10, 0.7),
            soft_shadow(64, 166, 52, 8, 0.3),
            ellipse(64, 150, 50, 18, vgrad(134, 168, P["lilac"][1], P["lilac"][2]), OUTLINE, OUTLINE_W),
            ellipse(64, 140, 50, 16, "#ffb0c8", OUTLINE, OUTLINE_W),
            ellipse(64, 140, 32, 8, "#ff8fb3"),
            gloss(48, 136, 10, 3, 0.8)]
    return out


# --- Spa: a bathtub with bubbles and a duck ---------------------------------------------------

def spa():
    tiles = []
    for x in range(-100, 101, 50):
        tiles.append(path("M%s -182 L%s 90" % (x, x), None, alpha(WHITE, 0.8), 3))
    for y in range(-150, 90, 50):
        tiles.append(path("M-146 %s L146 %s" % (y, y), None, alpha(WHITE, 0.8), 3))
    out = card_frame("sky", "#e6f6ff", "#c6e8ff", tiles)
    out += floor(96, "#a9d8f5")
    out += [
        path("M96 -150 L96 -110", None, OUTLINE, 12), path("M96 -150 L96 -110", None, "#e6edf5", 6),
        path("M96 -150 Q96 -170 70 -170 L40 -170", None, OUTLINE, 12), path("M96 -150 Q96 -170 70 -170 L40 -170", None, "#e6edf5", 6),
        path("M20 -168 Q40 -186 60 -168 L50 -150 L30 -150 Z", "#c6d4e4", OUTLINE, 3.5),
    ]
    for x, y in ((30, -128), (40, -104), (50, -126), (36, -84)):
        out.append(path("M%s %s q-4 8 0 10 q4 -2 0 -10 Z" % (x, y), P["sky"][1]))
    foam = [(-100, -2, 34), (-62, -22, 40), (-16, -30, 44), (30, -26, 40), (74, -16, 36), (108, 0, 28)]
    for x, y, r in foam:
        out.append(circle(x, y, r, WHITE, OUTLINE, OUTLINE_W))
    for x, y, r in foam:
        out.append(circle(x, y + 3, r - 4, WHITE))
    for x, y, r in foam[1:5]:
        out.append(circle(x - r * 0.3, y - r * 0.35, r * 0.22, "#e6f6ff"))
    out += [
        soft_shadow(0, 160, 130, 14, 0.3),
        path("M-70 128 L-82 156 M70 128 L82 156", None, OUTLINE, 16),
        path("M-70 128 L-82 156 M70 128 L82 156", None, "#ffd84d", 8),
        path("M-134 0 L134 0 C134 80 90 134 0 134 C-90 134 -134 80 -134 0 Z",
             vgrad(0, 134, "#ffffff", "#d9ecfa"), OUTLINE, OUTLINE_W),
        crect(0, 4, 284, 20, vgrad(-6, 14, "#ffffff", "#e8f3fb"), 10, OUTLINE, OUTLINE_W),
        path("M-110 34 C-104 80 -70 110 -30 118", None, alpha(WHITE, 0.9), 8),
    ]
    dk = radial(30, -70, 60, "#fff7b8", (0.6, P["lemon"][1]), (1, P["lemon"][2]))
    out += [
        path("M0 -40 C-6 -70 24 -84 52 -70 C70 -62 74 -44 70 -34 C92 -44 100 -30 92 -22 C84 -2 40 2 14 -6 C2 -10 -2 -24 0 -40 Z",
             dk, OUTLINE, OUTLINE_W),
        circle(36, -78, 24, dk, OUTLINE, OUTLINE_W),
        path(round_poly_d([(10, -80), (-14, -74), (10, -66)], 4), "#ff9a3c", OUTLINE, 3.5),
        circle(32, -84, 5, OUTLINE), circle(30, -86, 1.8, WHITE),
        path("M30 -40 Q46 -30 60 -42", None, OUTLINE, 3.5),
        gloss(44, -90, 8, 5, 0.7),
    ]
    for x, y, r in ((-96, -86, 18), (-58, -130, 12), (-110, -150, 9), (110, -60, 12), (-20, -118, 8)):
        out += [dict(s) for s in [{"circle": [x, y, r], "fill": alpha("#e8f8ff", 0.35),
                                   "stroke": alpha("#7fc0ea", 0.9), "width": 3},
                                  {"ellipse": [num(x - r * 0.35), num(y - r * 0.4), num(r * 0.3), num(r * 0.2)],
                                   "fill": alpha(WHITE, 0.95)}]]
    return out


# --- Nails: a hand with painted nails and a polish bottle ------------------------------------

def nails():
    out = card_frame("peach", "#fff4ec", "#ffdcc8", dots(alpha(WHITE, 0.75), 44, 6))
    out += [
        floor(70, vgrad(70, 194, "#c7a6ff", "#a383ee"), 0)[0],
        path("M-149 70 Q0 56 149 70", None, "#dccbff", 10),
        ellipse(-30, 120, 110, 30, vgrad(90, 150, "#ffe0ec", "#ffb6d2"), OUTLINE, OUTLINE_W),
    ]
    sk = linear(-120, -80, 20, 120, SKIN[0], (0.6, SKIN[1]), (1, SKIN[2]))
    polish = P["pink"]
    fingers = [(-92, -26), (-60, -50), (-28, -42), (2, -14)]  # centre x and top of each finger
    parts = [crect(-44, 52, 124, 116, sk, 52)]
    for x, top in fingers:
        parts.append(rect(x - 15, top, 30, 100, sk, 15))
    c, sn = math.cos(math.radians(42)), math.sin(math.radians(42))
    thumb = [(34 + px * c - py * sn, 40 + px * sn + py * c) for px, py in ((-15, -46), (15, -46), (15, 40), (-15, 40))]
    parts.append(path(round_poly_d(thumb, 15), sk))
    out += [soft_shadow(-40, 150, 90, 12, 0.3)]
    out += [crect(-44, 120, 110, 40, vgrad(100, 140, P["lilac"][1], P["lilac"][2]), 16, OUTLINE, OUTLINE_W)]
    out += union_outline(parts)
    out += [crect(-44, 120, 110, 40, vgrad(100, 140, P["lilac"][1], P["lilac"][2]), 16, OUTLINE, OUTLINE_W),
            path("M-92 70 Q-44 84 4 70", None, alpha(SKIN[2], 0.7), 3)]
    for x, top in fingers:
        out += [path("M%s %s q6 4 12 0" % (x - 6, top + 62), None, alpha(SKIN[2], 0.9), 3),
                ellipse(x, top + 18, 11, 14, vgrad(top + 4, top + 32, lighten(polish[1], 0.3), polish[2]), OUTLINE, 3),
                ellipse(x - 4, top + 12, 3, 5, alpha(WHITE, 0.85))]
    tx, ty = 34 + 0 * c - (-30) * sn, 40 + 0 * sn + (-30) * c
    out += [ellipse(tx, ty, 11, 13, vgrad(ty - 13, ty + 13, lighten(polish[1], 0.3), polish[2]), OUTLINE, 3),
            gloss(-70, 20, 14, 22, 0.35)]
    bx = 96
    glass = linear(bx - 40, 0, bx + 40, 0, "#ff9ccb", (0.5, P["pink"][1]), (1, P["pink"][2]))
    out += [
        soft_shadow(bx, 140, 52, 10, 0.3),
        crect(bx, -6, 34, 100, vgrad(-56, 44, "#a98ae8", "#6f4fc0"), 12, OUTLINE, OUTLINE_W),
        gloss(bx - 8, -30, 5, 26, 0.6),
        crect(bx, 54, 44, 22, "#ffe8f3", 6, OUTLINE, 3.5),
        path("M%s 64 C%s 64 %s 80 %s 100 C%s 130 %s 140 %s 140 C%s 140 %s 130 %s 100 C%s 80 %s 64 %s 64 Z" % (
            bx - 26, bx - 44, bx - 50, bx - 50, bx - 50, bx - 30, bx, bx + 30, bx + 50, bx + 50, bx + 50, bx + 44, bx + 26),
             glass, OUTLINE, OUTLINE_W),
        ellipse(bx - 22, 98, 8, 20, alpha(WHITE, 0.6)),
        path(star_d(bx + 8, 104, 14, 7), alpha(WHITE, 0.9)),
    ]
    for x, y, r in ((-110, -150, 10), (110, -150, 8), (40, -160, 6)):
        out.append(path(star_d(x, y, r * 2, r * 0.8, 4, -90, 2), "#ffffff"))
    return out


# --- Hair: a round mirror, a comb and scissors ------------------------------------------------

def hair():
    stripes = [rect(x, -180, 24, 360, alpha(WHITE, 0.5), 12) for x in range(-118, 130, 56)]
    out = card_frame("mint", "#eefcf5", "#cdf3e2", stripes)
    out += floor(110, "#9fe0c4")
    out += [
        soft_shadow(0, 150, 110, 12, 0.25),
        circle(0, -60, 112, vgrad(-172, 52, "#ffd1e4", P["pink"][2]), OUTLINE, OUTLINE_W),
        circle(0, -60, 90, linear(-60, -140, 60, 20, "#effaff", (0.5, "#c4e9ff"), (1, "#a3d6f7")), OUTLINE, 3.5),
        path("M-56 -90 L-14 -128 M-64 -54 L12 -122", None, alpha(WHITE, 0.85), 11),
        path(star_d(0, -178, 20, 10), P["lemon"][1], OUTLINE, 3.5),
    ]
    cb = vgrad(90, 150, "#8fdcff", P["sky"][2])
    comb = [rect(-130, 86, 150, 30, cb, 12, OUTLINE, OUTLINE_W)]
    for i in range(10):
        comb.append(rect(-122 + i * 14, 110, 8, 40, cb, 4, OUTLINE, 2.5))
    comb.append(rect(-122, 90, 130, 8, alpha(WHITE, 0.5), 4))
    out += comb
    steel = linear(0, 0, 60, 0, "#ffffff", (0.5, "#d8e2ee"), (1, "#a9b8ca"))
    out += [
        path("M40 40 L120 150 L110 156 L34 60 Z", steel, OUTLINE, 3.5),
        path("M120 40 L40 150 L30 144 L106 36 Z", steel, OUTLINE, 3.5),
        circle(36, 150, 22, None, OUTLINE, 16), circle(36, 150, 22, None, P["coral"][1], 9),
        circle(116, 152, 22, None, OUTLINE, 16), circle(116, 152, 22, None, P["coral"][1], 9),
        circle(78, 96, 6, P["lemon"][1], OUTLINE, 3),
    ]
    return out


# --- Cleaning: a garden with a watering can and leaves ---------------------------------------

def leaf(x, y, s, rot, color):
    c, sn = math.cos(math.radians(rot)), math.sin(math.radians(rot))

    def t(px, py):
        return "%s %s" % (num(x + (px * c - py * sn) * s), num(y + (px * sn + py * c) * s))
    d = "M%s C%s %s %s C%s %s %s Z" % (t(-20, 0), t(-12, -16), t(12, -16), t(22, 0), t(12, 16), t(-12, 16), t(-20, 0))
    return [path(d, color, OUTLINE, 3), path("M%s L%s" % (t(-16, 0), t(16, 0)), None, OUTLINE, 2)]


def cleaning():
    out = card_frame("green", "#e4f6ff", "#f4fff0")
    out += [
        circle(100, -140, 34, radial(100, -140, 60, "#fff9c8", (0.6, "#ffe66e"), (1, alpha("#ffe66e", 0)))),
        circle(100, -140, 24, "#ffe066"),
        path("M-149 40 C-80 10 -20 30 40 20 C90 12 130 30 149 24 L149 178 Q149 194 133 194 L-133 194 Q-149 194 -149 178 Z",
             vgrad(10, 194, "#b8ecaa", "#86d47a")),
    ]
    for i, x in enumerate(range(-136, 150, 34)):
        out.append(rect(x, -10 + (i % 2) * 6, 22, 70, "#fff3e0", 10))
        out.append(rect(x, -10 + (i % 2) * 6, 22, 70, None, 10, alpha("#e6c9a8", 0.9), 2))
    out.append(rect(-149, 14, 298, 12, "#f6e2c6"))
    out += [path("M-149 60 C-80 40 -20 56 40 50 C90 44 130 58 149 54 L149 178 Q149 194 133 194 L-133 194 Q-149 194 -149 178 Z",
                 vgrad(40, 194, "#a6e596", "#72c765"))]
    for fx, fy, c in ((-118, 80, "pink"), (-96, 100, "lemon"), (120, 92, "lilac"), (100, 110, "coral")):
        out += [path("M%s %s L%s %s" % (fx, fy, fx, fy + 30), None, "#4fae4a", 4)]
        for j in range(5):
            a = math.radians(j * 72)
            out.append(circle(fx + 9 * math.cos(a), fy + 9 * math.sin(a), 7, P[c][1], OUTLINE, 2.5))
        out.append(circle(fx, fy, 5, P["lemon"][2]))
    can = vgrad(-40, 100, "#9fdcff", P["sky"][2])
    out += [
        soft_shadow(0, 150, 100, 12, 0.3),
        path("M50 -10 C92 -40 108 -70 126 -92", None, OUTLINE, 22),
        path("M50 -10 C92 -40 108 -70 126 -92", None, P["sky"][1], 13),
        path(round_poly_d([(114, -104), (146, -116), (140, -80)], 5), P["sky"][2], OUTLINE, OUTLINE_W),
        path("M-40 -40 C-60 -120 40 -120 30 -40", None, OUTLINE, 20),
        path("M-40 -40 C-60 -120 40 -120 30 -40", None, P["sky"][2], 11),
        path("M-70 -40 L60 -40 L50 140 Q50 150 40 150 L-60 150 Q-70 150 -70 140 Z", can, OUTLINE, OUTLINE_W),
        rect(-74, -50, 138, 22, vgrad(-50, -28, "#cdeeff", P["sky"][1]), 10, OUTLINE, OUTLINE_W),
        path("M-52 -10 L-56 120", None, alpha(WHITE, 0.6), 10),
        path(star_d(-4, 56, 28, 14), P["lemon"][1], OUTLINE, 3.5),
    ]
    for x, y in ((150, -70), (160, -50), (142, -40)):
        out.append(path("M%s %s q-5 10 0 13 q5 -3 0 -13 Z" % (x, y), "#6cc4ff", OUTLINE, 2))
    out += leaf(-110, -120, 1.2, -30, "#8fd46a") + leaf(-60, -160, 1.0, 20, "#ffc24d") + leaf(-120, -50, 0.9, 50, "#ff9a5c")
    return out


CARDS = {"Dressup": dressup, "Makeup": makeup, "Spa": spa, "Nails": nails, "Hair": hair, "Cleaning": cleaning}
