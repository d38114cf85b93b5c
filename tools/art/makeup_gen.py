#!/usr/bin/env python3
"""Writes content/symbols/makeup.json: the Makeup station, a vanity with a lit mirror, the baby's
face close up, fourteen make-up categories on a paged shelf and their item panels.

docs/STATIONS.md has the plan the scene code relies on. Every face element is placed at the point
of the face it dresses (eyes, brows, mouth, cheeks) and drawn around that point in head units
(the head of baby_parts.py, about 300 across), scaled by FACE_S. Frame k of a face element is its
k-th look; the frame labelled "none" shows nothing. Each look is a symbol of its own, so that the
panel swatches show the very look they give.
"""

import math

from artlib import *
from baby_parts import *

S = {}
P = PALETTE

HX, HY = 575, 318          # the head's centre on the screen
FACE_S = 1.3               # the head drawn 1.3 times its size in the other stations
EYES_Y = EYE_Y             # feature points in head units
BROWS_Y = -66
MOUTH_AT = 84
CHEEKS_Y = 50

SHELF_X, SHELF_Y = 440, 716
SHELF_OFFSETS = [-90, 150, 390]   # three buttons a page; a page is 1000 units of x
PANEL_X = 1160                     # every panel's open x (its centre)
PANEL_W = 230
WINDOW_TOP, WINDOW_BOTTOM = 84, 716  # the part of a panel where its items show

at_face = lambda y: HY + y * FACE_S


# --- colours of the looks -------------------------------------------------------------------

LIP_COLORS = ["#e8365d", "#ff6fae", "#ff8350", "#a45fd6", "#ffa0b4"]
BROW_COLORS = ["#7a4a2a", "#3a2430", "#dcaa48", "#b8522e", "#ff6fae", "#4aa0f0", "#9a5ee0", "#45b87a"]
LASH_COLORS = ["#2a1830", "#7a3f1e", "#2f7de0", "#8a3fd0", "#ff4f9a"]
SHADOW_ONE = ["#ff8fc0", "#b79cff", "#6cc4ff", "#5fd6a8", "#ffd84d", "#ffad80", "#ff6f6a", "#c77dff",
              "#4fc1c9", "#e0b070"]
SHADOW_TWO = [("#ff8fc0", "#b79cff"), ("#6cc4ff", "#5fd6a8"), ("#ffd84d", "#ff8350"), ("#b79cff", "#6cc4ff"),
              ("#5fd6a8", "#ffd84d"), ("#ff6f6a", "#ffd84d"), ("#c77dff", "#ff8fc0"), ("#4fc1c9", "#b79cff"),
              ("#ffad80", "#ff6fae"), ("#3a93dc", "#e0f0ff")]
IRIS_COLORS = [IRIS, ("#a9dcff", "#3a8fe0", "#1c4f8c"), ("#b9efc4", "#3fae6a", "#1d6b3c"),
               ("#e8c09a", "#8a5a34", "#4a2c16"), ("#ffe7a0", "#e0a020", "#8a5a10"), ("#ffd0e6", "#ff5fa8", "#a02860")]
BLUSH_COLORS = ["#ff4f93", "#ff6a3d", "#ffb03a", "#c2185b", "#a35cff"]


# --- lips ------------------------------------------------------------------------------------

UPPER_LIP = "M-44 -6 C-34 -18 -20 -22 -10 -15 Q0 -9 10 -15 C20 -22 34 -18 44 -6 Q0 4 -44 -6 Z"
LOWER_LIP = "M-44 -6 Q0 4 44 -6 C38 18 18 30 0 30 C-18 30 -38 18 -44 -6 Z"
LIP_LINE = "M-44 -6 Q0 6 44 -6"


def lips(fill_upper, fill_lower, extra=(), gloss_a=0.55):
    return [
        path(LOWER_LIP, fill_lower, OUTLINE, 3.5),
        path(UPPER_LIP, fill_upper, OUTLINE, 3.5),
    ] + list(extra) + [
        path(LIP_LINE, None, alpha(OUTLINE, 0.75), 3),
        ellipse(-8, 16, 14, 5, alpha(WHITE, gloss_a)),
        ellipse(-18, -12, 6, 3, alpha(WHITE, gloss_a * 0.8)),
    ]


def lip_colour(k):
    c = LIP_COLORS[k - 1]
    return lips(vgrad(-22, 0, lighten(c, 0.1), darken(c, 0.08)), vgrad(-2, 30, c, darken(c, 0.15)))


def bands(y0, y1, colors):
    """A vertical gradient of hard bands, one per colour."""
    stops = []
    n = len(colors)
    for i, c in enumerate(colors):
        stops += [(i / n + (0.002 if i else 0), c), ((i + 1) / n, c)]
    return linear(0, y0, 0, y1, *stops)


def lip_pattern(k):
    if k == 1:   # pink with white hearts
        base = LIP_COLORS[1]
        marks = [path(heart_d(x, y, 5), WHITE) for x, y in ((-27, -7), (27, -7), (-22, 12), (0, 19), (22, 12))]
        return lips(base, darken(base, 0.05), marks, 0.35)
    if k == 2:   # red and white stripes
        fill = bands(-22, 30, ["#e8365d", "#ffe6ee", "#e8365d", "#ffe6ee", "#e8365d", "#ffe6ee", "#e8365d"])
        return lips(fill, fill, (), 0.4)
    if k == 3:   # purple with polka dots
        base = "#a45fd6"
        dots = [circle(x, y, 4, "#fff3a8") for x, y in ((-30, -7), (-18, -11), (18, -11), (30, -7), (-26, 8),
                                                        (-8, 18), (10, 20), (28, 8))]
        return lips(base, darken(base, 0.05), dots, 0.35)
    if k == 4:   # rainbow
        fill = bands(-22, 30, ["#ff6f6a", "#ffa040", "#ffd84d", "#6bd35a", "#6cc4ff", "#b79cff"])
        return lips(fill, fill, (), 0.4)
    # blue night with golden stars
    base = "#3a93dc"
    stars = [path(star_d(x, y, 6, 2.6), "#ffe680") for x, y in ((-26, -8), (24, -8), (-20, 12), (4, 19), (26, 9))]
    return lips(base, darken(base, 0.1), stars, 0.35)


