#!/usr/bin/env python3
"""Writes content/symbols/hair.json: the Hair station, a salon with a mirror, the baby in a salon
chair.

The ten steps (docs/STATIONS.md has the plan the scene code relies on):
  1 comb out three leaves and three twigs, 2 water spray (wet hair), 3 shampoo (clean hair; or the
  shower), 4 scissors on four long locks, 5 pink conditioner, 6 towel turban (or the shower),
  7 hair dryer (sparkles), 8 pink curls, 9 blue buns, 10 rainbow hair.

The hair layers "alphaC_1".."alphaC_10" are stacked in number order. The scene's rules leave the
messy hair (1) and the washed hair (3) at full alpha under every later look, so each later look
covers them: a look's outline lies outside theirs, its fringe lower, its sides longer.
"""

import math

from artlib import *
from baby_parts import *
from spa_tools import CLEAR, hit_zone_symbol, stop_at, tool_symbol

S = {}
P = PALETTE
HX, HY = 640, 300
STRIP_Y = 722
PAGE = 1000

# Six things caught in the messy hair, spread around it from the left to the right side, in the
# order the comb's pointers lead through them.
LEAVES = [(492, 274, "twig", -80), (529, 200, "leaf", -48), (599, 156, "twig", -16),
          (681, 156, "leaf", 16), (751, 200, "twig", 48), (788, 274, "leaf", 80)]
LOCKS = [(-164, -4, 100, 1.1), (-150, -66, 128, 0.95), (164, -4, 80, 1.1), (150, -66, 52, 0.95)]
SPRAY = [(500, 236), (640, 136), (782, 236)]


# --- hair outlines -----------------------------------------------------------------------------

def hair_d(rx, ry, fringe_y, side_y, spikes=0, spike_n=11, bangs=5, bang_depth=14, inner=128, sharp=False,
           phase=0.0):
    """A head of hair around the head centre: the outer edge an ellipse (rx, ry) over the top and
    down the sides to side_y, the inner edge up the temples (x = +-inner) and across the forehead as
    a fringe of `bangs` scallops hanging to fringe_y."""
    pts = hair_pts(rx, ry, fringe_y, side_y, spikes, spike_n, bangs, bang_depth, inner, phase)
    if sharp:
        return round_poly_d(pts, 5)
    return smooth_d(pts)


def hair_pts(rx, ry, fringe_y, side_y, spikes=0, spike_n=11, bangs=5, bang_depth=14, inner=128, phase=0.0):
    """The outline of hair_d as the points its curve runs through."""
    pts = [(-rx, side_y)]
    n = 40
    for i in range(n + 1):
        a = math.pi + math.pi * i / n
        k = 1.0
        if spikes:
            k += spikes / rx * abs(math.sin(spike_n * (a - math.pi) / 2 + phase))
        pts.append((rx * k * math.cos(a), ry * k * math.sin(a) * (1 if math.sin(a) < 0 else 0)))
    pts.append((rx, side_y))
    pts.append((inner, side_y))
    pts.append((inner + 4, fringe_y + 36))
    # the fringe, right to left
    x0, x1 = inner - 6, -inner + 6
    for b in range(bangs):
        xa = x0 + (x1 - x0) * b / bangs
        xm = x0 + (x1 - x0) * (b + 0.5) / bangs
        xb = x0 + (x1 - x0) * (b + 1) / bangs
        pts.append((xa, fringe_y - bang_depth))
        pts.append((xm, fringe_y))
    pts.append((x1, fringe_y - bang_depth))
    pts.append((-inner - 4, fringe_y + 36))
    pts.append((-inner, side_y))
    return pts


def strands(rx, ry, color, width, n=9, inset=0.7, wav=0.0):
    """Curved lines over the top of the hair: its texture."""
    out = []
    for i in range(n):
        t = (i + 0.5) / n
        a = math.pi + math.pi * t
        x0, y0 = rx * 0.15 * math.cos(a), -ry * 0.62
        x1, y1 = rx * inset * math.cos(a) * 1.25, ry * inset * math.sin(a) * 0.95
        cx, cy = (x0 + x1) / 2 + wav * math.sin(i * 2.1) * 20, (y0 + y1) / 2 - 12
        out.append(path("M%s %s Q%s %s %s %s" % (num(x0), num(y0), num(cx), num(cy), num(x1), num(y1)), None, color, width))
    return out


def hair_fill(top, base, deep, rx, ry):
    return radial(-rx * 0.35, -ry * 0.75, max(rx, ry) * 1.5, top, (0.55, base), (1, deep))


# The outlines of the washed hair and of the looks that lie over it.
WASHED = dict(rx=174, ry=184, fringe_y=-62, side_y=12, bangs=5, bang_depth=16)
CONDITIONED = dict(rx=184, ry=194, fringe_y=-60, side_y=14, bangs=6, bang_depth=10)
TURBAN = dict(rx=188, ry=200, fringe_y=-58, side_y=20, bangs=1, bang_depth=4, inner=124)
CURLS = dict(rx=184, ry=194, fringe_y=-52, side_y=60, bangs=6, bang_depth=14)
BUNS = dict(rx=182, ry=192, fringe_y=-54, side_y=34, bangs=4, bang_depth=20)
RAINBOW = dict(rx=186, ry=196, fringe_y=-52, side_y=118, bangs=5, bang_depth=16, inner=124)


# --- the ten looks -----------------------------------------------------------------------------

