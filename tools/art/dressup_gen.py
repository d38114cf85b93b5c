#!/usr/bin/env python3
"""Writes content/symbols/dressup.json: the Dress-up station, a wardrobe room where the baby
stands on a rug and is dressed from six families of clothes.

The plan the scene code relies on (instance names, frames, positions) is in docs/STATIONS.md.
Every garment is drawn once, as a symbol in "body coordinates" (x from the baby's middle, y the
scene's own), and placed twice: in its layer on the baby (the layer clip at the garment's centre,
the garment at (0, -centre y)) and, smaller, on its button in the panel.

Layers on the baby, from the lowest: body (vest and bloomers), "pants", "tshirts", "dresses",
"shoes", head and hair, "accessories", "hat". A t-shirt hem lies over the waist of every pair of
pants and skirt; shoes cover the hems of long trousers; no accessory reaches where a hat sits.
"""

import math

from artlib import *
from baby_parts import SKIN, blob_d, limb_skin, smooth_d
from spa_tools import CLEAR

S = {}
P = PALETTE

BX = 640            # the baby's middle
HY = 305            # head centre
HS = 0.8            # head scale (the Spa and Hair head, a little smaller for a standing baby)
STRIP_Y = 86        # the category buttons' row
RAIL_Y = 24         # the clothes rail they hang from
PAGE = 1000
CAT_X = (505, 775)  # the two category buttons of a page
PANEL_X = 1150      # where an open panel stands (its parked place is 1.5 times that)
WIN_TOP, WIN_BOTTOM = 130, 690   # the scrolling window of a panel
HOLDER_Y = 75       # the holder's y at the top of its range

# Layer origins: each at the centre of what it holds, where the sparkle plays.
ORIGIN = {"tshirts": 500, "pants": 632, "dresses": 552, "shoes": 730, "hat": 190, "accessories": 440}


def skin_fill(x0, y0, x1, y1):
    return limb_skin(x0, y0, x1, y1)


def shine(d, w=6, a=0.6):
    return path(d, None, alpha(WHITE, a), w)


def dots_in(xs, ys, r, color, clip_fn=None):
    return [circle(x, y, r, color) for x in xs for y in ys if clip_fn is None or clip_fn(x, y)]


# --- the baby ---------------------------------------------------------------------------------

SHOULDER_Y = 440
HAND_Y = 568
HAND_X = 120
LEG_X = 34
ANKLE_Y = 712
FOOT_Y = 728


def arm(sx):
    d = "M%s %s Q%s %s %s %s" % (sx * 70, SHOULDER_Y + 4, sx * 104, 500, sx * (HAND_X - 4), HAND_Y - 18)
    return [path(d, None, OUTLINE, 46), path(d, None, SKIN[1], 38),
            path("M%s %s Q%s %s %s %s" % (sx * 66, SHOULDER_Y + 6, sx * 94, 496, sx * 108, 540), None,
                 alpha(SKIN[0], 0.8), 10)]


def baby_hand(sx):
    cx, cy = sx * HAND_X, HAND_Y
    sk = skin_fill(cx - 24, cy - 24, cx + 24, cy + 24)
    return [ellipse(cx - sx * 18, cy - 8, 10, 13, sk, OUTLINE, 3.5),
            ellipse(cx, cy, 23, 25, sk, OUTLINE, OUTLINE_W),
            path("M%s %s l0 10 M%s %s l0 10" % (cx - 6, cy + 10, cx + 6, cy + 10), None, alpha(OUTLINE, 0.4), 2.5),
            gloss(cx - sx * 6, cy - 8, 8, 5, 0.5)]


def leg(sx):
    x = sx * LEG_X
    return [rect(x - 27, 566, 54, ANKLE_Y - 566 + 8, skin_fill(x - 27, 566, x + 27, ANKLE_Y), 26, OUTLINE, OUTLINE_W),
            shine("M%s 600 L%s 690" % (x - sx * 12, x - sx * 12), 7, 0.5)]


def bare_foot(sx):
    x = sx * (LEG_X + 6)
    sk = skin_fill(x - 30, FOOT_Y - 20, x + 30, FOOT_Y + 20)
    out = [ellipse(x, FOOT_Y, 33, 20, sk, OUTLINE, OUTLINE_W)]
    for i in range(4):
        tx = x + sx * (-20 + i * 12)
        out.append(circle(tx, FOOT_Y + 12, 6, sk, OUTLINE, 2.5))
    return out


def vest():
    """A white vest with a pink trim: what the baby wears under everything."""
    d = ("M-30 420 C-50 424 -66 430 -70 444 C-80 480 -84 520 -82 560 L82 560 C84 520 80 480 70 444 "
         "C66 430 50 424 30 420 C18 434 -18 434 -30 420 Z")
    return [path(d, vgrad(420, 560, WHITE, "#f3ecf8"), OUTLINE, OUTLINE_W),
            path("M-30 422 C-18 436 18 436 30 422", None, P["pink"][1], 7),
            path(heart_d(0, 478, 11), P["pink"][1]),
            shine("M-56 456 C-62 490 -62 520 -60 540", 8, 0.8)]


def bloomers():
    d = "M-84 548 L84 548 C90 570 88 596 76 612 C50 606 18 598 0 606 C-18 598 -50 606 -76 612 C-88 596 -90 570 -84 548 Z"
    out = [path(d, vgrad(548, 612, WHITE, "#ffe6f1"), OUTLINE, OUTLINE_W)]
    for sx in (-1, 1):
        out.append(path("M%s 604 Q%s 616 %s 608" % (sx * 76, sx * 58, sx * 8), None, P["pink"][1], 4))
    return out


def body():
    out = [soft_shadow(0, 752, 150, 22, 0.3)]
    out += leg(-1) + leg(1)
    out += bare_foot(-1) + bare_foot(1)
    out += arm(-1) + arm(1)
    out += [rect(-22, 396, 44, 40, SKIN[1], 14, OUTLINE, OUTLINE_W)]
    out += vest() + bloomers()
    out += baby_hand(-1) + baby_hand(1)
    return out


S["DressupBabyBody"] = sym([art(body())])


# The hair: a soft chestnut bob, a back part under the head and a fringe over it (head coordinates).
HAIR = ("#d9955a", "#b56a34", "#8a4a22")


def hair_back():
    d = smooth_d([(-168, 20), (-176, -60), (-150, -140), (-80, -186), (0, -196), (80, -186), (150, -140),
                  (176, -60), (168, 20), (150, 48), (120, 20), (-120, 20), (-150, 48)])
    return [path(d, radial(-40, -120, 260, HAIR[0], (0.6, HAIR[1]), (1, HAIR[2])), OUTLINE, OUTLINE_W)]


def hair_front():
    pts = [(-150, -10), (-162, -80), (-130, -150), (-60, -184), (0, -190), (60, -184), (130, -150), (162, -80),
           (150, -10), (128, -30), (118, -84), (88, -70), (60, -96), (30, -74), (0, -100), (-30, -74),
           (-60, -96), (-88, -70), (-118, -84), (-128, -30)]
    return [path(smooth_d(pts), radial(-40, -150, 240, HAIR[0], (0.6, HAIR[1]), (1, HAIR[2])), OUTLINE, OUTLINE_W),
            path("M-100 -150 C-70 -172 -30 -180 10 -176", None, alpha("#ffd9a8", 0.7), 9),
            path("M-120 -110 C-110 -130 -96 -140 -80 -146", None, alpha("#ffd9a8", 0.5), 6),
            path("M40 -160 C70 -150 100 -130 120 -104", None, alpha(HAIR[2], 0.5), 4)]


S["DressupHairBack"] = sym([art(hair_back())])
S["DressupHairFront"] = sym([art(hair_front())])


def head_layers():
    return [inst("DressupHairBack", x=BX, y=HY, s=HS),
            inst("BabyHeadSkin", x=BX, y=HY, s=HS),
            inst("BabyBlush", x=BX, y=HY, s=HS),
            inst("BabyNose", x=BX, y=HY, s=HS),
            inst("BabyEyes", "eyes", x=BX, y=HY, s=HS),
            inst("BabyMouth", "mouth", x=BX, y=HY, s=HS),
            inst("DressupHairFront", x=BX, y=HY, s=HS)]