def bare_mouth():
    """The baby's own smile, as the other stations draw it, around the mouth point."""
    return [dict(s) for s in _shift_smile()]


def _shift_smile():
    # The smile of baby_parts is drawn at MOUTH_Y of the head; here it sits around the mouth point.
    y = MOUTH_Y - MOUTH_AT
    return [
        path("M-36 %s Q0 %s 36 %s Q0 %s -36 %s Z" % (y - 6, y + 40, y - 6, y + 6, y - 6), LIP, OUTLINE, OUTLINE_W),
        path("M-16 %s Q0 %s 16 %s Q0 %s -16 %s Z" % (y + 14, y + 8, y + 14, y + 24, y + 14), TONGUE),
        path("M-41 %s Q-36 %s -31 %s" % (y - 12, y - 6, y - 1), None, OUTLINE, 3.5),
        path("M41 %s Q36 %s 31 %s" % (y - 12, y - 6, y - 1), None, OUTLINE, 3.5),
    ]


# --- brows -----------------------------------------------------------------------------------

BROW_X = 60


def arch_d(sx, lift=0, w=30, h=10):
    x = sx * BROW_X
    return "M%s %s Q%s %s %s %s" % (num(x - sx * w), 4, num(x), num(-h - lift), num(x + sx * w), 2)


def brow_thin(sx, c):
    return [path(arch_d(sx), None, OUTLINE, 12), path(arch_d(sx), None, c, 7),
            path(arch_d(sx, 1, 18, 9), None, alpha(WHITE, 0.35), 2)]


def brow_bold(sx, c):
    x = sx * BROW_X
    d = "M%s 8 C%s -10 %s -18 %s -8 C%s -4 %s 0 %s 4 C%s 0 %s 2 %s 8 Z" % (
        num(x - sx * 34), num(x - sx * 22), num(x + sx * 12), num(x + sx * 34), num(x + sx * 36), num(x + sx * 34),
        num(x + sx * 30), num(x + sx * 10), num(x - sx * 18), num(x - sx * 34))
    return [path(d, vgrad(-16, 8, lighten(c, 0.15), darken(c, 0.1)), OUTLINE, 3),
            path("M%s -4 Q%s -12 %s -8" % (num(x - sx * 18), num(x), num(x + sx * 16)), None, alpha(WHITE, 0.35), 3)]


def brow_fancy(sx, k):
    x = sx * BROW_X
    pts = [(x + sx * t, 4 - 12 * math.sin(math.pi * (t + 30) / 60)) for t in (-26, -13, 0, 13, 26)]
    c = ["#ff6fae", "#ffd84d", "#4aa0f0", "#9a5ee0", "#45b87a", "#ff7a6a", None, "#c48cff"][k - 1]
    if k == 1:
        return [path(heart_d(px, py, 6.5), c, OUTLINE, 2.5) for px, py in pts]
    if k == 2:
        return [path(star_d(px, py, 9, 4), c, OUTLINE, 2.5) for px, py in pts]
    if k == 3:
        return [circle(px, py, 5.5, c, OUTLINE, 2.5) for px, py in pts]
    if k == 4:   # a wave
        d = "M%s 2 Q%s -16 %s -6 T%s -6 T%s 0" % (num(x - sx * 30), num(x - sx * 20), num(x - sx * 8), num(x + sx * 14),
                                                  num(x + sx * 32))
        return [path(d, None, OUTLINE, 12), path(d, None, c, 7)]
    if k == 5:   # a zigzag
        d = poly_d([(x - sx * 30, 4), (x - sx * 18, -10), (x - sx * 6, 0), (x + sx * 6, -12), (x + sx * 18, -2),
                    (x + sx * 30, -10)], False)
        return [path(d, None, OUTLINE, 11), path(d, None, c, 6)]
    if k == 6:   # little flowers
        out = []
        for px, py in pts[::2]:
            out += [circle(px + 5 * math.cos(a), py + 5 * math.sin(a), 4.2, c, OUTLINE, 2)
                    for a in (i * math.pi * 2 / 5 for i in range(5))]
            out.append(circle(px, py, 3.5, "#ffe680"))
        return out
    if k == 7:   # a rainbow arch
        out = []
        for i, rc in enumerate(["#ff6f6a", "#ffd84d", "#6bd35a", "#6cc4ff"]):
            out.append(path(arch_d(sx, -i * 4 + 4, 30 - i * 2, 10), None, rc, 4))
        return [path(arch_d(sx, 0, 30, 10), None, OUTLINE, 20)] + out
    # glitter line
    return [path(arch_d(sx), None, OUTLINE, 12), path(arch_d(sx), None, c, 7)] + [
        path(star_d(px, py - 1, 4, 1.6, 4, -90, 0.5), WHITE) for px, py in pts[1::2]]


def brows(kind, k, sides=(-1, 1)):
    out = []
    for sx in sides:
        if kind == 1:
            out += brow_thin(sx, BROW_COLORS[k - 1])
        elif kind == 2:
            out += brow_bold(sx, BROW_COLORS[(k + 2) % 8])
        else:
            out += brow_fancy(sx, k)
    return out


def bare_brows():
    return [path(arch_d(sx, -2, 26, 8), None, alpha("#b98060", 0.75), 5) for sx in (-1, 1)]


# --- eyes, lashes, shadow --------------------------------------------------------------------

EYE_RX, EYE_RY = 32, 37