def messy():
    d = hair_d(156, 164, -84, -8, spikes=16, spike_n=13, bangs=6, bang_depth=10, sharp=True)
    out = [path(d, hair_fill("#d9a877", "#a8784c", "#7d5233", 156, 164), OUTLINE, OUTLINE_W)]
    for (x, y, r) in ((-70, -110, 18), (30, -130, 22), (90, -90, 16), (-20, -96, 12), (-110, -60, 14), (60, -120, 10)):
        out.append(path("M%s %s c%s %s %s %s %s %s c%s %s %s %s %s %s" % (
            x - r, y, 0, -r, 2 * r, -r, 2 * r, 0, 0, r, -1.6 * r, r, -1.6 * r, 0), None, alpha("#6b4428", 0.7), 3.5))
    out += strands(156, 164, alpha("#f0c695", 0.55), 4, 7, 0.7, 1.0)
    return out


def wet():
    d = hair_d(168, 176, -70, 2, bangs=7, bang_depth=6)
    out = [path(d, hair_fill("#a8734a", "#6e4427", "#4a2a16", 168, 176), OUTLINE, OUTLINE_W)]
    out += strands(168, 176, alpha("#3a2010", 0.5), 4, 10, 0.8)
    out += [path("M-120 -60 Q-110 -130 -40 -152", None, alpha(WHITE, 0.75), 10),
            path("M40 -150 Q100 -140 126 -96", None, alpha(WHITE, 0.55), 7),
            path("M-136 -20 Q-140 -40 -132 -60", None, alpha(WHITE, 0.6), 6)]
    for (x, y, s) in ((-60, -120, 0.9), (70, -120, 1.0), (-110, -90, 0.8), (120, -96, 0.9), (0, -150, 0.8),
                      (-20, -100, 0.7), (40, -92, 0.7)):
        out += water_drop(x, y, s)
    return out


def washed():
    d = hair_d(**WASHED)
    out = [path(d, hair_fill("#f2c08a", "#c9864a", "#9a5a2c", 174, 184), OUTLINE, OUTLINE_W)]
    out += strands(174, 184, alpha("#8a4f24", 0.45), 4, 8, 0.78)
    out += [path("M-130 -70 Q-100 -150 -10 -166", None, alpha("#fff0d8", 0.8), 14),
            path("M30 -166 Q60 -168 80 -160", None, alpha("#fff0d8", 0.7), 10)]
    return out


# The shampoo's lather on the washed hair, bubbles (x, y, r) round the head centre. The washed
# look stays at full alpha under every later one, so each bubble lies inside the washed outline and
# inside the outline of every look laid over it (checked below).
LATHER = [(0, -126, 30), (0, -158, 18), (-38, -148, 26), (40, -142, 26), (-74, -118, 30), (76, -120, 28),
          (-36, -100, 20), (38, -98, 18), (-8, -96, 14), (-112, -98, 18), (114, -100, 17),
          (-152, -44, 12), (152, -40, 11)]
LATHER_LINE = alpha("#e58bb5", 0.9)


def lather():
    out = []
    for (x, y, r) in LATHER:
        out += [circle(x, y, r, radial(x - r * 0.3, y - r * 0.4, r * 1.4, WHITE, (0.65, "#fff2f8"), (1, "#ffc9e0")),
                       LATHER_LINE, 3),
                ellipse(x - r * 0.32, y - r * 0.36, r * 0.3, r * 0.18, alpha(WHITE, 0.95))]
    # small bubbles in the gaps, so that the lather reads as foam and not as a row of balls
    for (x, y, r) in ((-56, -134, 7), (58, -132, 6), (20, -112, 6), (-92, -96, 6), (94, -102, 5), (-20, -162, 6)):
        out.append(circle(x, y, r, alpha(WHITE, 0.95), LATHER_LINE, 2))
    return out


def washed_shampooed():
    return washed() + lather()


def _distance_to_segment(px, py, a, b):
    (x0, y0), (x1, y1) = a, b
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy or 1)))
    return math.hypot(px - x0 - t * dx, py - y0 - t * dy)


def circle_inside(x, y, r, outline, margin=4):
    """Whether the circle lies inside the hair outline (its points) by at least `margin`."""
    pts = hair_pts(**outline)
    edges = list(zip(pts, pts[1:] + pts[:1]))
    crossings = sum(1 for (x0, y0), (x1, y1) in edges
                    if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0))
    return crossings % 2 == 1 and min(_distance_to_segment(x, y, a, b) for a, b in edges) >= r + margin


for _bubble in LATHER:
    for _look in (WASHED, CONDITIONED, TURBAN, CURLS, BUNS, RAINBOW):
        assert circle_inside(*_bubble, _look), "lather bubble %s shows past a later look" % (_bubble,)


def lock(deg, length=1.0, color=("#f2c08a", "#c9864a", "#9a5a2c")):
    """A long lock of the washed hair, its root at the origin, pointing along `deg`."""
    L = length
    pts = [(0, -20), (50 * L, -22), (96 * L, -8), (128 * L, 14), (140 * L, 34), (116 * L, 18), (80 * L, 16), (44 * L, 24), (0, 22)]
    pts = [(x * math.cos(math.radians(deg)) - y * math.sin(math.radians(deg)),
            x * math.sin(math.radians(deg)) + y * math.cos(math.radians(deg))) for x, y in pts]
    return [path(smooth_d(pts), hair_fill(*color, 60, 60), OUTLINE, OUTLINE_W),
            path("M%s %s L%s %s" % (num(pts[1][0] * 0.3), num(pts[1][1] * 0.3), num(pts[3][0] * 0.85), num(pts[3][1] * 0.85)),
                 None, alpha("#8a4f24", 0.5), 3)]