# --- t-shirts ---------------------------------------------------------------------------------

def tee_d(sleeve=1.0):
    sl = 46 * sleeve
    return ("M-34 424 C-16 438 16 438 34 424 C58 428 80 436 92 448 L%s %s L%s %s C86 488 84 492 82 494 "
            "C84 520 86 546 86 570 C30 580 -30 580 -86 570 C-86 546 -84 520 -82 494 C-84 492 -86 488 %s %s "
            "L%s %s L-92 448 C-80 436 -58 428 -34 424 Z") % (
        num(92 + sl * 0.62), num(448 + sl * 0.55), num(70 + sl * 0.3), num(490 + sl * 0.08),
        num(-70 - sl * 0.3), num(490 + sl * 0.08), num(-92 - sl * 0.62), num(448 + sl * 0.55))


def tee(base, deep, trim, motif):
    out = [path(tee_d(), vgrad(420, 580, lighten(base, 0.2), deep), OUTLINE, OUTLINE_W),
           path("M-34 426 C-16 442 16 442 34 426", None, trim, 8),
           path("M-84 566 C-30 576 30 576 84 566", None, alpha(darken(deep, 0.1), 0.5), 5),
           shine("M-66 462 C-70 500 -70 530 -68 552", 8, 0.45)]
    return out + motif


def m_heart(c):
    return [path(heart_d(0, 500, 26), c, OUTLINE, 3.5), ellipse(-10, 490, 6, 4, alpha(WHITE, 0.7))]


def m_star(c):
    return [path(star_d(0, 500, 32, 15), c, OUTLINE, 3.5), gloss(-8, 492, 7, 5, 0.7)]


def m_sun(c):
    out = []
    for i in range(8):
        a = math.radians(i * 45)
        out.append(path("M%s %s L%s %s" % (num(32 * math.cos(a)), num(500 + 32 * math.sin(a)), num(44 * math.cos(a)),
                                           num(500 + 44 * math.sin(a))), None, c, 7))
    return out + [circle(0, 500, 24, c, OUTLINE, 3.5), circle(-8, 496, 3, OUTLINE), circle(8, 496, 3, OUTLINE),
                  path("M-9 506 Q0 514 9 506", None, OUTLINE, 3)]


def m_stripes(c):
    return [rect(-80, y, 160, 12, alpha(c, 0.9)) for y in (460, 492, 524, 556)]


def m_rainbow(c):
    out = []
    for i, col in enumerate(("#ff6f6a", "#ffd84d", "#5fd6a8", "#6cc4ff")):
        out.append(path(arc_d(0, 524, 44 - i * 10, 180, 360), None, col, 9))
    return out + [ellipse(-44, 526, 16, 10, WHITE, OUTLINE, 2.5), ellipse(44, 526, 16, 10, WHITE, OUTLINE, 2.5)]


def m_dots(c):
    return [circle(x, y, 7, c) for x in (-60, -20, 20, 60) for y in (470, 510, 550)] + \
           [circle(x, y, 7, c) for x in (-40, 0, 40) for y in (490, 530)]


def m_strawberry(c):
    return [path("M0 530 C-30 512 -30 480 -18 472 C-8 466 8 466 18 472 C30 480 30 512 0 530 Z", c, OUTLINE, 3.5),
            path(round_poly_d([(-16, 472), (0, 460), (16, 472), (0, 478)], 4), P["green"][1], OUTLINE, 3)] + \
           [ellipse(x, y, 2, 3, "#fff3a8") for x, y in ((-8, 488), (8, 490), (0, 504), (-12, 504), (12, 506))]


def m_leaf(c):
    return [path("M-26 520 C-30 486 0 466 30 470 C30 504 4 526 -26 520 Z", c, OUTLINE, 3.5),
            path("M-26 520 C-6 500 10 488 24 476", None, darken(c, 0.25), 3)]


def m_cat(c):
    return [path(round_poly_d([(-28, 486), (-22, 462), (-8, 478), (8, 478), (22, 462), (28, 486), (24, 520), (-24, 520)], 8),
                 c, OUTLINE, 3.5),
            circle(-10, 496, 4, OUTLINE), circle(10, 496, 4, OUTLINE), path(heart_d(0, 506, 4), P["pink"][1]),
            path("M-30 504 L-42 500 M-30 510 L-42 512 M30 504 L42 500 M30 510 L42 512", None, OUTLINE, 2.5)]


def m_flower(c):
    out = [circle(18 * math.cos(math.radians(a)), 500 + 18 * math.sin(math.radians(a)), 14, c, OUTLINE, 3)
           for a in range(0, 360, 72)]
    return out + [circle(0, 500, 12, "#ffd84d", OUTLINE, 3)]


def m_cloud(c):
    return [path(blob_d(0, 500, 40, 22, 0.4, 0.12, 5), c, OUTLINE, 3.5)] + \
           [path("M%s 528 l-4 12" % x, None, "#6cc4ff", 5) for x in (-18, 0, 18)]


def m_note(c):
    return [path("M-10 520 L-10 474 L22 466 L22 510", None, c, 8), circle(-18, 522, 10, c), circle(14, 512, 10, c)]


# (t-shirt frame): base, deep, trim, motif. Frame 1 is the one that comes with pants alone.
TEES = {
    1: ("#ffffff", "#f2e8f6", P["pink"][1], m_heart(P["pink"][1])),
    2: (P["sky"][1], P["sky"][2], P["lemon"][1], m_star(P["lemon"][1])),
    3: (P["lemon"][1], P["lemon"][2], P["peach"][1], m_sun(P["peach"][2])),
    4: (P["mint"][0], P["mint"][1], P["mint"][2], m_stripes(P["mint"][2])),
    5: (P["lilac"][1], P["lilac"][2], WHITE, m_rainbow(None)),
    6: (P["peach"][0], P["peach"][1], P["coral"][1], m_dots(WHITE)),
    7: (P["pink"][0], P["pink"][1], P["coral"][1], m_strawberry(P["coral"][1])),
    8: (P["lemon"][0], P["lemon"][1], P["green"][1], m_leaf(P["green"][1])),
    9: (P["coral"][1], P["coral"][2], WHITE, m_cat(WHITE)),
    10: (P["green"][0], P["green"][1], P["pink"][1], m_flower(P["pink"][1])),
    11: (P["sky"][0], P["sky"][1], WHITE, m_cloud(WHITE)),
    12: (P["pink"][1], P["pink"][2], P["lilac"][1], m_note(WHITE)),
}
for f, (base, deep, trim, motif) in TEES.items():
    S["DressupTee%d" % f] = sym([art(tee(base, deep, trim, motif))])


# --- pants, shorts and skirts ------------------------------------------------------------------

def trousers_d(hem_y, flare=0):
    return ("M-86 552 L86 552 C88 590 84 640 %s %s L%s %s C%s %s 8 600 0 596 C-8 600 %s %s -%s %s "
            "L-%s %s C-84 640 -88 590 -86 552 Z") % (
        num(70 + flare), hem_y, num(6), hem_y, num(6), num(hem_y - 40),
        num(-6), num(hem_y - 40), num(6), hem_y, num(70 + flare), hem_y)


def trousers(base, deep, hem_y, extra=(), flare=0, cuff=None):
    out = [path(trousers_d(hem_y, flare), vgrad(552, hem_y, lighten(base, 0.15), deep), OUTLINE, OUTLINE_W),
           rect(-86, 552, 172, 16, darken(base, 0.08), 6, OUTLINE, 3),
           path("M0 568 L0 596", None, alpha(OUTLINE, 0.5), 3)]
    if cuff:
        out += [rect(-74 - flare, hem_y - 14, 68 + flare, 16, cuff, 6, OUTLINE, 3),
                rect(6, hem_y - 14, 68 + flare, 16, cuff, 6, OUTLINE, 3)]
    out += [shine("M-64 580 L-60 %s" % (hem_y - 24), 7, 0.4)]
    return out + list(extra)