def lid_point(sx, t):
    """A point on the eye's upper rim: t 0 at the inner corner, 1 at the outer corner."""
    a = math.radians(180 + 180 * (t if sx > 0 else 1 - t))
    return sx * EYE_X + EYE_RX * math.cos(a), EYE_RY * math.sin(a)


def lash(x, y, dx, dy, c, w, curl=0.35):
    d = "M%s %s Q%s %s %s %s" % (num(x), num(y), num(x + dx * 0.4 - dy * curl), num(y + dy * 0.4 + dx * curl),
                                 num(x + dx), num(y + dy))
    return [path(d, None, c, w)]


def lashes(form, k, sides=(-1, 1)):
    c = LASH_COLORS[k - 1]
    out = []
    for sx in sides:
        ex = sx * EYE_X
        if form == 1:     # three curled lashes at the outer corner
            for t, ln in ((0.62, 14), (0.78, 17), (0.93, 18)):
                x, y = lid_point(sx, t)
                nx, ny = (x - ex) / EYE_RX, y / EYE_RY
                out += lash(x, y, nx * ln + sx * 4, ny * ln - 6, c, 5.5, 0.3 * sx)
            rim = [lid_point(sx, t / 10) for t in range(3, 11)]
            out.append(path(smooth_d(rim, False), None, c, 5))
        elif form == 2:   # a fan of long lashes along the lid
            rim = [lid_point(sx, t / 10) for t in range(0, 11)]
            out.append(path(smooth_d(rim, False), None, c, 6))
            for t in (0.15, 0.32, 0.5, 0.68, 0.85):
                x, y = lid_point(sx, t)
                nx, ny = (x - ex) / EYE_RX, y / EYE_RY
                out += lash(x, y, nx * 20, ny * 20 - 4, c, 4.5, 0.25 * sx)
        else:             # a winged line with two bold lashes
            rim = [lid_point(sx, t / 10) for t in range(1, 11)]
            x1, y1 = lid_point(sx, 1)
            out.append(path(smooth_d(rim, False), None, c, 8))
            out.append(path(round_poly_d([(x1 - sx * 10, y1 - 8), (ex + sx * 52, y1 - 20), (x1 - sx * 2, y1 + 4)], 2), c, c, 3))
            for t, ln in ((0.55, 15), (0.8, 18)):
                x, y = lid_point(sx, t)
                nx, ny = (x - ex) / EYE_RX, y / EYE_RY
                out += lash(x, y, nx * ln + sx * 3, ny * ln - 5, c, 5, 0.3 * sx)
            out.append(path(smooth_d(rim, False), None, alpha(WHITE, 0.25), 1.5))
    return out


def shadow_dome(sx, fill):
    ex = sx * EYE_X + sx * 3
    d = "M%s 0 C%s -38 %s -62 %s -62 C%s -62 %s -38 %s 0 Q%s 12 %s 0 Z" % (
        num(ex - 40), num(ex - 50), num(ex - 28), num(ex), num(ex + 28), num(ex + 50), num(ex + 40), num(ex),
        num(ex - 40))
    return path(d, fill)


def eyeshadow(kind, k, sides=(-1, 1)):
    out = []
    for sx in sides:
        if kind == 1:
            c = SHADOW_ONE[k - 1]
            fill = vgrad(-62, -30, alpha(c, 0.0), (0.45, alpha(c, 0.75)), (1, c))
        else:
            a, b = SHADOW_TWO[k - 1]
            fill = linear(0, -62, 0, -30, alpha(b, 0.15), (0.35, b), (0.6, b), (0.7, a), (1, a))
        out.append(shadow_dome(sx, fill))
        ex = sx * EYE_X
        out += [circle(ex + sx * dx, dy, 1.8, alpha(WHITE, 0.85)) for dx, dy in ((-18, -46), (4, -52), (22, -44))]
    return out


def eye_white(sx):
    ex = sx * EYE_X
    return [ellipse(ex, 0, EYE_RX, EYE_RY, WHITE, OUTLINE, OUTLINE_W),
            path("M%s %s l%s %s" % (num(ex + sx * 27), -16, sx * 12, -7), None, OUTLINE, 4.5),
            path("M%s %s l%s %s" % (num(ex + sx * 31), -4, sx * 13, -2), None, OUTLINE, 4.5)]


def iris(k, sx=1, cx=0):
    lt, base, deep = IRIS_COLORS[k - 1]
    x = cx + sx * 2
    return [
        circle(x, 5, 25, radial(x - 2, -4, 30, lt, (0.6, base), (1, deep)), alpha(OUTLINE, 0.6), 2),
        path("M%s 5 A25 25 0 0 1 %s 5" % (num(x - 22), num(x + 22)), None, alpha(WHITE, 0.25), 3),
        circle(x, 7, 12, "#24102c"),
        circle(x + 6, -7, 9.5, WHITE),
        circle(x - 10, 16, 4.5, WHITE),
    ]


# --- blush -----------------------------------------------------------------------------------

CHEEK_X = 94