def conditioner():
    out = [path(hair_d(**CONDITIONED), radial(-60, -150, 300, "#fff4f9", (0.6, "#ffd0e4"), (1, "#ff9dc4")),
                alpha("#e77aa6", 0.9), OUTLINE_W)]
    for i in range(16):
        a = math.pi + math.pi * (i + 0.5) / 16
        x, y = 176 * math.cos(a), 188 * math.sin(a)
        r = 24 + (i * 7) % 10
        out.append(circle(x, y, r, radial(x - r * 0.3, y - r * 0.4, r * 1.4, "#ffffff", (0.7, "#ffe0ee"), (1, "#ffb7d4")),
                          alpha("#e77aa6", 0.9), 3))
        out.append(ellipse(x - r * 0.3, y - r * 0.35, r * 0.3, r * 0.18, alpha(WHITE, 0.9)))
    for (x, y, r) in ((-80, -120, 18), (10, -140, 22), (90, -110, 16), (-30, -90, 12), (50, -80, 10)):
        out.append(circle(x, y, r, alpha(WHITE, 0.75), alpha("#e77aa6", 0.7), 2.5))
    return out


def turban():
    c = ("#dcfbee", "#8fe3c0", "#4fbf95")
    out = [path(hair_d(**TURBAN), hair_fill(*c, 188, 200), OUTLINE, OUTLINE_W)]
    for i, (a0, a1) in enumerate(((-168, -20), (-160, -30), (-150, -40))):
        r = 150 - i * 36
        out.append(path(arc_d(0, -40 - i * 16, r, a0, a1), None, alpha(WHITE, 0.65), 10))
    out += [path("M-150 -34 C-80 -70 80 -70 150 -34", None, alpha("#4fbf95", 0.8), 6),
            path("M40 -196 C90 -250 160 -220 130 -170 C112 -140 70 -150 60 -176 Z", hair_fill(*c, 60, 60), OUTLINE, OUTLINE_W),
            path("M70 -190 C96 -214 130 -206 120 -180", None, alpha(WHITE, 0.7), 6)]
    return out


def curls():
    c = ("#ffe0ef", "#ff8fc0", "#e0558f")
    out = [path(hair_d(**CURLS), hair_fill(*c, 184, 194), OUTLINE, OUTLINE_W)]
    for sx in (-1, 1):
        for j, y in enumerate((40, 84, 124)):
            out.append(circle(sx * (176 - j * 4), y, 30 - j * 3, hair_fill(*c, 30, 30), OUTLINE, OUTLINE_W))
            out.append(path(arc_d(sx * (176 - j * 4), y, 14, 200, 470), None, alpha("#c23f78", 0.6), 3.5))
    for i in range(11):
        a = math.pi + math.pi * (i + 0.5) / 11
        x, y = 170 * math.cos(a), 180 * math.sin(a)
        out.append(circle(x, y, 30, hair_fill(*c, 40, 40), OUTLINE, OUTLINE_W))
        out.append(path(arc_d(x, y, 13, 200, 470), None, alpha("#c23f78", 0.55), 3.5))
    out.append(path(hair_d(160, 168, -52, 30, bangs=6, bang_depth=14), hair_fill(*c, 160, 168)))
    out += [path("M-120 -70 Q-90 -140 -10 -150", None, alpha(WHITE, 0.6), 12)]
    # a bow on top
    out += [path("M40 -190 C10 -230 -10 -190 10 -170 Z", "#ffd84d", OUTLINE, OUTLINE_W),
            path("M40 -190 C70 -240 100 -200 74 -172 Z", "#ffd84d", OUTLINE, OUTLINE_W),
            circle(42, -184, 12, "#ffb81f", OUTLINE, OUTLINE_W), gloss(16, -196, 8, 5, 0.7)]
    return out


def buns():
    c = ("#e2f4ff", "#6cc4ff", "#3a93dc")
    out = []
    for sx in (-1, 1):
        out += [circle(sx * 118, -166, 62, hair_fill(*c, 62, 62), OUTLINE, OUTLINE_W),
                path(arc_d(sx * 118, -166, 36, 200, 420), None, alpha("#2a6fb0", 0.5), 4),
                gloss(sx * 118 - 20, -196, 16, 9, 0.6)]
    out.append(path(hair_d(**BUNS), hair_fill(*c, 182, 192), OUTLINE, OUTLINE_W))
    out += strands(182, 192, alpha("#2a6fb0", 0.45), 4, 8, 0.78)
    out += [path("M-130 -70 Q-100 -150 -10 -170", None, alpha(WHITE, 0.6), 14)]
    for sx in (-1, 1):
        out += [path(star_d(sx * 150, -110, 20, 10), "#fff6b0", OUTLINE, 3)]
    return out