def skirt(base, deep, hem_y, extra=(), frill=None):
    d = "M-84 552 L84 552 C100 590 118 %s 124 %s C60 %s -60 %s -124 %s C-118 %s -100 590 -84 552 Z" % (
        hem_y - 30, hem_y, hem_y + 12, hem_y + 12, hem_y, hem_y - 30)
    out = [path(d, vgrad(552, hem_y, lighten(base, 0.2), deep), OUTLINE, OUTLINE_W)]
    if frill:
        out.append(path("M-124 %s C-60 %s 60 %s 124 %s" % (hem_y - 2, hem_y + 10, hem_y + 10, hem_y - 2), None, frill, 8))
    out += [rect(-86, 552, 172, 16, darken(base, 0.08), 6, OUTLINE, 3),
            path("M-40 572 L-60 %s M0 572 L0 %s M40 572 L60 %s" % (hem_y - 6, hem_y, hem_y - 6), None,
                 alpha(darken(deep, 0.2), 0.45), 4)]
    return out + list(extra)


def pocket_stars(c):
    return [path(star_d(-42, 650, 12, 6), c, OUTLINE, 2.5), path(star_d(42, 650, 12, 6), c, OUTLINE, 2.5)]


def stitches(hem_y):
    return [path("M-60 %s L-16 %s M16 %s L60 %s" % (hem_y - 8, hem_y - 8, hem_y - 8, hem_y - 8), None,
                 alpha("#ffe08a", 0.9), 3)]


DENIM = ("#7fb2ee", "#4a7fcf")
PANTS = {
    1: trousers(P["pink"][1], P["pink"][2], 626, [circle(-40, 596, 8, WHITE), circle(40, 596, 8, WHITE)]),
    2: trousers(P["lemon"][1], P["lemon"][2], 626, [path(heart_d(-40, 600, 9), P["coral"][1])], cuff=WHITE),
    3: trousers(DENIM[0], DENIM[1], 626, stitches(626), cuff="#a9cbf5"),
    4: trousers(P["mint"][1], P["mint"][2], 712, pocket_stars("#fff3a8")),
    5: trousers(P["lilac"][1], P["lilac"][2], 712, [], flare=6, cuff=P["pink"][1]),
    6: trousers(DENIM[0], DENIM[1], 712, stitches(712) + [path(heart_d(40, 640, 10), P["pink"][1], OUTLINE, 2.5)]),
    7: skirt(P["sky"][1], P["sky"][2], 648, dots_in((-70, -24, 24, 70), (600, 630), 6, WHITE), frill=WHITE),
    8: skirt(P["coral"][1], P["coral"][2], 648, [path("M-110 610 L110 610 M-116 630 L116 630", None, alpha(WHITE, 0.6), 5),
                                                   path("M-40 560 L-56 640 M40 560 L56 640", None, alpha(WHITE, 0.6), 5)]),
    9: skirt(P["pink"][0], P["pink"][1], 652, [path(star_d(x, 616, 9, 4.5), "#fff3a8") for x in (-70, -24, 24, 70)],
             frill=P["pink"][2]),
    10: trousers("#ffffff", "#efe4f4", 712, [rect(x, y, 62, 10, c) for y, c in
                                            ((610, "#ff6f6a"), (634, "#ffd84d"), (658, "#5fd6a8"), (682, "#6cc4ff"))
                                            for x in (-74, 10)] + [rect(-80, 584, 160, 10, "#b79cff")]),
    11: trousers(P["peach"][1], P["peach"][2], 712, dots_in((-56, -24, 24, 56), (600, 640, 680), 6, WHITE)),
    12: trousers(P["green"][1], P["green"][2], 712,
                 [circle(x, y, 9, P["pink"][0], OUTLINE, 2.5) for x, y in ((-50, 610), (48, 650), (-40, 676), (40, 600))]),
}
for f, shapes in PANTS.items():
    S["DressupPants%d" % f] = sym([art(shapes)])


# --- dresses ----------------------------------------------------------------------------------

def dress(base, deep, hem_y=664, width=150, sleeves="puff", sleeve_c=None, sash=None, extra=(), collar=None, frill=None):
    sleeve_c = sleeve_c or base
    out = []
    if sleeves == "puff":
        for sx in (-1, 1):
            out.append(path(blob_d(sx * 86, 452, 30, 24, 0.3, 0.1, 5), vgrad(428, 476, lighten(sleeve_c, 0.3), sleeve_c),
                            OUTLINE, OUTLINE_W))
    elif sleeves == "straps":
        for sx in (-1, 1):
            out.append(path("M%s 430 L%s 470" % (sx * 46, sx * 56), None, OUTLINE, 18))
            out.append(path("M%s 430 L%s 470" % (sx * 46, sx * 56), None, sleeve_c, 10))
    bodice = "M-40 428 C-16 444 16 444 40 428 C58 432 70 438 74 448 C78 480 76 510 72 530 L-72 530 C-76 510 -78 480 -74 448 C-70 438 -58 432 -40 428 Z"
    if sleeves == "straps":
        bodice = "M-66 462 C-30 456 30 456 66 462 C74 484 76 510 72 530 L-72 530 C-76 510 -74 484 -66 462 Z"
    out.append(path(bodice, vgrad(428, 530, lighten(base, 0.25), base), OUTLINE, OUTLINE_W))
    w = width
    sk = "M-70 524 L70 524 C%s %s %s %s %s %s C%s %s %s %s -%s %s C-%s %s -%s %s -70 524 Z" % (
        num(w * 0.6), 560, num(w * 0.95), num(hem_y - 60), w, hem_y,
        num(w * 0.5), hem_y + 16, num(-w * 0.5), hem_y + 16, w, hem_y,
        num(w * 0.95), num(hem_y - 60), num(w * 0.6), 560)
    out.append(path(sk, vgrad(524, hem_y + 16, base, deep), OUTLINE, OUTLINE_W))
    out.append(path("M-34 540 C-50 590 -%s %s -%s %s M34 540 C50 590 %s %s %s %s" % (
        num(w * 0.5), hem_y - 40, num(w * 0.55), hem_y + 4, num(w * 0.5), hem_y - 40, num(w * 0.55), hem_y + 4),
        None, alpha(darken(deep, 0.2), 0.4), 4))
    if frill:
        out.append(path("M-%s %s C-%s %s %s %s %s %s" % (w - 4, hem_y - 2, num(w * 0.5), hem_y + 14, num(w * 0.5),
                                                        hem_y + 14, w - 4, hem_y - 2), None, frill, 9))
    if collar:
        if sleeves == "straps":
            out.append(path("M-66 464 C-30 458 30 458 66 464", None, collar, 7))
        else:
            out += [path(round_poly_d([(-40, 430), (-4, 444), (-30, 468)], 8), collar, OUTLINE, 3),
                    path(round_poly_d([(40, 430), (4, 444), (30, 468)], 8), collar, OUTLINE, 3)]
    if sash:
        out += [rect(-74, 516, 148, 18, sash, 8, OUTLINE, 3),
                path(round_poly_d([(0, 525), (-24, 510), (-24, 540)], 6), sash, OUTLINE, 3),
                path(round_poly_d([(0, 525), (24, 510), (24, 540)], 6), sash, OUTLINE, 3),
                circle(0, 525, 7, darken(sash, 0.1), OUTLINE, 3)]
    out.append(shine("M-56 458 C-60 480 -60 500 -58 516", 7, 0.55))
    return out + list(extra)


def scatter(shape_fn, pts):
    return [s for (x, y) in pts for s in shape_fn(x, y)]


SKIRT_PTS = [(-96, 630), (-50, 600), (0, 630), (50, 600), (96, 630), (-30, 650), (30, 650), (-70, 570), (70, 570)]