def blush(k, sides=(-1, 1)):
    out = []
    for sx in sides:
        cx = sx * CHEEK_X
        if k <= 5:
            c = BLUSH_COLORS[k - 1]
            rx, ry = ((36, 23), (46, 17), (32, 26), (36, 23), (38, 24))[k - 1]
            out.append(ellipse(cx, 0, rx, ry, radial(cx, 0, rx + 2, alpha(c, 0.85), (0.65, alpha(c, 0.5)), (1, alpha(c, 0)))))
            if k == 3:   # a sunny blush with three glints
                out += [circle(cx + dx, dy, 3.2, alpha(WHITE, 0.9)) for dx, dy in ((-12, -6), (2, -10), (12, -3))]
        elif k == 6:
            out += [ellipse(cx, 0, 34, 21, radial(cx, 0, 36, alpha(BLUSH, 0.5), (1, alpha(BLUSH, 0)))),
                    path(heart_d(cx, 0, 12), alpha("#ff5f90", 0.9), alpha(OUTLINE, 0.5), 2)]
        elif k == 7:
            out += [ellipse(cx, 0, 34, 21, radial(cx, 0, 36, alpha("#ffb070", 0.5), (1, alpha("#ffb070", 0)))),
                    path(star_d(cx, 0, 15, 7), alpha("#ffd84d", 0.95), alpha(OUTLINE, 0.5), 2)]
        elif k == 8:
            for i, c in enumerate(["#ff6f6a", "#ffd84d", "#6bd35a", "#6cc4ff"]):
                out.append(path(arc_d(cx, 10, 24 - i * 5, 200, 340), None, alpha(c, 0.85), 4.5))
        elif k == 9:
            out += [ellipse(cx, 0, 34, 21, radial(cx, 0, 36, alpha("#ff9a8b", 0.6), (1, alpha("#ff9a8b", 0))))]
            out += [circle(cx + dx, dy, 2.6, alpha("#b0603a", 0.75)) for dx, dy in ((-14, -6), (-4, 2), (8, -8), (14, 4),
                                                                                     (-10, 9), (2, 12))]
        else:
            out += [ellipse(cx, 0, 34, 21, radial(cx, 0, 36, alpha("#c48cff", 0.45), (1, alpha("#c48cff", 0))))]
            out += [circle(cx + 8 * math.cos(a), 8 * math.sin(a), 6, alpha("#ff8fc0", 0.9), alpha(OUTLINE, 0.4), 1.5)
                    for a in (i * math.pi * 2 / 5 - math.pi / 2 for i in range(5))]
            out.append(circle(cx, 0, 5, "#ffe680"))
    return out


# --- face element symbols --------------------------------------------------------------------

def looks(name, count, draw):
    """The looks `name`1..`name`count as symbols, and the face element `name` that shows look k on
    frame k and nothing on its frame "none"."""
    for k in range(1, count + 1):
        S["%s%d" % (name, k)] = sym([art(draw(k))])
    S[name] = sym([inst("%s%d" % (name, k), frames=k) for k in range(1, count + 1)],
                  frames=count + 1, labels={"none": count + 1}, stop_at=1, takes_input=False)


looks("MkLipColor", 5, lip_colour)
looks("MkLipPattern", 5, lip_pattern)
for kind in (1, 2, 3):
    looks("MkBrows%d_" % kind, 8, lambda k, kind=kind: brows(kind, k))
    looks("MkLashes%d_" % kind, 5, lambda k, kind=kind: lashes(kind, k))
looks("MkShadowOne", 10, lambda k: eyeshadow(1, k))
looks("MkShadowTwo", 10, lambda k: eyeshadow(2, k))
looks("MkBlush", 10, blush)

S["MkIris"] = sym([art(iris(k), frames=k) for k in range(1, 7)], frames=6, stop_at=1, takes_input=False)
for side, sx in (("R", 1), ("L", -1)):
    # Each eye is drawn around its own centre; the iris looks a little towards the nose.
    S["MkEye" + side] = sym([
        art([ellipse(0, 0, EYE_RX, EYE_RY, WHITE, OUTLINE, OUTLINE_W)]),
        inst("MkIris", "Iris", x=-sx * 2 if sx > 0 else 0, sx=-1 if sx > 0 else 1),
        art([path("M%s %s l%s %s" % (num(sx * 27), -16, sx * 12, -7), None, OUTLINE, 4.5),
             path("M%s %s l%s %s" % (num(sx * 31), -4, sx * 13, -2), None, OUTLINE, 4.5)]),
    ], takes_input=False)
# The eyes blink every three seconds: for a tenth of a second both are shut, drawn as the
# baby's closed eyes of the other stations.
BLINK = 190
SHUT = [BLINK - 10, BLINK - 5]


def blink_keys(x):
    return [key(1, "none", x=x, visible=True), key(SHUT[0], "none", visible=False),
            key(SHUT[1] + 1, "none", visible=True)]


S["MkOpenedEyes"] = sym([
    inst("MkEyeR", "Reye", keys=blink_keys(EYE_X)),
    inst("MkEyeL", "Leye", keys=blink_keys(-EYE_X)),
    art(closed_eye(-1) + closed_eye(1), frames=SHUT, y=-EYE_Y),
], frames=BLINK, takes_input=False)

S["MkMouthDefault"] = sym([art(bare_mouth())], takes_input=False)
S["MkBrowsDefault"] = sym([art(bare_brows())], takes_input=False)
S["MkLashesDefault"] = sym([art([path(smooth_d([lid_point(sx, t / 10) for t in range(4, 11)], False), None, OUTLINE, 4)
                                  for sx in (-1, 1)])], takes_input=False)