def rainbow():
    """Long hair in rainbow bands that follow the curve of the head."""
    bands = ["#b79cff", "#6cc4ff", "#6bd35a", "#ffd84d", "#ffad80", "#ff6f6a"]
    stops = [(0, bands[0])]
    for i, c in enumerate(bands):
        a, b = 0.42 + i * 0.1, 0.42 + (i + 1) * 0.1
        stops += [(a, c), (min(b, 1) - 0.001, c)]
    stops.append((1, bands[-1]))
    fill = {"radial": [0, 40, 260], "stops": [[num(o), c] for o, c in stops]}
    d = hair_d(**RAINBOW)
    return [path(d, fill, OUTLINE, OUTLINE_W),
            path("M-130 -70 Q-100 -150 -10 -170", None, alpha(WHITE, 0.5), 14),
            path(star_d(120, -150, 26, 12), "#fff6b0", OUTLINE, 3), gloss(112, -158, 6, 4, 0.8)]


LOOKS = {1: messy(), 2: wet(), 3: washed_shampooed(), 5: conditioner(), 6: turban(), 8: curls(), 9: buns(),
         10: rainbow()}
for n, look in LOOKS.items():
    S["HairLook%d" % n] = sym([art(look)])
# Layers 4 and 7 are addressed by the scene's rules but no tool raises them: they hold the washed
# look without the lather, drawn once and placed twice.
S["HairLookWashed"] = sym([art(washed())])
LOOK_SYMBOL = {n: "HairLookWashed" if n in (4, 7) else "HairLook%d" % n for n in range(1, 11)}

# --- zones -------------------------------------------------------------------------------------

def leaf(deg):
    pts = [(-26, 0), (0, -14), (26, 0), (0, 14)]
    d = "M-28 0 C-14 -20 14 -20 28 0 C14 20 -14 20 -28 0 Z"
    return [path(d, radial(-8, -6, 34, "#b8f08a", (0.6, "#6bd35a"), (1, "#3fa83a")), OUTLINE, 3.5),
            path("M-26 0 L24 0", None, alpha("#2f7d2a", 0.8), 3),
            path("M-6 0 L4 -8 M6 0 L14 7 M-14 0 L-6 8", None, alpha("#2f7d2a", 0.7), 2.5)]


def twig():
    return [path("M-34 6 L30 -6", None, OUTLINE, 12), path("M-34 6 L30 -6", None, "#a8784c", 6),
            path("M0 0 L14 -18", None, OUTLINE, 9), path("M0 0 L14 -18", None, "#a8784c", 4),
            path("M-16 3 L-24 16", None, OUTLINE, 8), path("M-16 3 L-24 16", None, "#a8784c", 3.5),
            ellipse(18, -22, 8, 5, "#6bd35a", OUTLINE, 2.5)]


def pick_zone(kind, deg, dx, dy):
    """A leaf or twig caught in the hair; touched by the comb, it flies off the head and fades."""
    thing = leaf(0) if kind == "leaf" else twig()
    return dict(sym([
        art([circle(0, 0, 30, CLEAR)], frames=1),
        art([thing], frames=[1, 22], keys=[key(1, "none", r=deg, s=1.15), key(2, "out", r=deg, s=1.35),
                                           key(10, "in", x=dx * 0.4, y=dy * 0.4 - 30, r=deg + 90, s=1.25),
                                           key(22, x=dx, y=dy + 60, r=deg + 200, s=0.8, a=0)]),
        inst("HairTwinkle", frames=[2, 22], keys=[key(2, "out", s=0.2, a=1), key(10, s=1.2, r=40), key(22, s=0.2, r=90, a=0)]),
    ], "FaceObject", frames=22), stopAt=[1, 22])


def lock_zone(deg, length):
    """A long lock of hair; touched by the scissors, it is snipped and falls away."""
    return dict(sym([
        art([circle(70 * length * math.cos(math.radians(deg)), 70 * length * math.sin(math.radians(deg)), 34, CLEAR)], frames=1),
        art([lock(deg, length)], frames=[1, 26], keys=[key(1, "none"), key(3, "in", x=0, y=0, r=0),
                                               key(26, x=10, y=180, r=(40 if deg < 90 or deg > 270 else -40), a=0)]),
        inst("HairSnip", x=60 * math.cos(math.radians(deg)), y=60 * math.sin(math.radians(deg)), frames=[2, 26],
             keys=[key(2, "out", x=60 * math.cos(math.radians(deg)), y=60 * math.sin(math.radians(deg)), s=0.3, a=1),
                   key(12, s=1.1), key(26, s=0.6, a=0)]),
    ], "FaceObject", frames=26), stopAt=[1, 26])


def spray_zone():
    """Where the dryer blows: touched, warm air swirls and the hair sparkles; a twinkle stays."""
    swirl = [path("M-30 10 C-30 -20 10 -30 20 -6 C26 10 6 18 0 6", None, alpha("#ffd0a0", 0.9), 6),
             path("M-10 30 C10 40 40 20 34 -4", None, alpha("#ffe7c0", 0.8), 5)]
    return dict(sym([
        art([circle(0, 0, 42, CLEAR)], frames=1),
        art([swirl], frames=[2, 22], keys=[key(2, "out", s=0.4, a=1, r=0), key(14, "in", s=1.2, r=120), key(22, s=1.4, r=200, a=0)]),
        inst("HairTwinkle", frames=[6, 24], keys=[key(6, "out", x=-20, y=-10, s=0.2), key(16, s=1.3, r=45), key(24, s=0.8, r=60)]),
        inst("HairTwinkle", frames=[9, 24], keys=[key(9, "out", x=24, y=12, s=0.2), key(18, s=1.0, r=-45), key(24, s=0.6)]),
        inst("HairTwinkleLoop", frames=24, x=-20, y=-10, s=0.8),
    ], "FaceObject", frames=24), stopAt=[1, 24])