DRESSES = {
    1: dress(P["pink"][1], P["pink"][2], sash=P["lemon"][1], frill=WHITE,
             extra=scatter(lambda x, y: [path(heart_d(x, y, 8), WHITE)], SKIRT_PTS[:7])),
    2: dress(P["sky"][1], P["sky"][2], collar=WHITE, sleeves="puff", sleeve_c=WHITE,
             extra=[path("M-120 640 C-60 652 60 652 120 640", None, WHITE, 7), path(star_d(0, 480, 14, 7), P["coral"][1], OUTLINE, 2.5)]),
    3: dress(P["lemon"][1], P["lemon"][2], sleeves="straps", sleeve_c=P["peach"][1], collar=P["peach"][1],
             extra=scatter(lambda x, y: [circle(x, y, 7, WHITE), circle(x, y, 3, P["peach"][2])], SKIRT_PTS)),
    4: dress(P["lilac"][1], P["lilac"][2], hem_y=690, width=172, sash=P["pink"][1], frill=P["pink"][0],
             extra=scatter(lambda x, y: [path(star_d(x, y, 10, 4.5), "#fff3a8")], SKIRT_PTS)),
    5: dress(P["mint"][1], P["mint"][2], collar=WHITE, extra=dots_in((-90, -45, 0, 45, 90), (584, 624), 7, WHITE)),
    6: dress(P["coral"][1], P["coral"][2], sleeves="straps", sleeve_c=WHITE, sash=WHITE,
             extra=scatter(lambda x, y: [ellipse(x, y, 3, 4, "#fff3a8")], SKIRT_PTS + [(-20, 590), (20, 610)])),
    7: dress("#ffffff", "#f0e4f4", hem_y=676, width=160, sleeves="puff", sleeve_c=P["pink"][0],
             extra=[path("M-%s %s C-60 %s 60 %s %s %s" % (146 - i * 12, 650 - i * 18, 664 - i * 18, 664 - i * 18,
                                                        146 - i * 12, 650 - i * 18), None, c, 9)
                    for i, c in enumerate(("#ff6f6a", "#ffd84d", "#5fd6a8", "#6cc4ff", "#b79cff"))]),
    9: dress(P["peach"][1], P["peach"][2], sash=P["sky"][1], frill=WHITE, collar=WHITE),
    10: dress(P["coral"][0], P["pink"][1], sleeves="puff", sleeve_c=P["coral"][1],
              extra=scatter(lambda x, y: [path(heart_d(x, y, 9), P["coral"][1])], SKIRT_PTS)),
    11: dress(P["sky"][0], P["sky"][1], hem_y=680, width=164, sleeves="puff", sleeve_c=WHITE, collar=WHITE,
              extra=scatter(lambda x, y: [path(star_d(x, y, 9, 3.5, 6), WHITE)], SKIRT_PTS)),
    12: dress(P["lemon"][0], P["lemon"][1], hem_y=690, width=176, sleeves="puff", sleeve_c=P["lemon"][2],
              sash=P["lemon"][2], frill=WHITE,
              extra=[path(star_d(0, 474, 16, 8), WHITE, OUTLINE, 2.5)] +
              scatter(lambda x, y: [circle(x, y, 5, WHITE)], SKIRT_PTS)),
    13: dress(P["green"][1], P["green"][2], sleeves="straps", sleeve_c=P["pink"][1], collar=P["pink"][1],
              extra=scatter(lambda x, y: [path(heart_d(x - 6, y, 6), P["pink"][0]), path(heart_d(x + 6, y, 6), P["pink"][0])],
                            SKIRT_PTS[:7])),
    14: dress(P["pink"][0], P["lilac"][1], hem_y=684, width=168, sleeves="straps", sleeve_c=P["lilac"][2],
              sash=P["lilac"][2], frill=WHITE,
              extra=scatter(lambda x, y: [circle(x, y, 5, WHITE), circle(x + 10, y - 8, 3, WHITE)], SKIRT_PTS)),
}
# The dresses that reach lower than the knee.
DRESS_HEMS = {4: 690, 7: 676, 11: 680, 12: 690, 14: 684}
for f, shapes in DRESSES.items():
    S["DressupDress%d" % f] = sym([art(shapes)])


# --- shoes ------------------------------------------------------------------------------------

def shoe_pair(fn):
    return fn(-1) + fn(1)


def flat(c, deco):
    def one(sx):
        x = sx * (LEG_X + 6)
        return [path("M%s 714 C%s 706 %s 706 %s 714 C%s 730 %s 748 %s 748 C%s 748 %s 730 %s 714 Z" % (
            x - 34, x - 20, x + 20, x + 34, x + 38, x + 30, x, x - 30, x - 38, x - 34),
            vgrad(706, 748, lighten(c, 0.3), c), OUTLINE, OUTLINE_W),
            ellipse(x - 10, 720, 10, 4, alpha(WHITE, 0.6))] + deco(x)
    return shoe_pair(one)


def sneaker(c, lace, toe=WHITE):
    def one(sx):
        x = sx * (LEG_X + 6)
        return [path("M%s 700 L%s 700 C%s 712 %s 730 %s 744 L%s 744 C%s 730 %s 712 %s 700 Z" % (
            x - 28, x + 28, x + 34, x + 40, x + 38, x - 38, x - 40, x - 34, x - 28),
            vgrad(700, 744, lighten(c, 0.25), c), OUTLINE, OUTLINE_W),
            rect(x - 40, 738, 80, 12, toe, 6, OUTLINE, 3),
            path("M%s 712 L%s 712 M%s 722 L%s 722" % (x - 14, x + 14, x - 16, x + 16), None, lace, 4)]
    return shoe_pair(one)


def boot(c):
    def one(sx):
        x = sx * (LEG_X + 6)
        return [path("M%s 664 L%s 664 L%s 720 C%s 726 %s 736 %s 746 L%s 746 C%s 736 %s 726 %s 720 Z" % (
            x - 30, x + 30, x + 32, x + 40, x + 42, x + 40, x - 40, x - 42, x - 40, x - 32),
            vgrad(664, 746, lighten(c, 0.3), c), OUTLINE, OUTLINE_W),
            rect(x - 34, 660, 68, 14, darken(c, 0.08), 7, OUTLINE, 3),
            rect(x - 40, 738, 80, 10, darken(c, 0.2), 5, OUTLINE, 3),
            shine("M%s 680 L%s 720" % (x - 16, x - 16), 6, 0.6)]
    return shoe_pair(one)


def sandal(c):
    def one(sx):
        x = sx * (LEG_X + 6)
        sk = skin_fill(x - 30, FOOT_Y - 20, x + 30, FOOT_Y + 20)
        out = [rect(x - 38, 738, 76, 12, c, 6, OUTLINE, 3), ellipse(x, 728, 32, 16, sk, OUTLINE, 3.5)]
        out += [path("M%s 718 Q%s 706 %s 718" % (x - 30, x, x + 30), None, OUTLINE, 14),
                path("M%s 718 Q%s 706 %s 718" % (x - 30, x, x + 30), None, c, 8),
                path(star_d(x, 712, 9, 4.5), "#fff3a8", OUTLINE, 2)]
        return out
    return shoe_pair(one)


def slipper(c):
    def one(sx):
        x = sx * (LEG_X + 6)
        out = [path(blob_d(x, 728, 40, 22, 0.2, 0.05, 4), vgrad(706, 750, WHITE, c), OUTLINE, OUTLINE_W)]
        for ex in (-14, 14):
            out.append(ellipse(x + ex, 700, 8, 18, WHITE, OUTLINE, 3))
            out.append(ellipse(x + ex, 702, 4, 11, P["pink"][0]))
        out += [circle(x - 10, 722, 3.5, OUTLINE), circle(x + 10, 722, 3.5, OUTLINE), path(heart_d(x, 730, 4), P["pink"][1])]
        return out
    return shoe_pair(one)


SHOES = {
    1: flat(P["pink"][1], lambda x: [path(heart_d(x, 712, 7), WHITE)]),
    2: sneaker(P["coral"][1], WHITE),
    3: boot(P["lemon"][1]),
    4: sandal(P["sky"][1]),
    5: flat(P["lilac"][1], lambda x: [path(star_d(x, 714, 9, 4.5), "#fff3a8", OUTLINE, 2)]),
    6: sneaker(P["mint"][1], P["pink"][1], "#fffaf0"),
    7: slipper(P["pink"][0]),
}
for f, shapes in SHOES.items():
    S["DressupShoes%d" % f] = sym([art(shapes)])