def twinkles(points, size, frames=48):
    """Little stars that wink in turn: the loop of a sparkle overlay."""
    layers = []
    for i, (x, y) in enumerate(points):
        o = (i * 13) % frames
        ks = [key(1, "inout", x=x, y=y, s=0.4 + 0.6 * abs(math.sin(math.pi * o / frames)), r=0)]
        ks += [key(frames // 2, "inout", s=1.0 - 0.6 * abs(math.sin(math.pi * o / frames)), r=45), key(frames, s=ks[0]["s"], r=90)]
        layers.append(inst("MkTwinkle", keys=ks))
    return layers


S["MkTwinkle"] = sym([art([
    path(star_d(0, 0, 10, 2.6, 4, -90, 0.8), radial(0, 0, 10, WHITE, (0.6, "#fffbd0"), (1, "#ffe27a"))),
    circle(0, 0, 2.5, WHITE)])], takes_input=False)
eye_glitter = [(sx * EYE_X + dx, dy) for sx in (-1, 1) for dx, dy in ((-26, -44), (-4, -56), (22, -50), (sx * 40, -28))]
lip_glitter = [(-30, -10), (-10, 16), (14, -14), (30, 8), (2, 22), (-22, 6)]
S["MkSparkleEyesLoop"] = sym(twinkles(eye_glitter, 10), frames=48, takes_input=False)
S["MkSparkleLipsLoop"] = sym(twinkles(lip_glitter, 10), frames=48, takes_input=False)
for name, loop in (("MkSparkleFard", "MkSparkleEyesLoop"), ("MkLipSparkle", "MkSparkleLipsLoop")):
    S[name] = sym([inst(loop, frames=1)], frames=2, labels={"none": 2}, stop_at=1, takes_input=False)


# --- the room, the baby's body ---------------------------------------------------------------

def vanity():
    out = [rect(0, 0, 1280, 800, vgrad(0, 560, "#fbe4ff", "#f6d2f2"))]
    out += [rect(x, 0, 46, 560, alpha(WHITE, 0.35)) for x in range(0, 1280, 110)]
    out += [rect(0, 540, 1280, 260, vgrad(540, 800, "#ffd9ea", "#f7bcd6")),
            rect(0, 540, 1280, 16, "#fff0f7")]
    # the lit mirror behind the baby
    out += [rect(HX - 300, 40, 600, 520, vgrad(40, 560, "#ffe9a8", "#f6c65a"), 70),
            rect(HX - 272, 68, 544, 464, vgrad(68, 532, "#eef9ff", "#b9def5"), 54),
            path("M%s 160 L%s 100 M%s 230 L%s 110" % (HX - 230, HX - 170, HX - 240, HX - 120), None, alpha(WHITE, 0.7), 16)]
    for i in range(7):
        x = HX - 270 + i * 90
        out += [circle(x, 54, 20, alpha("#fff7c0", 0.6)), circle(x, 54, 11, "#fffde8")]
    for j in range(5):
        y = 130 + j * 95
        for x in (HX - 286, HX + 286):
            out += [circle(x, y, 20, alpha("#fff7c0", 0.6)), circle(x, y, 11, "#fffde8")]
    # bottles and a flower pot on the table at the left
    for i, (x, c, h) in enumerate(((70, "pink", 70), (118, "lilac", 92), (166, "mint", 60))):
        col = P[c]
        out += [rect(x - 18, 540 - h, 36, h, vgrad(540 - h, 540, col[0], col[1]), 12),
                rect(x - 8, 540 - h - 18, 16, 20, col[2], 5), rect(x - 10, 550 - h, 6, h - 30, alpha(WHITE, 0.6), 3)]
    return out


def body():
    """Shoulders in a fluffy pink robe under the head."""
    out = [soft_shadow(HX, 700, 300, 30, 0.2)]
    robe = "M%s 790 C%s 640 %s 560 %s 540 L%s 540 C%s 560 %s 640 %s 790 Z" % (
        HX - 300, HX - 300, HX - 230, HX - 110, HX + 110, HX + 230, HX + 300, HX + 300)
    out += [path(robe, vgrad(520, 790, "#ffd1e6", "#ff9cc8"), OUTLINE, OUTLINE_W),
            path("M%s 540 L%s 700 L%s 540" % (HX - 80, HX, HX + 80), "#fff3f8", OUTLINE, OUTLINE_W),
            ellipse(HX, 532, 70, 26, limb_skin(HX - 70, 510, HX + 70, 560), OUTLINE, OUTLINE_W)]
    out += [circle(HX + dx, dy, 7, alpha(WHITE, 0.5)) for dx, dy in ((-200, 640), (-150, 600), (170, 620), (220, 680),
                                                                     (-240, 720), (120, 720))]
    return out


S["MkRoom"] = sym([art(vanity())], takes_input=False)
S["MkBody"] = sym([art(body())], takes_input=False)
# The head without eyes and mouth (the station dresses those itself); a curl with a bow on top.
bow = [path(round_poly_d([(0, -150), (-36, -172), (-36, -128)], 9), P["pink"][1], OUTLINE, OUTLINE_W),
       path(round_poly_d([(0, -150), (36, -172), (36, -128)], 9), P["pink"][1], OUTLINE, OUTLINE_W),
       circle(0, -150, 11, P["pink"][2], OUTLINE, OUTLINE_W)]
S["MkHead"] = sym([inst("BabyHeadSkin"), inst("BabyBlush"), inst("BabyCurl"), art(bow)], takes_input=False)


# --- the remover -----------------------------------------------------------------------------

def remover():
    c = P["sky"]
    return [
        soft_shadow(0, 70, 70, 12, 0.25),
        rect(-34, -50, 68, 120, vgrad(-50, 70, c[0], c[1]), 22, OUTLINE, OUTLINE_W),
        rect(-16, -76, 32, 30, c[2], 8, OUTLINE, OUTLINE_W),
        rect(-24, -10, 48, 44, WHITE, 12, alpha(OUTLINE, 0.6), 2.5),
        path(heart_d(0, 12, 12), P["pink"][1]),
        rect(-24, -42, 10, 90, alpha(WHITE, 0.5), 5),
        # cotton pads
        ellipse(46, 58, 34, 16, "#ffffff", OUTLINE, 3.5),
        ellipse(52, 46, 34, 16, "#fffaf2", OUTLINE, 3.5),
        ellipse(46, 42, 14, 5, alpha(P["pink"][0], 0.9)),
    ]


S["MkRemover"] = sym([art(remover(), keys=[key(1, "inout", r=-3), key(40, "inout", r=3), key(80, r=-3)])], frames=80)


# The camera, once it shows, pulses gently so that the child sees the new button.
S["MkPhotoButton"] = sym([inst("PhotoButton", keys=[key(1, "inout", s=1), key(30, "inout", s=1.08), key(60, s=1)])],
                         frames=60)


# --- the shelf -------------------------------------------------------------------------------

def mini_eye(sx=1, k=1):
    """An eye for icons and swatches, around (0, 0)."""
    return [ellipse(0, 0, EYE_RX, EYE_RY, WHITE, OUTLINE, OUTLINE_W)] + iris(k, -sx if sx < 0 else 1)


def tile(w, h, c, r=None):
    r = r if r is not None else min(w, h) * 0.32
    return [rect(-w / 2, -h / 2 + 6, w, h, alpha(OUTLINE, 0.18), r),
            rect(-w / 2, -h / 2, w, h, vgrad(-h / 2, h / 2, "#ffffff", c), r, OUTLINE, OUTLINE_W),
            rect(-w / 2 + 12, -h / 2 + 6, w - 24, 12, alpha(WHITE, 0.8), 6)]


def one_side(name, count, side_draw):
    """Swatch symbols of the right-hand side of a look: `name`1..count."""
    for k in range(1, count + 1):
        S["%s%d" % (name, k)] = sym([art(side_draw(k))], takes_input=False)


# right-hand halves of the looks, for the swatches
one_side("MkSwBrows1_", 8, lambda k: brows(1, k, (1,)))
one_side("MkSwBrows2_", 8, lambda k: brows(2, k, (1,)))
one_side("MkSwBrows3_", 8, lambda k: brows(3, k, (1,)))
for form in (1, 2, 3):
    one_side("MkSwLashes%d_" % form, 5, lambda k, form=form: lashes(form, k, (1,)))
one_side("MkSwShadowOne", 10, lambda k: eyeshadow(1, k, (1,)))
one_side("MkSwShadowTwo", 10, lambda k: eyeshadow(2, k, (1,)))
one_side("MkSwBlush", 10, lambda k: blush(k, (1,)))
S["MkSwEye"] = sym([art([ellipse(EYE_X, 0, EYE_RX, EYE_RY, WHITE, OUTLINE, OUTLINE_W)])], takes_input=False)
for k in range(1, 7):
    S["MkSwIris%d" % k] = sym([art([ellipse(EYE_X, 0, EYE_RX, EYE_RY, WHITE, OUTLINE, OUTLINE_W)] + iris(k, 1, EYE_X))],
                              takes_input=False)
S["MkSwCheek"] = sym([art([path("M60 -40 C130 -40 150 20 120 50", None, alpha(OUTLINE, 0.5), 4)])], takes_input=False)


def clean(layers):
    return [l for l in layers if l is not None]


CAT_COLORS = ["lilac", "lilac", "lilac", "sky", "sky", "lemon", "pink", "pink", "lemon", "mint", "peach", "coral",
              "coral", "coral"]


def category_button(i, icon_layers):
    c = P[CAT_COLORS[i - 1]]
    return sym([art([soft_shadow(0, 58, 54, 12, 0.25),
                     circle(0, 0, 60, radial(-20, -24, 86, "#ffffff", (0.5, c[0]), (1, c[1])), OUTLINE, 5),
                     gloss(-18, -34, 24, 11, 0.6)])] + icon_layers)


ICON_S = 0.95
cat_icons = {
    1: [inst("MkSwIris1", x=-EYE_X * ICON_S, y=8, s=ICON_S), inst("MkSwLashes1_1", x=-EYE_X * ICON_S, y=8, s=ICON_S)],
    2: [inst("MkSwIris1", x=-EYE_X * ICON_S, y=8, s=ICON_S), inst("MkSwLashes2_1", x=-EYE_X * ICON_S, y=8, s=ICON_S)],
    3: [inst("MkSwIris1", x=-EYE_X * ICON_S, y=8, s=ICON_S), inst("MkSwLashes3_1", x=-EYE_X * ICON_S, y=8, s=ICON_S)],
    4: [inst("MkSwShadowOne1", x=-EYE_X * ICON_S, y=14, s=ICON_S), inst("MkSwIris2", x=-EYE_X * ICON_S, y=14, s=ICON_S)],
    5: [inst("MkSwShadowTwo1", x=-EYE_X * ICON_S, y=14, s=ICON_S), inst("MkSwIris2", x=-EYE_X * ICON_S, y=14, s=ICON_S)],
    6: [inst("MkSwShadowOne2", x=-EYE_X * ICON_S, y=14, s=ICON_S), inst("MkSwIris1", x=-EYE_X * ICON_S, y=14, s=ICON_S),
        art([path(star_d(30, -34, 16, 6), "#fff3a0", OUTLINE, 3), path(star_d(-32, -20, 10, 4), "#fff3a0", OUTLINE, 2.5)])],
    7: [inst("MkLipColor1", y=6, s=0.95)],
    8: [inst("MkLipPattern1", y=6, s=0.95)],
    9: [inst("MkLipColor2", y=6, s=0.95),
        art([path(star_d(32, -30, 15, 6), "#fff3a0", OUTLINE, 3), path(star_d(-30, -26, 10, 4), "#fff3a0", OUTLINE, 2.5)])],
    10: [inst("MkSwIris2", x=-EYE_X * 1.2, y=4, s=1.2)],
    11: [art([ellipse(0, 6, 46, 40, head_skin_at(90, 40), OUTLINE, 3)]), inst("MkSwBlush1", x=-CHEEK_X, y=6, s=1.0),
         art([rect(8, -52, 14, 46, "#c98a52", 6, OUTLINE, 3), ellipse(15, -54, 13, 16, "#ff9cc8", OUTLINE, 3)])],
    12: [inst("MkSwBrows1_1", x=-BROW_X * 1.3, y=6, s=1.3)],
    13: [inst("MkSwBrows2_4", x=-BROW_X * 1.3, y=6, s=1.3)],
    14: [inst("MkSwBrows3_1", x=-BROW_X * 1.3, y=6, s=1.3)],
}
BOB = 80  # frames of a category button's gentle bob; each button starts at its own point of it
for i in range(1, 15):
    S["MkCatBody%d" % i] = category_button(i, cat_icons[i])
    o = (i * 23) % BOB
    y_at = lambda f: -4 * math.sin(2 * math.pi * (f - 1 + o) / BOB)
    S["MkCat%d" % i] = sym([inst("MkCatBody%d" % i, keys=[key(f, "inout", y=y_at(f)) for f in range(1, BOB + 1, 20)] +
                                 [key(BOB, y=y_at(BOB))])], frames=BOB)

shelf_layers = []
for i in range(1, 15):
    page, slot = divmod(i - 1, 3)
    shelf_layers.append(inst("MkCat%d" % i, "item_%d" % i, x=page * 1000 + SHELF_OFFSETS[slot], y=0))
S["MkShelf"] = sym(shelf_layers)

S["MkShelfTray"] = sym([art([
    soft_shadow(590, 790, 420, 14, 0.25),
    rect(215, 646, 750, 140, vgrad(646, 786, "#ffffff", "#f6e6ff"), 50, OUTLINE, OUTLINE_W),
    rect(239, 654, 702, 20, alpha(WHITE, 0.85), 10),
])], takes_input=False)

S["MkDot"] = sym([
    art([circle(0, 0, 11, "#ffffff", alpha(OUTLINE, 0.6), 3)], frames=1),
    art([circle(0, 0, 13, radial(-3, -4, 14, "#fff6b0", (1, P["pink"][2])), OUTLINE, 3)], frames=2),
], frames=2, stop_at=1, takes_input=False)


# --- the panels ------------------------------------------------------------------------------

PANEL_TOP, PANEL_BOTTOM = 30, 770


def panel_back(c):
    h = PANEL_BOTTOM - PANEL_TOP
    return panel_shadow(-PANEL_W / 2, PANEL_TOP, PANEL_W, h, 44, 10) + [
        rect(-PANEL_W / 2, PANEL_TOP, PANEL_W, h, vgrad(PANEL_TOP, PANEL_BOTTOM, lighten(c, 0.55), lighten(c, 0.2)),
             44, OUTLINE, 5),
        rect(-PANEL_W / 2 + 12, PANEL_TOP + 12, PANEL_W - 24, h - 24, alpha(WHITE, 0.35), 34),
    ]


def up_down(direction):
    pts = [(-40, 18 * direction), (40, 18 * direction), (0, -22 * direction)]
    return [path(round_poly_d(pts, 10), radial(0, -6 * direction, 50, "#fff3a8", (0.6, P["lemon"][1]), (1, P["peach"][1])),
                 OUTLINE, OUTLINE_W),
            ellipse(-6, -4 * direction, 12, 5, alpha(WHITE, 0.6))]


S["MkArrowUp"] = sym([art([crect(0, 0, 120, 60, alpha(WHITE, 0.01), 30)] + up_down(1))])
S["MkArrowDown"] = sym([art([crect(0, 0, 120, 60, alpha(WHITE, 0.01), 30)] + up_down(-1))])
S["MkHolderMask"] = sym([art([rect(-PANEL_W / 2 + 8, WINDOW_TOP - 8, PANEL_W - 16, WINDOW_BOTTOM - WINDOW_TOP + 16,
                                   "#ffffff", 30)])])

# Items of every family: (panel, class, colour, swatches as layer lists, first item number, spacing)
SW_LIP = lambda look: [art(tile(150, 110, "#ffe1ee")), inst(look, y=4, s=1.3)]
SW_EYE = lambda layers, c, h=116: [art(tile(150, h, c))] + layers
SW_BROW = lambda look: [art(tile(96, 96, "#fff0e0")), inst(look, x=-BROW_X * 1.05, y=8, s=1.05)]


def eye_layers(look_under=None, look_over=None, k_iris=1, s=1.45, y=8):
    out = []
    if look_under:
        out.append(inst(look_under, x=-EYE_X * s, y=y * s, s=s))
    out.append(inst("MkSwIris%d" % k_iris, x=-EYE_X * s, y=y * s, s=s))
    if look_over:
        out.append(inst(look_over, x=-EYE_X * s, y=y * s, s=s))
    return out


FAMILIES = [
    ("panelLipstickColor", None, "pink", [SW_LIP("MkLipColor%d" % k) for k in range(1, 6)], 1, 126),
    ("panelLipstickPattern", None, "pink", [SW_LIP("MkLipPattern%d" % k) for k in range(1, 6)], 1, 126),
    ("panelSprancene1", None, "peach", [SW_BROW("MkSwBrows1_%d" % k) for k in range(1, 9)], 1, 2),
    ("panelSprancene2", None, "peach", [SW_BROW("MkSwBrows2_%d" % k) for k in range(1, 9)], 1, 2),
    ("panelSprancene3", None, "peach", [SW_BROW("MkSwBrows3_%d" % k) for k in range(1, 9)], 1, 2),
    ("panelRimelColor1", None, "lilac", [SW_EYE(eye_layers(None, "MkSwLashes1_%d" % k, 1, 1.2, 4), "#efe6ff") for k in range(1, 6)], 1, 126),
    ("panelRimelColor2", None, "lilac", [SW_EYE(eye_layers(None, "MkSwLashes2_%d" % k, 1, 1.2, 4), "#efe6ff") for k in range(1, 6)], 1, 126),
    ("panelRimelColor3", None, "lilac", [SW_EYE(eye_layers(None, "MkSwLashes3_%d" % k, 1, 1.2, 4), "#efe6ff") for k in range(1, 6)], 6, 126),
    ("panelEyeColor1", "interfaceeye1c", "sky", [SW_EYE(eye_layers("MkSwShadowOne%d" % k, None, 1, 1.2, 12), "#e3f3ff", 150)
                                                  for k in range(1, 11)], 1, 185),
    ("panelEyeColor2", "interfaceeye2c", "sky", [[art(tile(150, 104, "#e3f3ff"))] + eye_layers("MkSwShadowTwo%d" % k, None, 1, 1.05, 16)
                                                  for k in range(1, 11)], 1, 117),
    ("panelIris", "interfaceiris", "mint", [[art(tile(150, 104, "#ddf7ec"))] + eye_layers(None, None, k, 1.2, 2)
                                            for k in range(1, 7)], 1, 117),
    ("panelBlushh", "interfatablush", "peach", [[art(tile(150, 150, "#fff0e6")),
                                                 art([ellipse(0, 6, 62, 52, head_skin_at(90, 40), OUTLINE, 3)]),
                                                 inst("MkSwBlush%d" % k, x=-CHEEK_X * 1.35, y=6, s=1.35)]
                                                for k in range(1, 11)], 1, 185),
]

ITEM_TOP = 80   # the first item's centre below the holder's top


def holder_symbol(name, swatches, first, spacing):
    # A clear backing under the whole column, so that a swipe between two swatches still starts
    # on the holder.
    rows = len(swatches) if spacing != 2 else (len(swatches) + 1) // 2
    height = ITEM_TOP * 2 + (rows - 1) * (150 if spacing == 2 else spacing)
    layers = [art([rect(-PANEL_W / 2 + 10, 0, PANEL_W - 20, height, alpha(WHITE, 0.01))])]
    for i, sw in enumerate(swatches):
        S["%sItem%d" % (name, i + 1)] = sym(clean(sw))
        if spacing == 2:   # two columns
            x, y = (-54 if i % 2 == 0 else 54), ITEM_TOP + 20 + (i // 2) * 150
        else:
            x, y = 0, ITEM_TOP + i * spacing
        layers.append(inst("%sItem%d" % (name, i + 1), "item_%d" % (first + i), x=x, y=y))
    S[name + "Holder"] = sym(layers)


PANEL_SYMBOLS = {}
for panel, cls, colour, swatches, first, spacing in FAMILIES:
    base = "Mk" + panel[0].upper() + panel[1:]
    holder_symbol(base, swatches, first, spacing)
    layers = [art(panel_back(P[colour][1])),
              inst("MkHolderMask", "holderMask"),
              inst(base + "Holder", "holder", y=75)]
    if cls:
        layers += [inst("MkArrowUp", "arrowUp", y=WINDOW_TOP - 22), inst("MkArrowDown", "arrowDown", y=WINDOW_BOTTOM + 22)]
    S[base] = sym(layers, cls)
    PANEL_SYMBOLS[panel] = base

# The two panels that are parked with the others and never opened.
S["MkPanelAside"] = sym([art(panel_back(P["cream"][2])), inst("MkHolderMask", "holderMask"), inst("Holder", "holder", y=75)])
PANEL_SYMBOLS["panelBlush"] = "MkPanelAside"
PANEL_SYMBOLS["panelFard"] = "MkPanelAside"


# --- the scene -------------------------------------------------------------------------------

def face(symbol, name, y):
    return inst(symbol, name, x=HX, y=at_face(y), s=FACE_S)


DOTS = ["switchDotA", "switchDotB", "switchDotC", "switchDotD", "switchDotE"]
PANEL_ORDER = ["panelBlush", "panelFard", "panelRimelColor1", "panelRimelColor2", "panelRimelColor3", "panelEyeColor1",
               "panelEyeColor2", "panelLipstickColor", "panelLipstickPattern", "panelIris", "panelBlushh",
               "panelSprancene1", "panelSprancene2", "panelSprancene3"]

S["Makeup"] = sym([
    inst("MkRoom"),
    inst("MkBody"),
    inst("MkHead", x=HX, y=HY, s=FACE_S),
    face("MkBlush", "mcBlush", CHEEKS_Y),
    face("MkShadowOne", "fardOneColors", EYES_Y),
    face("MkShadowTwo", "fardTwoColors", EYES_Y),
    face("MkOpenedEyes", "mcOpenedEyes", EYES_Y),
    face("MkLashesDefault", "mcRimelDefault", EYES_Y),
    face("MkLashes1_", "rimelform1", EYES_Y),
    face("MkLashes2_", "rimelform2", EYES_Y),
    face("MkLashes3_", "rimelform3", EYES_Y),
    face("MkSparkleFard", "sparkleFard", EYES_Y),
    face("MkBrowsDefault", "spranceneDefault", BROWS_Y),
    face("MkBrows1_", "mcSprancene1", BROWS_Y),
    face("MkBrows2_", "mcSprancene2", BROWS_Y),
    face("MkBrows3_", "mcSprancene3", BROWS_Y),
    inst("BabyNose", x=HX, y=HY, s=FACE_S),
    face("MkMouthDefault", "mouthDefault", MOUTH_AT),
    face("MkLipColor", "lipColor", MOUTH_AT),
    face("MkLipPattern", "lipPattern", MOUTH_AT),
    face("MkLipSparkle", "lipSparkle", MOUTH_AT),
    # under the shelf, so that balloons rising past the categories never take their presses
    inst("Balloons", "endBalloons"),
    inst("MkShelfTray"),
    inst("MkShelf", "shelfCat", x=SHELF_X, y=SHELF_Y),
    inst("ArrowLeft", "arrowRight", x=150, y=SHELF_Y, s=0.8),
    inst("ArrowRight", "arrowLeft", x=998, y=SHELF_Y, s=0.8),
] + [inst("MkDot", dot, x=526 + 32 * i, y=646) for i, dot in enumerate(DOTS)] + [
    inst("MkRemover", "demachiantTool", x=110, y=470),
    inst("MkPhotoButton", "photoBut", x=110, y=270, s=0.85),
    inst("HomeButton", "mcBackMeniu", x=72, y=72, s=0.9),
    inst("MusicButton", "music_button", x=190, y=72, s=0.9),
] + [inst(PANEL_SYMBOLS[p], p, x=PANEL_X, y=0) for p in PANEL_ORDER] + [
    inst("EndPop", "endPop", x=640, y=400),
    inst("CameraFlash", "flash"),
], "Makeup")

if __name__ == "__main__":
    write_symbols(repo_path("content", "symbols", "makeup.json"), S)