S["HairTwinkle"] = sym([art([path(star_d(0, 0, 20, 6, 4, -90, 2.5), radial(0, 0, 20, WHITE, (0.5, "#fff6b0"), (1, "#ffd84d")))])])
S["HairTwinkleLoop"] = sym([inst("HairTwinkle", keys=[key(1, "inout", s=0.5, a=0.5, r=0), key(40, "inout", s=1.0, a=1, r=45),
                                                      key(80, s=0.5, a=0.5, r=90)])], frames=80)
S["HairSnip"] = sym([art([path("M-16 -16 L16 16 M16 -16 L-16 16", None, alpha(WHITE, 0.95), 6),
                          circle(0, 0, 20, None, alpha("#fff6b0", 0.9), 4)])])
for i, (x, y, kind, deg) in enumerate(LEAVES):
    dx = -160 if x < HX else 160
    S["HairPickZone%d" % (i + 1)] = pick_zone(kind, deg, dx, -40)
for i, (x, y, deg, length) in enumerate(LOCKS):
    S["HairLockZone%d" % (i + 1)] = lock_zone(deg, length)
S["HairSprayZone"] = spray_zone()

# --- water, treatment area -------------------------------------------------------------------

WATER_DROPS = ((-90, -130, 1.0), (40, -160, 1.1), (120, -110, 0.9), (-150, -30, 0.9), (150, -20, 1.0), (-40, -60, 0.8),
               (80, -60, 0.8), (-110, 40, 0.9), (120, 60, 0.8), (-20, 120, 0.7), (10, -110, 0.8))
S["HairWater"] = sym([art([
    path("M-130 -80 Q-100 -150 -20 -170", None, alpha(WHITE, 0.8), 10),
    path("M60 -168 Q120 -150 146 -90", None, alpha(WHITE, 0.6), 7),
] + [water_drop(x, y, k) for (x, y, k) in WATER_DROPS])])
S["HairMaskZone"] = sym([art([crect(0, 0, 330, 320, CLEAR)])])

# --- the salon -------------------------------------------------------------------------------

def salon():
    out = [rect(0, 0, 1280, 800, vgrad(0, 600, "#f7ecff", "#eadcff"))]
    for x in range(0, 1281, 64):
        out.append(rect(x, 0, 26, 580, alpha(WHITE, 0.35)))
    out += [rect(0, 580, 1280, 220, vgrad(580, 800, "#ffe7f1", "#ffd3e6")), rect(0, 574, 1280, 12, "#e9c3dc")]
    for i, x in enumerate(range(-80, 1360, 120)):
        out.append(path("M%s 586 L%s 800" % (x, x - 90), None, alpha("#f4b6d0", 0.6), 3))
    # the mirror with its lights
    out += [ellipse(640, 300, 300, 262, vgrad(40, 560, "#ffe49a", "#f2b51f")),
            ellipse(640, 300, 274, 236, vgrad(64, 536, "#eaf8ff", "#c9e6f7")),
            path("M470 150 L560 100 L420 330 L380 300 Z", alpha(WHITE, 0.5)),
            path("M820 480 L880 420 L900 460 L850 520 Z", alpha(WHITE, 0.4))]
    for i in range(14):
        a = math.pi + 2 * math.pi * i / 14
        x, y = 640 + 287 * math.cos(a), 300 + 249 * math.sin(a)
        out += [circle(x, y, 14, radial(x - 4, y - 4, 16, "#ffffff", (0.6, "#fff7c9"), (1, "#ffe07a"))), gloss(x - 4, y - 5, 5, 3, 0.9)]
    # shelves with pots and bottles
    for sx in (-1, 1):
        bx = 640 + sx * 480
        out += [rect(bx - 100, 260, 200, 14, "#ffffff", 7), soft_shadow(bx, 276, 100, 8, 0.12)]
        for j, (dx, h, c) in enumerate(((-70, 56, "#ffb0cf"), (-26, 80, "#b8e6ff"), (20, 46, "#fff0a8"), (64, 66, "#c7f2dc"))):
            out += [rect(bx + dx - 16, 260 - h, 32, h, c, 10), rect(bx + dx - 8, 260 - h - 12, 16, 14, lighten(c, -0.0), 4),
                    gloss(bx + dx - 6, 260 - h + 16, 5, 10, 0.6)]
    # a hook for the shower on the right wall
    out += [crect(1190, 268, 40, 26, "#c6d0dc", 10), rect(1186, 230, 8, 40, "#c6d0dc", 4)]
    return out


def chair_back():
    return [soft_shadow(640, 690, 260, 26, 0.25),
            rect(420, 330, 440, 380, vgrad(330, 710, "#ff9dc4", "#e84f93"), 120, OUTLINE, OUTLINE_W),
            rect(444, 350, 392, 60, alpha(WHITE, 0.3), 30),
            rect(380, 520, 80, 160, vgrad(520, 680, "#ffb3cf", "#e84f93"), 36, OUTLINE, OUTLINE_W),
            rect(820, 520, 80, 160, vgrad(520, 680, "#ffb3cf", "#e84f93"), 36, OUTLINE, OUTLINE_W)]


def cape():
    return [path("M640 420 C560 420 470 470 440 560 C420 620 430 690 440 720 L840 720 C850 690 860 620 840 560 "
                 "C810 470 720 420 640 420 Z", vgrad(420, 720, "#d8ccff", "#9a80f0"), OUTLINE, OUTLINE_W),
            path("M600 432 C620 450 660 450 680 432", None, alpha(WHITE, 0.8), 8),
            path("M560 470 C540 540 520 620 510 710", None, alpha("#7d5fd8", 0.5), 4),
            path("M720 470 C740 540 760 620 770 710", None, alpha("#7d5fd8", 0.5), 4)]