# --- hats (drawn around the layer's origin, above the hair) -----------------------------------

HAT_BRIM_Y = 216   # where a hat rests on the hair


def hat_sun():
    y = HAT_BRIM_Y
    return [ellipse(0, y, 170, 30, vgrad(y - 30, y + 30, "#fff3c4", "#f2cf7a"), OUTLINE, OUTLINE_W),
            path("M-92 %s C-92 %s 92 %s 92 %s Z" % (y - 4, y - 100, y - 100, y - 4), vgrad(y - 80, y, "#fff3c4", "#f2cf7a"),
                 OUTLINE, OUTLINE_W),
            path("M-92 %s C-40 %s 40 %s 92 %s" % (y - 20, y - 12, y - 12, y - 20), None, P["pink"][1], 14),
            circle(56, y - 26, 16, P["pink"][1], OUTLINE, 3), circle(56, y - 26, 6, "#fff3a8"),
            circle(80, y - 22, 11, P["sky"][1], OUTLINE, 3)]


def hat_cap():
    y = HAT_BRIM_Y
    return [path("M-100 %s C-104 %s 104 %s 100 %s Z" % (y, y - 104, y - 104, y), vgrad(y - 80, y, P["sky"][1], P["sky"][2]),
                 OUTLINE, OUTLINE_W),
            path("M40 %s C90 %s 150 %s 170 %s C150 %s 90 %s 40 %s Z" % (y - 14, y - 18, y - 8, y + 6, y + 16, y + 10, y + 4),
                 P["sky"][2], OUTLINE, OUTLINE_W),
            circle(0, y - 76, 9, P["lemon"][1], OUTLINE, 3),
            path(star_d(-20, y - 40, 18, 8), "#fff3a8", OUTLINE, 3),
            shine("M-70 %s C-60 %s -40 %s -20 %s" % (y - 30, y - 56, y - 68, y - 72), 7, 0.5)]


def hat_beanie():
    y = HAT_BRIM_Y
    out = [path("M-104 %s C-110 %s 110 %s 104 %s Z" % (y + 4, y - 112, y - 112, y + 4), vgrad(y - 90, y, P["pink"][0], P["pink"][1]),
                OUTLINE, OUTLINE_W),
           rect(-108, y - 20, 216, 30, P["pink"][2], 14, OUTLINE, OUTLINE_W),
           circle(0, y - 92, 22, radial(-6, y - 100, 24, WHITE, (1, "#f1e4ee")), OUTLINE, OUTLINE_W)]
    out += [path("M%s %s L%s %s" % (x, y - 16, x, y + 6), None, alpha(WHITE, 0.5), 4) for x in range(-90, 100, 20)]
    return out


def hat_party():
    y = HAT_BRIM_Y
    out = [path(round_poly_d([(-64, y - 8), (0, y - 74), (64, y - 8)], 10), linear(-64, 0, 64, 0, P["lilac"][1], P["lilac"][2]),
                OUTLINE, OUTLINE_W)]
    out += [circle(x, yy, 6, c) for x, yy, c in ((-26, y - 24, "#fff3a8"), (14, y - 40, P["pink"][1]), (30, y - 18, P["mint"][1]),
                                                  (-4, y - 56, "#fff3a8"))]
    out += [path(star_d(0, y - 80, 14, 6), P["lemon"][1], OUTLINE, 3),
            path("M-66 %s C-30 %s 30 %s 66 %s" % (y - 6, y + 4, y + 4, y - 6), None, WHITE, 10)]
    return out


def hat_crown():
    y = HAT_BRIM_Y
    pts = [(-70, y - 2), (-80, y - 62), (-40, y - 30), (0, y - 76), (40, y - 30), (80, y - 62), (70, y - 2)]
    return [path(round_poly_d(pts, 7), vgrad(y - 76, y, "#fff3a8", P["lemon"][2]), OUTLINE, OUTLINE_W),
            rect(-72, y - 18, 144, 18, P["lemon"][2], 8, OUTLINE, 3),
            circle(0, y - 10, 7, P["pink"][1], OUTLINE, 2.5), circle(-40, y - 10, 6, P["sky"][1], OUTLINE, 2.5),
            circle(40, y - 10, 6, P["mint"][1], OUTLINE, 2.5),
            circle(-80, y - 64, 7, P["pink"][1], OUTLINE, 2.5), circle(0, y - 78, 7, P["pink"][1], OUTLINE, 2.5),
            circle(80, y - 64, 7, P["pink"][1], OUTLINE, 2.5)]


def hat_bunny():
    y = HAT_BRIM_Y
    out = []
    for sx in (-1, 1):
        out += [path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            sx * 30, y + 6, sx * 20, y - 60, sx * 40, y - 124, sx * 62, y - 120, sx * 84, y - 112, sx * 74, y - 50, sx * 66, y + 6),
            WHITE, OUTLINE, OUTLINE_W),
            path("M%s %s C%s %s %s %s %s %s" % (sx * 42, y - 4, sx * 38, y - 50, sx * 50, y - 96, sx * 60, y - 100), None,
                 P["pink"][0], 12)]
    out.append(path("M-112 %s C-80 %s 80 %s 112 %s" % (y + 12, y - 36, y - 36, y + 12), None, OUTLINE, 22))
    out.append(path("M-112 %s C-80 %s 80 %s 112 %s" % (y + 12, y - 36, y - 36, y + 12), None, P["pink"][1], 14))
    return out


HATS = {1: hat_sun(), 2: hat_cap(), 3: hat_beanie(), 4: hat_party(), 5: hat_crown(), 6: hat_bunny()}
for f, shapes in HATS.items():
    S["DressupHat%d" % f] = sym([art(shapes)])


# --- accessories: thirteen children of "accessories", each drawn around its own centre ----------

def a_bow(c):
    return [path(round_poly_d([(0, 0), (-30, -20), (-30, 20)], 8), c, OUTLINE, 3.5),
            path(round_poly_d([(0, 0), (30, -20), (30, 20)], 8), c, OUTLINE, 3.5),
            circle(0, 0, 9, darken(c, 0.12), OUTLINE, 3), ellipse(-16, -6, 6, 4, alpha(WHITE, 0.6))]


def a_necklace():
    out = [path("M-46 -6 C-30 26 30 26 46 -6", None, alpha(OUTLINE, 0.5), 3)]
    for i in range(9):
        t = i / 8
        a = math.radians(200 - t * 220)
        x, y = 50 * math.cos(math.radians(180 + t * 180)), 22 * math.sin(math.radians(t * 180))
        out.append(circle(x * 0.92, y - 4, 7, radial(x - 2, y - 6, 8, WHITE, (1, "#f1dfe9")), OUTLINE, 2))
    out.append(path(heart_d(0, 28, 9), P["pink"][1], OUTLINE, 2.5))
    return out


def a_bracelet(c, bead):
    out = [ellipse(0, 0, 26, 9, None, OUTLINE, 10), ellipse(0, 0, 26, 9, None, c, 6)]
    out += [circle(x, 8, 5, bead, OUTLINE, 2) for x in (-14, 0, 14)]
    return out


def a_watch():
    return [rect(-26, -7, 52, 14, P["sky"][1], 7, OUTLINE, 3), circle(0, 0, 13, WHITE, OUTLINE, 3),
            path("M0 0 L0 -8 M0 0 L6 2", None, OUTLINE, 2.5)]


def a_bag():
    return [path("M-20 -4 C-20 -34 20 -34 20 -4", None, OUTLINE, 9), path("M-20 -4 C-20 -34 20 -34 20 -4", None, P["lilac"][2], 4),
            rect(-34, -6, 68, 52, vgrad(-6, 46, P["lilac"][0], P["lilac"][1]), 16, OUTLINE, OUTLINE_W),
            path("M-34 12 L34 12", None, alpha(P["lilac"][2], 0.6), 4),
            path(heart_d(0, 26, 9), P["pink"][1], OUTLINE, 2.5), ellipse(-18, 4, 8, 4, alpha(WHITE, 0.7))]