S["HairSalon"] = sym([art(salon())])
S["HairChair"] = sym([art(chair_back())])
S["HairCape"] = sym([art(cape() + hand(470, 596, 0.9, -1, True) + hand(810, 596, 0.9, 1, True))])

# --- tools -----------------------------------------------------------------------------------

def comb():
    out = [rect(-60, -30, 120, 26, vgrad(-30, -4, "#ffb3cf", "#ff7eb6"), 12, OUTLINE, OUTLINE_W)]
    for i in range(7):
        x = -50 + i * 16.6
        out.append(rect(x - 5, -78, 10, 52, vgrad(-78, -26, "#ffd6e8", "#ff7eb6"), 5, OUTLINE, 3))
    out += [rect(-14, -8, 28, 60, vgrad(-8, 52, "#ff7eb6", "#e84f93"), 12, OUTLINE, OUTLINE_W),
            gloss(-36, -22, 18, 5, 0.7), gloss(-5, 10, 4, 14, 0.5)]
    return out


def spray_bottle(on=False):
    out = [
        path("M-30 60 L30 60 L34 -4 C34 -20 22 -28 0 -28 C-22 -28 -34 -20 -34 -4 Z",
             linear(-34, 0, 34, 0, alpha("#dcf1ff", 0.95), (0.6, alpha("#9fd8ff", 0.95)), (1, alpha("#6cc4ff", 0.95))),
             OUTLINE, OUTLINE_W),
        rect(-28, 14, 56, 40, alpha("#3a93dc", 0.35), 12),
        rect(-14, -50, 28, 24, "#ffd84d", 6, OUTLINE, 3.5),
        path("M-14 -46 L-40 -50 L-40 -40 L-14 -36 Z", "#ffd84d", OUTLINE, 3.5),
        path("M10 -30 C24 -24 26 -8 16 0", None, OUTLINE, 8), path("M10 -30 C24 -24 26 -8 16 0", None, "#ffb81f", 4),
        gloss(-16, -6, 6, 14, 0.7), water_drop(0, 32, 0.8)[0],
    ]
    if on:
        for i, (x, y, r) in enumerate(((-56, -46, 6), (-70, -56, 8), (-72, -36, 7), (-88, -50, 9), (-86, -28, 6), (-60, -28, 5))):
            out.append(circle(x, y, r, alpha("#bfe6ff", 0.9), alpha("#6cc4ff", 0.8), 2))
    return out


def shampoo(on=False):
    out = [
        path("M-34 60 L34 60 C40 20 38 -10 24 -30 L-24 -30 C-38 -10 -40 20 -34 60 Z",
             linear(-40, 0, 40, 0, "#e4d6ff", (0.6, "#b79cff"), (1, "#8c6be6")), OUTLINE, OUTLINE_W),
        rect(-20, -52, 40, 26, "#ff7eb6", 8, OUTLINE, 3.5), rect(-8, -62, 16, 12, "#ff7eb6", 4, OUTLINE, 3),
        crect(0, 18, 46, 34, WHITE, 12), path(heart_d(0, 18, 10), "#ff7eb6"),
        gloss(-18, -6, 6, 16, 0.7),
    ]
    for (x, y, r) in (((-10, -74, 10), (10, -84, 8), (0, -98, 12)) if on else ((8, -72, 7),)):
        out += [circle(x, y, r, alpha(WHITE, 0.95), alpha("#a58ccf", 0.9), 2.5), gloss(x - 3, y - 3, r * 0.3, r * 0.2, 0.9)]
    return out


def scissors(open_=0.0):
    out = []
    spread = 8 + 16 * open_
    for sx in (-1, 1):
        a = math.radians(sx * spread)
        tip = (math.sin(a) * 96, -math.cos(a) * 96)
        base = (sx * 6, -4)
        out.append(path("M%s %s L%s %s" % (num(base[0]), num(base[1]), num(tip[0]), num(tip[1])), None, OUTLINE, 18))
        out.append(path("M%s %s L%s %s" % (num(base[0]), num(base[1]), num(tip[0]), num(tip[1])), None, "#e9eef5", 10))
    for sx in (-1, 1):
        out += [ellipse(sx * 24, 34, 20, 24, None, OUTLINE, 15), ellipse(sx * 24, 34, 20, 24, None, "#ff7eb6", 8)]
    out += [circle(0, -4, 8, "#ffd84d", OUTLINE, 3)]
    return out


def conditioner_jar():
    return [
        rect(-46, -20, 92, 72, vgrad(-20, 52, "#ffe4ef", "#ff9dc4"), 22, OUTLINE, OUTLINE_W),
        rect(-50, -34, 100, 22, "#ff5f9e", 10, OUTLINE, OUTLINE_W),
        path(blob_d(0, -46, 34, 18, 0.4, 0.1, 5), radial(-8, -54, 36, WHITE, (1, "#ffd0e4")), alpha("#e77aa6", 0.9), 3),
        path("M-10 -52 Q0 -66 12 -54", None, alpha("#ff9dc4", 0.9), 3.5),
        path(heart_d(0, 16, 12), WHITE), gloss(-26, -2, 8, 12, 0.6),
    ]


def towel_folded():
    """A towel folded over: the fold's round edge on the left, a striped end hanging on the right."""
    c = ("#dcfbee", "#8fe3c0", "#4fbf95")
    return [
        rect(-62, -44, 124, 84, vgrad(-44, 40, c[0], c[1]), 18, OUTLINE, OUTLINE_W),
        path("M-62 -4 C-62 -30 -44 -44 -20 -44 L62 -44 L62 -14 L-20 -14 C-40 -14 -48 -8 -62 -4 Z",
             vgrad(-44, -14, "#f0fff8", c[0]), OUTLINE, 3.5),
        path("M40 40 L40 62 C50 66 58 66 62 62 L62 40 Z", vgrad(40, 66, c[1], c[2]), OUTLINE, 3.5),
        rect(-60, 14, 120, 8, WHITE), rect(-60, 26, 120, 5, "#ffb3cf"),
        gloss(-16, -34, 26, 5, 0.7),
    ]


def dryer(on=False):
    out = [
        rect(-16, -30, 32, 90, vgrad(-30, 60, "#c7b2ff", "#8c6be6"), 14, OUTLINE, OUTLINE_W),
        path("M-50 -84 C-50 -114 40 -110 60 -90 L86 -86 L86 -40 L60 -36 C40 -16 -50 -20 -50 -52 Z",
             vgrad(-114, -20, "#e4d6ff", "#b79cff"), OUTLINE, OUTLINE_W),
        circle(-30, -68, 24, "#ffffff", OUTLINE, OUTLINE_W), circle(-30, -68, 12, "#b79cff", OUTLINE, 3),
        rect(84, -92, 14, 58, "#8c6be6", 6, OUTLINE, 3.5),
        gloss(10, -96, 26, 6, 0.7), rect(-8, 6, 16, 16, "#ff7eb6", 5),
    ]
    if on:
        for i, y in enumerate((-82, -64, -46)):
            out.append(path("M108 %s C128 %s 140 %s 160 %s" % (y, y - 10, y + 10, y), None, alpha("#ffb37a", 0.85), 5))
    return out


def colour_brush(colors):
    out = [rect(-12, -10, 24, 70, vgrad(-10, 60, "#ffffff", "#d8d0e6"), 12, OUTLINE, OUTLINE_W),
           rect(-24, -30, 48, 24, vgrad(-30, -6, "#f4f6fa", "#b9c5d3"), 6, OUTLINE, OUTLINE_W)]
    n = len(colors)
    w = 48.0 / n
    for i, c in enumerate(colors):
        out.append(rect(-24 + i * w, -86, w + 0.5, 58, c))
    out += [path("M-24 -30 L-24 -78 C-24 -90 24 -90 24 -78 L24 -30 Z", None, OUTLINE, OUTLINE_W),
            gloss(-10, -70, 6, 14, 0.6), gloss(-4, 20, 4, 16, 0.5)]
    out += [path("M%s -30 C%s -6 %s -6 %s -30" % (10, 12, 22, 24), colors[-1], OUTLINE, 2.5)]
    return out


S["HairHitZone"] = hit_zone_symbol(44, 44)
S["HairHitWide"] = hit_zone_symbol(70, 50)
tool_symbol(S, "HairToolComb", comb(), comb(), [comb()], tip=(0, -52), hit="HairHitWide")
tool_symbol(S, "HairToolSpray", spray_bottle(), spray_bottle(True), tip=(-60, -44))
tool_symbol(S, "HairToolShampoo", shampoo(), shampoo(True), tip=(0, -78))
tool_symbol(S, "HairToolScissors", scissors(0.2), scissors(1.0), [scissors(0.0), scissors(1.0), scissors(0.0), scissors(1.0)],
            tip=(0, -80))
tool_symbol(S, "HairToolConditioner", conditioner_jar(), conditioner_jar(), tip=(0, -48), hit="HairHitWide")
tool_symbol(S, "HairToolTowel", towel_folded(), towel_folded(), tip=(0, -10), hit="HairHitWide")
tool_symbol(S, "HairToolDryer", dryer(), dryer(True), [dryer(True)], tip=(120, -64), hit="HairHitWide")
tool_symbol(S, "HairToolPink", colour_brush(["#ff8fc0"]), colour_brush(["#ff8fc0"]), tip=(0, -72), scale=1.15)
tool_symbol(S, "HairToolBlue", colour_brush(["#6cc4ff"]), colour_brush(["#6cc4ff"]), tip=(0, -72), scale=1.15)
tool_symbol(S, "HairToolRainbow", colour_brush(["#ff6f6a", "#ffd84d", "#6bd35a", "#6cc4ff", "#b79cff"]),
            colour_brush(["#ff6f6a", "#ffd84d", "#6bd35a", "#6cc4ff", "#b79cff"]), tip=(0, -72), scale=1.15)

X5 = [370, 505, 640, 775, 910]
X5_PAGE1 = [370, 488, 655, 783, 910]  # room for the dryer's nozzle
TOOLS = [("over_1", "HairToolComb"), ("alphaC_2", "HairToolSpray"), ("alphaC_3", "HairToolShampoo"),
         ("over_4", "HairToolScissors"), ("alphaC_5", "HairToolConditioner"), ("alphaC_6", "HairToolTowel"),
         ("over_7", "HairToolDryer"), ("alphaC_8", "HairToolPink"), ("alphaC_9", "HairToolBlue"),
         ("alphaC_10", "HairToolRainbow")]