def a_earrings():
    out = []
    for sx in (-1, 1):
        x = sx * 146
        out += [path("M%s -8 L%s 6" % (x, x), None, "#f2b51f", 4), path(heart_d(x, 16, 9), P["pink"][1], OUTLINE, 2.5)]
    return out


def a_lollipop():
    return [path("M0 40 L0 -8", None, OUTLINE, 9), path("M0 40 L0 -8", None, WHITE, 5),
            circle(0, -30, 26, P["pink"][1], OUTLINE, OUTLINE_W),
            path("M0 -30 m-16 0 a16 16 0 1 1 16 16 a10 10 0 1 1 -8 -12", None, WHITE, 5),
            gloss(-8, -40, 8, 5, 0.7)]


def a_clip():
    return [rect(-24, -6, 48, 12, P["sky"][2], 6, OUTLINE, 3), path(star_d(0, 0, 17, 8), "#fff3a8", OUTLINE, 3)]


def a_brooch():
    out = [circle(14 * math.cos(math.radians(a)), 14 * math.sin(math.radians(a)), 10, P["coral"][1], OUTLINE, 2.5)
           for a in range(-90, 270, 72)]
    return out + [circle(0, 0, 9, "#fff3a8", OUTLINE, 2.5)]


def a_cheeks():
    return [path(star_d(sx * 96, 0, 10, 4.5), alpha(P["lemon"][1], 0.95), alpha(OUTLINE, 0.6), 2) for sx in (-1, 1)] + \
           [path(heart_d(sx * 78, 14, 5), alpha(P["pink"][1], 0.9)) for sx in (-1, 1)]


def a_glasses(kind):
    out = []
    if kind == "round":
        for sx in (-1, 1):
            out += [circle(sx * 46, 0, 30, alpha(WHITE, 0.25), P["pink"][2], 8), circle(sx * 46, 0, 30, None, OUTLINE, 2)]
        out.append(path("M-16 -4 Q0 -14 16 -4", None, P["pink"][2], 6))
    elif kind == "heart":
        for sx in (-1, 1):
            out.append(path(heart_d(sx * 46, 4, 30), alpha(P["coral"][2], 0.85), OUTLINE, 4))
            out.append(ellipse(sx * 46 - 12, -6, 8, 5, alpha(WHITE, 0.7)))
        out.append(path("M-18 -6 Q0 -14 18 -6", None, OUTLINE, 5))
    else:
        for sx in (-1, 1):
            out.append(path(star_d(sx * 46, 0, 38, 22, 5, -90, 6), alpha(P["lemon"][1], 0.7), OUTLINE, 4))
            out.append(circle(sx * 46, 2, 14, alpha(WHITE, 0.3)))
        out.append(path("M-16 -4 Q0 -12 16 -4", None, OUTLINE, 5))
    for sx in (-1, 1):
        out.append(path("M%s -6 L%s -14" % (sx * 80, sx * 110), None, OUTLINE, 5))
    return out


# child name: (symbol suffix, shapes, place on the baby in the layer's coordinates, preview scale)
ACC_Y = ORIGIN["accessories"]
EYE_ROW = HY - 4 * HS - ACC_Y
ACC = {
    "item_1": ("Bow", a_bow(P["pink"][1]), (104, HY - 34 - ACC_Y), 1.2),
    "item_2": ("Necklace", a_necklace(), (0, 444 - ACC_Y), 1.1),
    "item_3": ("Bracelet", a_bracelet(P["lemon"][1], P["pink"][1]), (-HAND_X + 2, HAND_Y - 26 - ACC_Y), 1.4),
    "item_4": ("Watch", a_watch(), (HAND_X - 2, HAND_Y - 26 - ACC_Y), 1.4),
    "item_5": ("Bag", a_bag(), (-HAND_X - 8, HAND_Y + 34 - ACC_Y), 0.95),
    "item_6": ("Earrings", a_earrings(), (0, HY + 46 * HS - ACC_Y), 1.2),
    "item_7": ("Lollipop", a_lollipop(), (HAND_X + 4, HAND_Y - 34 - ACC_Y), 0.85),
    "item_8": ("Clip", a_clip(), (-106, HY - 38 - ACC_Y), 1.4),
    "item_9": ("Brooch", a_brooch(), (-44, 486 - ACC_Y), 1.5),
    "item_10": ("Stickers", a_cheeks(), (0, HY + 34 - ACC_Y), 1.2),
    "item_11": ("GlassesRound", a_glasses("round"), (0, EYE_ROW), 0.75),
    "item_12": ("GlassesHeart", a_glasses("heart"), (0, EYE_ROW), 0.75),
    "item_13": ("GlassesStar", a_glasses("star"), (0, EYE_ROW), 0.75),
}
for child, (suffix, shapes, _, _) in ACC.items():
    S["DressupAcc" + suffix] = sym([art(shapes)])
# Pairs worn far apart (at the ears, on the cheeks) show close together on their buttons.
S["DressupAccEarringsIcon"] = sym([art([s for sx in (-1, 1) for s in (
    path("M%s -14 L%s 0" % (sx * 30, sx * 30), None, "#f2b51f", 5), path(heart_d(sx * 30, 14, 16), P["pink"][1], OUTLINE, 3))])])
S["DressupAccStickersIcon"] = sym([art([path(star_d(-26, -4, 22, 10), P["lemon"][1], OUTLINE, 3),
                                        path(heart_d(28, 4, 16), P["pink"][1], OUTLINE, 3)])])
ACC_ICONS = {"Earrings": "DressupAccEarringsIcon", "Stickers": "DressupAccStickersIcon"}
# The accessory each panel item toggles, in panel order.
ACC_TARGETS = ["item_11", "item_12", "item_13", "item_4", "item_2", "item_3", "item_10", "item_5", "item_8", "item_6",
               "item_9", "item_7", "item_1"]

S["DressupAccessories"] = sym(
    [inst("DressupAcc" + ACC[c][0], c, x=ACC[c][2][0], y=ACC[c][2][1], s=HS if c in ("item_11", "item_12", "item_13",
                                                                                    "item_6", "item_10") else 1)
     for c in ("item_1", "item_2", "item_3", "item_4", "item_5", "item_6", "item_7", "item_8", "item_9", "item_10",
               "item_11", "item_12", "item_13")],
    labels={"none": 1})

# --- the clothing layers -------------------------------------------------------------------------

ITEM_FRAMES = [3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10]
DRESS_FRAMES = [2, 1, 4, 3, 6, 5, 7, 10, 9, 11, 12, 14, 13]


def layer_clip(prefix, designs, layer, frames, labels):
    oy = ORIGIN[layer]
    layers = [inst(prefix + str(f), frames=f, y=-oy) for f in sorted(designs)]
    return sym(layers, frames=frames, labels=labels, stop_at=1)


S["DressupTShirts"] = layer_clip("DressupTee", TEES, "tshirts", 13, {"none": 13})
S["DressupPantsLayer"] = layer_clip("DressupPants", PANTS, "pants", 13, {"none": 13})
# Frame 8 is shown by no item and holds nothing; "none" at start, "noneB" once a t-shirt or
# pants took the dress off.
S["DressupDresses"] = layer_clip("DressupDress", DRESSES, "dresses", 16, {"none": 15, "noneB": 16})
S["DressupShoesLayer"] = layer_clip("DressupShoes", SHOES, "shoes", 8, {"none": 8})
S["DressupHat"] = layer_clip("DressupHat", HATS, "hat", 7, {"none": 7})
# Clips that stop on their first frame until the code sets one.
for name in ("DressupTShirts", "DressupPantsLayer", "DressupDresses", "DressupShoesLayer", "DressupHat"):
    S[name]["stopAt"] = list(range(1, S[name]["frames"] + 1))
    S[name]["input"] = False
S["DressupAccessories"]["input"] = False

# --- panels ---------------------------------------------------------------------------------------

PW = 240          # panel width
TILE_W = 196