TOOL_X = {name: (i // 5) * PAGE + (X5, X5_PAGE1)[i // 5][i % 5] for i, (name, _) in enumerate(TOOLS)}
S["HairButtons"] = sym([inst(s, name, x=TOOL_X[name], y=STRIP_Y) for name, s in TOOLS])

S["HairShelf"] = sym([art([
    soft_shadow(640, 782, 340, 14, 0.25),
    rect(296, 664, 688, 116, vgrad(664, 780, "#ffffff", "#f1e8ff"), 40, OUTLINE, OUTLINE_W),
    rect(316, 672, 648, 22, alpha(WHITE, 0.8), 11),
])])

# --- hints -----------------------------------------------------------------------------------

NEXT_AT = (1035, STRIP_Y)
PREV_AT = (245, STRIP_Y)
SHOWER_AT = (1165, 330)


def tool_hint(x):
    return inst("HandHint", x=x, y=STRIP_Y - 82)


S["HairHintNext"] = sym([inst("HandHint", keys=[key(1, "none", x=NEXT_AT[0], y=NEXT_AT[1] - 56), key(72, "inout"),
                                                 key(96, "none", x=X5[0], y=STRIP_Y - 82), key(168, "inout"),
                                                 key(192, x=NEXT_AT[0], y=NEXT_AT[1] - 56)])], frames=192)
S["HairHints"] = stop_at(sym([
    dict(tool_hint(X5[0]), frames=[1, 1]),
    dict(tool_hint(X5[1]), frames=2),
    dict(tool_hint(X5[2]), frames=3),
    dict(tool_hint(X5[3]), frames=4),
    dict(tool_hint(X5[4]), frames=5),
    dict(tool_hint(X5[0]), frames=6),
    dict(tool_hint(X5_PAGE1[1]), frames=7),
    dict(inst("HairHintNext"), frames=10),
], frames=10), 1)

# The comb's pointers come at the leaves and twigs from the side, the palm below the finger, so that
# no hand reaches up over the progress bar just above the hair. Those of the left half point from
# the left, those of the right half from the right, except the fourth: from the right its palm
# would hide the fifth, the next one to comb, so it comes from the left over the third, combed
# by then.
LEAF_POINTER_FROM = ["left", "left", "left", "left", "right", "right"]


def leaf_pointer(k):
    x, y, _, _ = LEAVES[k]
    if LEAF_POINTER_FROM[k] == "left":
        return inst("HandHint", "hintFrunza_%d" % (k + 1), x=x - 28, y=y, r=-90, sx=-0.9, sy=0.9)
    return inst("HandHint", "hintFrunza_%d" % (k + 1), x=x + 28, y=y, r=90, s=0.9)


# --- the body and the scene ------------------------------------------------------------------

body = [
    inst("HairChair"),
    inst("HairCape"),
    inst("BabyHeadSkin", x=HX, y=HY),
    inst("BabyBlush", x=HX, y=HY),
    inst("BabyNose", x=HX, y=HY),
    inst("BabyEyes", "eyes", x=HX, y=HY),
    inst("BabyMouth", "mouth", x=HX, y=HY),
]
body += [inst("HairLockZone%d" % (k + 1), "over_4_%d" % (k + 1), x=HX + x, y=HY + y) for k, (x, y, _, _) in enumerate(LOCKS)]
body += [inst(LOOK_SYMBOL[n], "alphaC_%d" % n, x=HX, y=HY) for n in range(1, 11)]
body += [inst("HairPickZone%d" % (k + 1), "over_1_%d" % (k + 1), x=x, y=y) for k, (x, y, _, _) in enumerate(LEAVES)]
body += [inst("HairSprayZone", "over_7_%d" % (k + 1), x=x, y=y) for k, (x, y) in enumerate(SPRAY)]
body += [
    inst("HairWater", "water", x=HX, y=HY),
    inst("HairMaskZone", "maskZone", x=HX, y=HY),
]
S["HairBody"] = sym(body)

S["Hair"] = sym([
    inst("HairSalon"),
    inst("HairBody", "body"),
    # under the strip, so that balloons rising past the tools never take their presses
    inst("Balloons", "endBalloons"),
    inst("HairShelf"),
    inst("HairButtons", "buttons"),
    inst("ArrowLeft", "prevButton", x=PREV_AT[0], y=PREV_AT[1], s=0.9),
    inst("ArrowRight", "nextButton", x=NEXT_AT[0], y=NEXT_AT[1], s=0.9),
    inst("SpaShower", "showerButton", x=SHOWER_AT[0], y=SHOWER_AT[1]),
    inst("HairHints", "hintsHair"),
] + [leaf_pointer(k) for k in range(len(LEAVES))] + [
    inst("ProgressBar", "progressBar", x=640, y=52, s=0.9),
    inst("HomeButton", "mcBackMeniu", x=72, y=72, s=0.9),
    inst("MusicButton", "music_button", x=190, y=72, s=0.9),
    inst("CheckButton", "checkButton", x=1200, y=84, s=0.9),
    inst("PhotoButton", "photoBut", x=1200, y=210, s=0.8),
    inst("EndPop", "endPop", x=640, y=400),
    inst("CheckList10", "checkList", x=0, y=-1150),
], "Hair")

# Hints point; they never keep a finger from the tool under them.
S["HairHints"]["input"] = False

if __name__ == "__main__":
    write_symbols(repo_path("content", "symbols", "hair.json"), S)