def tile(h, color, w=TILE_W):
    lt, base, deep = P[color]
    return [rect(-w / 2 + 3, -h / 2 + 6, w, h, alpha(OUTLINE, 0.15), 26),
            rect(-w / 2, -h / 2, w, h, vgrad(-h / 2, h / 2, WHITE, lt), 26, base, 5),
            ellipse(-w / 2 + 30, -h / 2 + 16, min(22, w / 6), 7, alpha(WHITE, 0.9))]


def item_button(name, h, color, preview, centre_y, scale, w=TILE_W):
    """A panel button: a rounded tile with the item drawn on it."""
    S[name] = sym([art(tile(h, color, w)), inst(preview, x=0, y=-centre_y * scale, s=scale)])


def holder(name, items, pitch, color, column=1):
    """The scrolling column: the tiles "item_1".. from the top of the window down, over a clear
    backdrop so that a swipe between two tiles still starts on the holder."""
    layers = []
    rows = (len(items) + column - 1) // column
    top = WIN_TOP - HOLDER_Y
    layers.append(art([rect(-PW / 2, top - 40, PW, rows * pitch + 80, CLEAR)]))
    for i, button in enumerate(items):
        r, c = divmod(i, column)
        x = 0 if column == 1 else (c - (column - 1) / 2) * ((PW - 24) / column)
        if column > 1 and i == len(items) - 1 and len(items) % column:
            x = 0
        layers.append(inst(button, "item_%d" % (i + 1), x=x, y=top + pitch * (r + 0.5)))
    S[name] = sym(layers)


def arrow_v(direction):
    """The kit's big yellow triangle turned up (-1) or down (1), its shadow kept below it."""
    k = 0.58
    pts = [(-58 * k, -42 * k * direction), (0, 54 * k * direction), (58 * k, -42 * k * direction)]
    hi = [(-38 * k, -30 * k * direction), (-16 * k, 8 * k * direction), (2 * k, -30 * k * direction)]
    return sym([art([
        # a pad as big as a finger around the triangle, all of it taking the tap
        crect(0, 0, 120, 96, CLEAR),
        soft_shadow(0, 40, 30, 7, 0.2),
        path(round_poly_d(pts, 22 * k), radial(-14 * k, -24 * k, 100 * k, "#fff3a8", (0.5, P["lemon"][1]), (1, P["peach"][1])),
             OUTLINE, OUTLINE_W),
        path(round_poly_d(hi, 10 * k), alpha(WHITE, 0.45)),
    ])])


S["DressupArrowUp"] = arrow_v(-1)
S["DressupArrowDown"] = arrow_v(1)


def panel_back(color):
    lt, base, deep = P[color]
    return [rect(-PW / 2 - 14, 0, 14, 800, alpha(OUTLINE, 0.12)),
            rect(-PW / 2, -30, PW + 40, 860, vgrad(0, 800, lighten(base, 0.55), lt), 36, OUTLINE, OUTLINE_W),
            rect(-PW / 2 + 12, WIN_TOP - 4, PW - 24, WIN_BOTTOM - WIN_TOP + 8, alpha(WHITE, 0.55), 20)]


def panel_caps(color, icon):
    lt, base, deep = P[color]
    out = []
    for y0, y1 in ((-30, WIN_TOP), (WIN_BOTTOM, 830)):
        out += [rect(-PW / 2, y0, PW + 40, y1 - y0, vgrad(y0, y1, lighten(base, 0.3), base), 30, OUTLINE, OUTLINE_W)]
    out += [path("M%s %s L%s %s" % (-PW / 2 + 14, WIN_TOP - 10, PW / 2 - 14, WIN_TOP - 10), None, alpha(WHITE, 0.6), 6),
            path("M%s %s L%s %s" % (-PW / 2 + 14, WIN_BOTTOM + 10, PW / 2 - 14, WIN_BOTTOM + 10), None, alpha(WHITE, 0.6), 6)]
    return out


def panel(name, cls, holder_name, color, arrows=True):
    layers = [art(panel_back(color)), inst(holder_name, "holder", y=HOLDER_Y), art(panel_caps(color, None))]
    if arrows:
        layers += [inst("DressupArrowUp", "arrowUp", x=0, y=WIN_TOP / 2 - 4),
                   inst("DressupArrowDown", "arrowDown", x=0, y=(WIN_BOTTOM + 800) / 2 + 2)]
    S[name] = sym(layers, cls)


# Where a design's middle lies, for centring it on its button (the layer's origin by default).
PREVIEW_CENTRE = {("pants", f): 589 for f in (1, 2, 3)}
PREVIEW_CENTRE.update({("pants", f): 602 for f in (7, 8, 9)})
PREVIEW_CENTRE.update({("dresses", f): 552 + (hem - 664) / 2 for f, hem in DRESS_HEMS.items()})
PREVIEW_CENTRE[("shoes", 3)] = 706
PREVIEW_CENTRE[("hat", 6)] = 160


# The family's panel order: item k shows the frame of the table.
def family_panel(key_name, cls, designs_prefix, frames, layer, count, pitch, color, scale, column=1, arrows=True, h=None):
    w = TILE_W if column == 1 else (PW - 24) / column - 8
    buttons = []
    for k in range(1, count + 1):
        f = frames[k - 1]
        bname = "Dressup%sButton%d" % (key_name, k)
        item_button(bname, h or pitch - 14, color, designs_prefix + str(f), PREVIEW_CENTRE.get((layer, f), ORIGIN[layer]),
                    scale, w)
        buttons.append(bname)
    holder("Dressup%sHolder" % key_name, buttons, pitch, color, column)
    panel("Dressup%sPanel" % key_name, cls, "Dressup%sHolder" % key_name, color, arrows)


# Pitches chosen so that the last step of each panel (its positions in the kit) brings the last
# tile into the window: 12 t-shirts over 7 steps of 200, 12 pants over 6, 13 dresses over 7,
# 6 hats over 1.5, 13 accessories over 2 steps of 400.
family_panel("Shirts", "interfacetshirts", "DressupTee", ITEM_FRAMES, "tshirts", 12, 163, "sky", 0.72)
family_panel("Pants", "interfacepants", "DressupPants", ITEM_FRAMES, "pants", 12, 146, "mint", 0.62)
family_panel("Dresses", "interfacedreses", "DressupDress", DRESS_FRAMES, "dresses", 13, 150, "pink", 0.48)
family_panel("Shoes", None, "DressupShoes", list(range(1, 8)), "shoes", 7, 140, "lemon", 0.6, column=2, arrows=False,
             h=126)
family_panel("Hats", "interfacehat", "DressupHat", list(range(1, 7)), "hat", 6, 143, "peach", 0.62)

# Accessory buttons show what they put on, each at its own scale.
acc_buttons = []
for k, child in enumerate(ACC_TARGETS, start=1):
    suffix, _, _, scale = ACC[child]
    bname = "DressupAccButton%d" % k
    S[bname] = sym([art(tile(92, "lilac")), inst(ACC_ICONS.get(suffix, "DressupAcc" + suffix),
                                                 y=10 if suffix == "Lollipop" else 0, s=scale)])
    acc_buttons.append(bname)
holder("DressupAccHolder", acc_buttons, 105, "lilac")
panel("DressupAccPanel", "interfaceaccesories", "DressupAccHolder", "lilac")

# --- the category strip ------------------------------------------------------------------------

CATS = [("Tee", "DressupTee1", ORIGIN["tshirts"], 0.42, "sky"),
        ("Pants", "DressupPants6", ORIGIN["pants"], 0.4, "mint"),
        ("Dress", "DressupDress1", ORIGIN["dresses"], 0.3, "pink"),
        ("Shoes", "DressupShoes2", ORIGIN["shoes"], 0.62, "lemon"),
        ("Acc", "DressupAccGlassesHeart", 0, 0.62, "lilac"),
        ("Hat", "DressupHat1", ORIGIN["hat"], 0.44, "peach")]
CAT_R = 60
for name, preview, cy, scale, color in CATS:
    lt, base, deep = P[color]
    S["DressupCat" + name + "Face"] = sym([
        art([path("M0 %s L0 %s" % (RAIL_Y - STRIP_Y, -CAT_R + 6), None, OUTLINE, 9),
             path("M0 %s L0 %s" % (RAIL_Y - STRIP_Y, -CAT_R + 6), None, "#d9b86a", 5),
             path("M0 %s C0 %s -16 %s -16 %s" % (RAIL_Y - STRIP_Y, RAIL_Y - STRIP_Y - 16, RAIL_Y - STRIP_Y - 16,
                                               RAIL_Y - STRIP_Y + 2), None, OUTLINE, 9),
             path("M0 %s C0 %s -16 %s -16 %s" % (RAIL_Y - STRIP_Y, RAIL_Y - STRIP_Y - 16, RAIL_Y - STRIP_Y - 16,
                                               RAIL_Y - STRIP_Y + 2), None, "#d9b86a", 5),
             soft_shadow(0, CAT_R + 4, CAT_R * 0.8, 10, 0.2)] + ball(0, 0, CAT_R, base, lighten(base, 0.6), deep) +
            [circle(0, 2, CAT_R - 12, alpha(WHITE, 0.55))]),
        inst(preview, x=0, y=-cy * scale + (4 if name != "Acc" else 2), s=scale)])
    # The button sways a little on its hook, so that it reads as something to touch.
    period = 110 + 12 * len([k for k in S if k.startswith("DressupCat") and k.endswith("Face")])
    S["DressupCat" + name] = sym([inst("DressupCat" + name + "Face", keys=[
        key(1, "inout", y=STRIP_Y - RAIL_Y, r=-3), key(period // 2, "inout", r=3), key(period, r=-3)])], frames=period)

shelf = []
for page in range(3):
    x0 = page * PAGE
    # a clear band under each page's two buttons, so that a swipe between them starts on the strip
    shelf.append(art([rect(x0 + 360, STRIP_Y - 70, 560, 140, CLEAR)]))
for i, (name, _, _, _, _) in enumerate(CATS):
    page, slot = divmod(i, 2)
    shelf.append(inst("DressupCat" + name, "item_%d" % (i + 1), x=page * PAGE + CAT_X[slot], y=RAIL_Y))
S["DressupShelfCat"] = sym(shelf)

S["DressupRailEnd"] = sym([art([circle(0, 0, 16, radial(-5, -5, 18, "#fff3c4", (0.6, "#f2cf7a"), (1, "#c9a24a")),
                                       OUTLINE, 3.5), gloss(-5, -6, 6, 4, 0.8)])], frames=2, stop_at=1)

# --- the room ---------------------------------------------------------------------------------


def wardrobe():
    out = [soft_shadow(165, 612, 160, 16, 0.2),
           rect(22, 190, 286, 420, vgrad(190, 610, "#ffd9ea", "#f7b8d3"), 28),
           rect(40, 210, 250, 380, "#fff6fb", 18),
           rect(40, 236, 250, 10, "#e9c3dc", 5)]
    # clothes hanging inside
    hangs = [(80, "#6cc4ff", 150), (130, "#ffd84d", 130), (180, "#5fd6a8", 160), (232, "#b79cff", 140)]
    for x, c, h in hangs:
        out += [path("M%s 240 L%s 256" % (x, x), None, "#c9a24a", 3),
                path(round_poly_d([(x - 22, 262), (x + 22, 262), (x + 28, 262 + h), (x - 28, 262 + h)], 12), alpha(c, 0.75))]
    out += [rect(50, 470, 230, 8, "#e9c3dc", 4)]
    for x, c in ((80, "#ff7eb6"), (140, "#ffad80"), (200, "#6cc4ff"), (250, "#ffd84d")):
        out += [ellipse(x - 10, 500, 14, 8, alpha(c, 0.8)), ellipse(x + 10, 500, 14, 8, alpha(c, 0.8))]
    # open doors
    out += [path("M22 190 L-10 176 L-10 624 L22 610 Z", "#f6bcd6"), path("M308 190 L340 176 L340 624 L308 610 Z", "#f6bcd6"),
            rect(12, 160, 306, 40, "#f2a9c8", 18), rect(40, 604, 26, 24, "#e7a9c4", 8), rect(264, 604, 26, 24, "#e7a9c4", 8)]
    return out


def mirror():
    return [rect(1134, 610, 100, 16, "#f2cf7a", 8), rect(1176, 520, 16, 96, "#f2cf7a", 6),
            ellipse(1184, 360, 86, 170, "#ffe48a"), ellipse(1184, 360, 70, 152, vgrad(200, 520, "#f3fbff", "#bfe2f7")),
            path("M1150 270 L1190 230 M1140 320 L1210 250", None, alpha(WHITE, 0.85), 12)]


def room():
    out = [rect(0, 0, 1280, 800, vgrad(0, 600, "#f6efff", "#e6dcff"))]
    out += [rect(x, 0, 24, 600, alpha(WHITE, 0.35)) for x in range(20, 1280, 64)]
    out += [rect(0, 596, 1280, 204, vgrad(596, 800, "#f7dcc6", "#ebc3a2")), rect(0, 590, 1280, 14, "#fbf3ff")]
    out += [path("M%s 604 L%s 800" % (x, x - 70), None, alpha("#d9a985", 0.5), 3) for x in range(-60, 1400, 130)]
    # the clothes rail of the category buttons
    out += [rect(250, RAIL_Y - 6, 780, 12, vgrad(18, 30, "#fff3c4", "#c9a24a"), 6, OUTLINE, 3)]
    out += wardrobe() + mirror()
    # the rug the baby stands on
    out += [ellipse(BX, 748, 250, 46, "#ffc7dd"), ellipse(BX, 748, 206, 34, "#ffd9e8"),
            ellipse(BX, 748, 166, 24, None, alpha(WHITE, 0.8), 5)]
    # a little plant and a hat box in the corner under the photo button? kept clear: the floor only
    return out


S["DressupRoom"] = sym([art(room())])

# --- the scene --------------------------------------------------------------------------------

S["Dressup"] = sym([
    inst("DressupRoom"),
    inst("DressupRailEnd", "switchDotA", x=256, y=RAIL_Y),
    inst("DressupRailEnd", "switchDotB", x=1024, y=RAIL_Y),
    inst("DressupShelfCat", "shelfCat"),
    inst("ArrowLeft", "arrowRight", x=300, y=STRIP_Y, s=0.85),
    inst("ArrowRight", "arrowLeft", x=970, y=STRIP_Y, s=0.85),
    inst("DressupBabyBody", x=BX),
    inst("DressupPantsLayer", "pants", x=BX, y=ORIGIN["pants"]),
    inst("DressupTShirts", "tshirts", x=BX, y=ORIGIN["tshirts"]),
    inst("DressupDresses", "dresses", x=BX, y=ORIGIN["dresses"]),
    inst("DressupShoesLayer", "shoes", x=BX, y=ORIGIN["shoes"]),
] + head_layers() + [
    inst("DressupAccessories", "accessories", x=BX, y=ORIGIN["accessories"]),
    inst("DressupHat", "hat", x=BX, y=ORIGIN["hat"]),
    # under the panels, so that balloons rising past an open panel never take its presses
    inst("Balloons", "endBalloons"),
    inst("DressupShirtsPanel", "mcPanelShirts", x=PANEL_X),
    inst("DressupPantsPanel", "mcPanelPants", x=PANEL_X),
    inst("DressupDressesPanel", "mcPanelDresses", x=PANEL_X),
    inst("DressupShoesPanel", "mcPanelShoes", x=PANEL_X),
    inst("DressupAccPanel", "mcPanelAcc", x=PANEL_X),
    inst("DressupHatsPanel", "mcPanelHats", x=PANEL_X),
    inst("HomeButton", "mcBackMeniu", x=72, y=72, s=0.9),
    inst("MusicButton", "music_button", x=190, y=72, s=0.9),
    inst("PhotoButton", "photoBut", x=110, y=706, s=0.95),
    inst("CameraFlash", "flash"),
    inst("EndPop", "endPop", x=640, y=400),
], "Dressup")

if __name__ == "__main__":
    write_symbols(repo_path("content", "symbols", "dressup.json"), S)
