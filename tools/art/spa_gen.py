#!/usr/bin/env python3
"""Writes content/symbols/spa.json: the Spa station, a bathroom with the baby in a bubble bath.

The eight steps (docs/STATIONS.md has the plan the scene code relies on):
  1 face-mask brush (painting "mask1", with a cucumber animation), 2 sponge on five mud spots,
  3 rubber duck (tapping), 4 cream tube (painting "mask4"), 5 plasters on four boo-boos,
  6 soap bar (painting "mask6", foam), 7 scrub mitt (painting, erasing layer "mask7"),
  8 bath bomb (tapping).
Everything in "body" is drawn in scene coordinates (the body sits at 0, 0).
"""

import math

from artlib import *
from baby_parts import *
from spa_tools import CLEAR, hit_zone_symbol, stop_at, tool_symbol

S = {}
P = PALETTE
HX, HY = 640, 300          # the baby's head centre
STRIP_Y = 722
PAGE = 1000

# Where the removable things sit (scene coordinates).
MUD = [(583, 205), (772, 262), (560, 410), (468, 462), (905, 392)]
BOOBOO = [(705, 196), (515, 328), (812, 462), (968, 428)]


def rot(points, deg, cx=0, cy=0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def rrect_rot(cx, cy, w, h, r, deg, fill=None, stroke=None, width=OUTLINE_W):
    pts = [(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2), (cx - w / 2, cy + h / 2)]
    return path(round_poly_d(rot(pts, deg, cx, cy), r), fill, stroke, width)


def bubble(cx, cy, r, tint="#e9f6ff", a=1.0):
    """A soap bubble: pale, outlined, with a highlight."""
    return [
        circle(cx, cy, r, radial(cx - r * 0.3, cy - r * 0.35, r * 1.3, alpha(WHITE, 0.95 * a), (0.7, alpha(tint, 0.9 * a)),
                                 (1, alpha("#c9b8f0", 0.9 * a))), alpha("#a58ccf", a), max(2, r * 0.08)),
        ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.18, alpha(WHITE, 0.9 * a)),
    ]


def foam(cx, cy, w, h, seed=0, tint="#eef8ff"):
    """A heap of foam: overlapping bubbles, bigger in the middle."""
    out = []
    n = max(4, int(w / 18))
    for i in range(n):
        t = (i + 0.5) / n
        x = cx - w / 2 + w * t
        bump = math.sin(math.pi * t)
        r = h * (0.35 + 0.45 * bump) * (0.85 + 0.3 * ((i * 7 + seed) % 5) / 4)
        y = cy + h * 0.25 - bump * h * 0.35 + ((i * 13 + seed) % 3 - 1) * 4
        out += bubble(x, y, r, tint)
    return out


def sparkle_star(cx, cy, r, color="#fff6b0"):
    return path(star_d(cx, cy, r, r * 0.3, 4, -90, r * 0.12), radial(cx, cy, r, WHITE, (0.5, color), (1, "#ffd84d")))


# --- the bathroom ----------------------------------------------------------------------------

def room():
    out = [rect(0, 0, 1280, 800, vgrad(0, 600, "#dff7f4", "#c5ecee"))]
    grout = alpha(WHITE, 0.75)
    for x in range(0, 1281, 80):
        out.append(rect(x - 2, 0, 4, 560, grout))
    for y in range(0, 561, 80):
        out.append(rect(0, y - 2, 1280, 4, grout))
    for i, x in enumerate(range(0, 1280, 80)):
        for y in (40, 360):
            if (x // 80 + y // 80) % 3 == 0:
                out.append(gloss(x + 26, y - 20, 14, 7, 0.45))
    # a band of pink tiles, the floor and the skirting
    out += [rect(0, 400, 1280, 40, vgrad(400, 440, "#ffd1e3", "#ffb4cf")),
            rect(0, 398, 1280, 4, grout), rect(0, 440, 1280, 4, grout)]
    for x in range(0, 1281, 40):
        out.append(rect(x - 1.5, 400, 3, 40, grout))
    out += [rect(0, 560, 1280, 240, vgrad(560, 800, "#ffe9dc", "#ffd6c2")),
            rect(0, 556, 1280, 10, "#f6c9b5")]
    for x in range(-40, 1300, 110):
        out.append(path("M%s 566 L%s 800" % (x, x - 60), None, alpha("#f0b9a4", 0.5), 3))
    # round window with sky and a cloud
    out += [circle(300, 190, 92, "#ffffff", "#e9c9d9", 10),
            circle(300, 190, 80, vgrad(110, 270, "#a9dcff", "#e6f6ff")),
            ellipse(280, 210, 46, 20, alpha(WHITE, 0.95)), ellipse(312, 196, 30, 20, alpha(WHITE, 0.95)),
            ellipse(330, 150, 20, 9, alpha(WHITE, 0.8)),
            rect(296, 110, 8, 160, alpha(WHITE, 0.9)), rect(220, 186, 160, 8, alpha(WHITE, 0.9))]
    # a shelf with bottles
    out += [rect(890, 200, 200, 14, "#ffffff", 7, "#e3b9cc", 3), soft_shadow(990, 216, 100, 8, 0.15)]
    for x, h, c, cap in ((920, 62, "#ffb0cf", "#ff7eb6"), (960, 84, "#b8e6ff", "#6cc4ff"),
                         (1004, 52, "#fff0a8", "#ffd84d"), (1046, 72, "#c7f2dc", "#5fd6a8")):
        out += [rect(x - 16, 200 - h, 32, h, c, 10), rect(x - 8, 200 - h - 14, 16, 16, cap, 4),
                gloss(x - 6, 200 - h + 18, 5, 12, 0.6)]
    # shower pipe and holder on the right wall
    out += [rect(1172, 0, 16, 210, vgrad(0, 210, "#d9e1ea", "#b9c5d3"), 8),
            crect(1180, 212, 56, 26, "#c6d0dc", 12), gloss(1172, 206, 16, 5, 0.7)]
    # towel rail on the left wall
    out += [rect(40, 256, 150, 14, "#d3dbe6", 7), circle(44, 263, 12, "#c3ccd8"), circle(186, 263, 12, "#c3ccd8")]
    # bath mat and the tub's shadow
    out += [soft_shadow(640, 676, 380, 34, 0.3)]
    return out


def tub_back():
    return [
        ellipse(640, 470, 350, 40, "#ffffff", OUTLINE, OUTLINE_W),
        ellipse(640, 474, 326, 28, vgrad(446, 502, "#bfe7ff", "#8fd0f5")),
    ]


def tub_front():
    body = "M292 470 C292 560 330 640 420 650 L860 650 C950 640 988 560 988 470 Z"
    out = [
        path("M372 640 C360 672 352 690 340 700 L400 700 C398 684 404 664 414 648 Z", "#ffd84d", OUTLINE, OUTLINE_W),
        path("M908 640 C920 672 928 690 940 700 L880 700 C882 684 876 664 866 648 Z", "#ffd84d", OUTLINE, OUTLINE_W),
        path(body, vgrad(470, 650, "#ffffff", "#f3e9f7"), OUTLINE, OUTLINE_W),
        path("M300 530 C312 560 318 566 330 580 L950 580 C962 566 968 560 980 530 Z", alpha("#ff9dc4", 0.55)),
        path("M326 586 L954 586", None, alpha(WHITE, 0.7), 5),
        path("M330 500 C338 560 370 610 430 628", None, alpha(WHITE, 0.9), 12),
        rect(284, 458, 712, 26, vgrad(458, 484, "#ffffff", "#f1e4f4"), 13, OUTLINE, OUTLINE_W),
        rect(300, 462, 200, 7, alpha(WHITE, 0.9), 3.5),
    ]
    return out


def bubbles_front():
    out = []
    out += foam(420, 446, 230, 60, 1)
    out += foam(640, 452, 200, 50, 3)
    out += foam(850, 444, 240, 62, 5)
    return out


def torso():
    sk = limb_skin(470, 400, 810, 520)
    return [path("M470 520 C470 440 540 410 640 410 C740 410 810 440 810 520 Z", sk, OUTLINE, OUTLINE_W)]


S["SpaRoom"] = sym([art(room())])
S["SpaTubBack"] = sym([art(tub_back() + torso())])
S["SpaTubFront"] = sym([art(tub_front())])
S["SpaBubblesFront"] = sym([art(bubbles_front())])
S["SpaHands"] = sym([art(hand(470, 456, 1.0, -1, True) + hand(810, 456, 1.0, 1, True))])
S["SpaFeet"] = sym([art(foot(905, 392, 0.85) + foot(968, 412, 0.8))])

# Bubbles that float up from the tub now and then: decoration.
floaters = []
for i, (x, r, d) in enumerate(((360, 12, 1), (930, 16, 70), (520, 9, 140), (1010, 11, 200), (760, 8, 260))):
    floaters.append(art(bubble(0, 0, r), frames=[d, d + 150], keys=[key(d, "out", x=x, y=470, s=0.4, a=0),
                                                                    key(d + 20, "inout", x=x - 10, y=420, s=1, a=1),
                                                                    key(d + 150, x=x + 30, y=190, a=0)]))
S["SpaFloatBubbles"] = sym(floaters, frames=420)

# --- dirt and its zones ----------------------------------------------------------------------

def mud_spot(cx, cy, r, seed):
    return [
        path(blob_d(cx, cy, r * 1.15, r, seed, 0.16, 5), radial(cx - r * 0.3, cy - r * 0.3, r * 1.4, "#b07a4f", (0.6, "#8a5533"),
                                                                    (1, "#6b3e22"))),
        circle(cx + r * 0.9, cy + r * 0.6, r * 0.22, "#8a5533"),
        circle(cx - r * 1.05, cy + r * 0.2, r * 0.16, "#8a5533"),
        ellipse(cx - r * 0.3, cy - r * 0.35, r * 0.35, r * 0.2, alpha("#e6b98f", 0.7)),
        circle(cx + r * 0.25, cy + r * 0.1, r * 0.14, alpha("#5a301a", 0.6)),
    ]


def booboo(cx, cy, deg):
    out = []
    for i, off in enumerate((-9, 0, 9)):
        pts = rot([(cx - 20, cy + off), (cx + 20, cy + off + 2)], deg, cx, cy)
        out.append(path("M%s %s L%s %s" % (num(pts[0][0]), num(pts[0][1]), num(pts[1][0]), num(pts[1][1])),
                        None, "#e0443f", 5))
    out.insert(0, ellipse(cx, cy, 30, 24, radial(cx, cy, 30, alpha("#ff6f6a", 0.45), (1, alpha("#ff6f6a", 0)))))
    return out


S["SpaMud"] = sym([art([mud_spot(x, y, 24 if i < 3 else 21, i) for i, (x, y) in enumerate(MUD)])])
S["SpaBooBoos"] = sym([art([booboo(x, y, d) for (x, y), d in zip(BOOBOO, (-20, 15, -10, 25))])])

S["HitZone44"] = hit_zone_symbol(44, 44)
S["HitZoneShower"] = hit_zone_symbol(100, 60)
S["HitZoneWide"] = hit_zone_symbol(70, 50)

HOLD = 30  # a touched zone's animation stops on this frame and keeps its end look


def zone_foam():
    """Zone of the sponge step: frame 1 an invisible touch area over a mud spot; touched, a heap of
    foam swells over the spot, twinkles, and stays until the step is done (the scene then takes the
    mud away and puts the zone back on frame 1)."""
    heap = foam(0, 4, 84, 56, 2) + [gloss(-12, -12, 10, 6, 0.8)]
    return sym([
        art([circle(0, 0, 30, CLEAR)]),
        art([heap], frames=[2, HOLD], keys=[key(2, "out", s=0.2, a=0.6), key(10, "inout", s=1.12, a=1),
                                            key(16, s=1)]),
        art([sparkle_star(0, 0, 16)], frames=[6, HOLD - 1], keys=[key(6, "out", x=10, y=-10, s=0.2, a=1),
                                                                  key(18, "in", x=30, y=-34, s=1.1, r=40),
                                                                  key(HOLD - 1, x=40, y=-44, s=0.2, r=90, a=0)]),
        art([sparkle_star(0, 0, 12, "#ffd6e8")], frames=[8, HOLD - 1], keys=[key(8, "out", x=-8, y=-6, s=0.2),
                                                                             key(20, "in", x=-34, y=-26, s=1, r=-40),
                                                                             key(HOLD - 1, x=-40, y=-34, s=0.2, a=0)]),
    ], "FaceObject", frames=HOLD) | {"stopAt": [1, HOLD]}


def plaster(cx, cy, deg, s=1.0):
    w, h = 92 * s, 36 * s
    out = [rrect_rot(cx, cy, w, h, h / 2, deg, vgrad(cy - h, cy + h, "#ffe2c6", "#f7c79c"), OUTLINE, 3.5),
           rrect_rot(cx, cy, w * 0.36, h * 0.7, 6 * s, deg, "#ffb3cf", alpha(OUTLINE, 0.6), 2)]
    hx, hy = cx, cy
    out.append(path(heart_d(hx, hy + 1 * s, 7 * s), "#ff5f9e"))
    for dx in (-0.36, -0.28, 0.28, 0.36):
        for dy in (-0.2, 0.2):
            p = rot([(cx + dx * w, cy + dy * h)], deg, cx, cy)[0]
            out.append(circle(p[0], p[1], 2 * s, alpha("#d9a47c", 0.8)))
    return out


def zone_plaster(deg):
    return sym([
        art([circle(0, 0, 30, CLEAR)]),
        art([plaster(0, 0, deg)], frames=[2, HOLD], keys=[key(2, "out", s=1.8, a=0), key(9, "inout", s=0.92, a=1),
                                                         key(13, s=1)]),
        art([path(heart_d(0, 0, 12), "#ff7eb6", OUTLINE, 3)], frames=[8, HOLD - 1],
            keys=[key(8, "out", x=0, y=-10, s=0.2, a=1), key(20, "in", x=16, y=-50, s=1, r=15),
                  key(HOLD - 1, x=22, y=-70, s=0.8, a=0)]),
    ], "FaceObject", frames=HOLD) | {"stopAt": [1, HOLD]}


S["SpaFoamZone"] = zone_foam()
for i, d in enumerate((-20, 15, -10, 25)):
    S["SpaPlasterZone%d" % (i + 1)] = zone_plaster(d)

# --- paint layers ----------------------------------------------------------------------------

def mask_layer(name, x0, y0, w, h, shapes, cls="MaskColor"):
    """A paint layer: its artwork in a child "pShape" whose origin is its top-left corner (x0, y0)."""
    S[name + "Art"] = sym([art([rect(0, 0, w, h, CLEAR)] + shapes)], cache=True)
    S[name] = sym([inst(name + "Art", "pShape", x=x0, y=y0)], cls)


def shift(shapes_fn, x0, y0):
    return shapes_fn(-x0, -y0)


def green_mask(ox, oy):
    cx, cy = HX + ox, HY + 8 + oy
    out = [path(blob_d(cx, cy, 136, 124, 0.4, 0.035, 9), radial(cx - 40, cy - 50, 190, "#c8f0a8", (0.6, "#8fd46e"), (1, "#6bb850")),
                alpha("#4f9a3c", 0.8), 3)]
    for i, (dx, dy, r) in enumerate(((-70, -70, 7), (40, -90, 5), (90, -40, 6), (-100, 10, 5), (100, 60, 7), (-60, 90, 6),
                                     (20, 104, 5), (-20, -100, 4), (70, -70, 4), (-110, -30, 4))):
        out.append(circle(cx + dx, cy + dy, r, alpha("#5fae48", 0.55)))
    out.append(gloss(cx - 60, cy - 70, 40, 18, 0.45))
    return out


def cream(ox, oy):
    out = []
    for (x, y, r) in ((640, 196, 34), (548, 352, 30), (732, 352, 30), (640, 336, 18), (700, 240, 20)):
        x += ox
        y += oy
        out += [
            path(blob_d(x, y, r * 1.2, r, 0.3, 0.08, 6), radial(x - r * 0.3, y - r * 0.4, r * 1.6, WHITE, (0.7, "#fff3f7"), (1, "#ffd6e8")),
                 alpha("#e8a7c2", 0.9), 3),
            path("M%s %s Q%s %s %s %s Q%s %s %s %s" % (num(x - r * 0.8), num(y + r * 0.2), num(x - r * 0.2), num(y - r * 0.9),
                                                       num(x + r * 0.5), num(y - r * 0.2), num(x + r * 0.9), num(y + r * 0.3),
                                                       num(x + r * 0.2), num(y + r * 0.4)),
                 None, alpha("#f4b8cf", 0.9), 3.5),
            ellipse(x - r * 0.4, y - r * 0.35, r * 0.3, r * 0.16, alpha(WHITE, 0.95)),
        ]
    return out


def soap_foam(ox, oy):
    out = []
    out += foam(HX + ox, 150 + oy, 190, 70, 4)
    out += foam(HX - 110 + ox, 190 + oy, 90, 50, 6)
    out += foam(HX + 120 + ox, 196 + oy, 90, 50, 8)
    out += foam(505 + ox, 452 + oy, 120, 54, 1)
    out += foam(790 + ox, 452 + oy, 120, 54, 2)
    out += foam(940 + ox, 360 + oy, 110, 50, 3)
    return out


def scrub(ox, oy):
    out = []
    rng = [(0.1, 0.3), (0.7, 0.2), (0.4, 0.8), (0.9, 0.6), (0.2, 0.6), (0.55, 0.45), (0.8, 0.9), (0.3, 0.1)]
    for (x, y, rx, ry) in ((640, 212, 70, 34), (546, 350, 44, 30), (734, 350, 44, 30), (640, 330, 22, 20)):
        x += ox
        y += oy
        out.append(path(blob_d(x, y, rx, ry, 1.0, 0.1, 7), alpha("#ff9ec4", 0.85), alpha("#e77aa6", 0.8), 2.5))
        for u, v in rng:
            out.append(circle(x - rx * 0.8 + 1.6 * rx * u, y - ry * 0.7 + 1.4 * ry * v, 3, alpha(WHITE, 0.9)))
            out.append(circle(x - rx * 0.7 + 1.4 * rx * v, y - ry * 0.6 + 1.2 * ry * u, 2.5, alpha("#e0447f", 0.7)))
        out.append(ellipse(x - rx * 0.35, y - ry * 0.4, rx * 0.3, ry * 0.2, alpha(WHITE, 0.6)))
    return out


mask_layer("SpaMask1", 494, 172, 292, 268, green_mask(-494, -172))
mask_layer("SpaMask4", 500, 150, 280, 250, cream(-500, -150))
mask_layer("SpaMask6", 400, 96, 610, 410, soap_foam(-400, -96))
mask_layer("SpaMask7", 490, 170, 300, 220, scrub(-490, -170), "MaskRemove")

# --- water and treatment area ----------------------------------------------------------------

def water_look():
    out = [
        ellipse(HX, HY, 146, 136, alpha("#bfe6ff", 0.22)),
        path("M%s %s Q%s %s %s %s" % (HX - 110, HY - 40, HX - 96, HY - 106, HX - 36, HY - 124), None, alpha(WHITE, 0.8), 9),
        path("M%s %s Q%s %s %s %s" % (HX + 80, HY - 110, HX + 118, HY - 80, HX + 128, HY - 40), None, alpha(WHITE, 0.6), 6),
    ]
    for (x, y, s) in ((560, 190, 1.0), (700, 170, 1.2), (770, 230, 0.9), (520, 260, 1.0), (640, 150, 0.9), (600, 245, 0.7),
                      (740, 300, 0.8), (500, 420, 1.1), (800, 420, 1.0), (470, 450, 0.8), (930, 360, 1.0), (690, 430, 0.8),
                      (580, 440, 0.9)):
        out += water_drop(x, y, s)
    return out


S["SpaWater"] = sym([art(water_look())])
S["SpaMaskZone"] = sym([art([crect(0, 0, 330, 300, CLEAR)])])

# --- body animations -------------------------------------------------------------------------

def cucumber(cx, cy, r):
    return [circle(cx, cy, r, "#5fb84a", OUTLINE, OUTLINE_W), circle(cx, cy, r * 0.8, "#dff5b8"),
            circle(cx, cy, r * 0.55, "#c5eb92")] + \
        [circle(cx + r * 0.35 * math.cos(a), cy + r * 0.35 * math.sin(a), r * 0.07, "#f4ffd8")
         for a in [i * math.pi / 3 for i in range(6)]] + [gloss(cx - r * 0.3, cy - r * 0.4, r * 0.3, r * 0.15, 0.7)]


S["SpaCucumber"] = sym([art(cucumber(0, 0, 44))])
S["SpaHeart"] = sym([art([path(heart_d(0, 0, 14), radial(-4, -6, 20, "#ffd0e4", (1, "#ff5f9e")), OUTLINE, 3)])])
S["SpaStar"] = sym([art([sparkle_star(0, 0, 20)])])
S["SpaMaskFull"] = sym([art(green_mask(0, 0))])


def twinkles(points, start, span=24):
    out = []
    for i, (x, y) in enumerate(points):
        f0 = start + i * 4
        out.append(inst("SpaStar", frames=[f0, f0 + span], keys=[key(f0, "out", x=x, y=y, s=0.1, r=0),
                                                                  key(f0 + span // 2, "in", s=1.2, r=45),
                                                                  key(f0 + span, s=0.1, r=90, a=0)]))
    return out


def hearts(points, start, rise=90, span=50):
    out = []
    for i, (x, y) in enumerate(points):
        f0 = start + i * 10
        out.append(inst("SpaHeart", frames=[f0, f0 + span], keys=[key(f0, "out", x=x, y=y, s=0.3, a=1),
                                                                   key(f0 + span // 2, "inout", x=x + 16, y=y - rise / 2, s=1.1),
                                                                   key(f0 + span, x=x - 6, y=y - rise, s=0.9, a=0)]))
    return out


# anim_1: the green mask (the painted layer is cleared as this starts) with the baby's eyes shut
# on it; cucumbers drop onto the eyes, the baby rests, then mask and slices fade away and the skin
# shines.
eyes_at = [(HX - EYE_X, HY + EYE_Y), (HX + EYE_X, HY + EYE_Y)]
S["SpaAnimMask"] = sym([
    inst("SpaMaskFull", keys=[key(1, x=0, y=0, a=1), key(70, "in", a=1), key(88, a=0), key(100, a=0)]),
    inst("BabyNose", keys=[key(1, x=HX, y=HY), key(70, "in", a=1), key(88, a=0)]),
    inst("BabyMouth", keys=[key(1, x=HX, y=HY), key(70, "in", a=1), key(88, a=0)]),
    inst("BabyShutEyes", keys=[key(1, x=HX, y=HY), key(70, "in", a=1), key(88, a=0)]),
    inst("SpaCucumber", keys=[key(1, "out", x=eyes_at[0][0] - 20, y=eyes_at[0][1] - 90, s=1.4, a=0, r=-30),
                              key(14, "none", x=eyes_at[0][0], y=eyes_at[0][1], s=1, a=1, r=0),
                              key(70, "in"), key(88, y=eyes_at[0][1] + 30, a=0), key(100)]),
    inst("SpaCucumber", keys=[key(5, "out", x=eyes_at[1][0] + 20, y=eyes_at[1][1] - 90, s=1.4, a=0, r=30),
                              key(18, "none", x=eyes_at[1][0], y=eyes_at[1][1], s=1, a=1, r=0),
                              key(70, "in"), key(88, y=eyes_at[1][1] + 30, a=0), key(100)], frames=[5, 100]),
] + hearts([(HX + 120, HY - 130), (HX + 150, HY - 100), (HX + 100, HY - 160)], 24)
  + twinkles([(HX - 90, HY - 60), (HX + 90, HY - 40), (HX, HY - 110), (HX - 60, HY + 70), (HX + 70, HY + 80)], 72),
    frames=112)


def duck_art(s=1.0):
    sk = radial(-20 * s, -30 * s, 90 * s, "#fff6b0", (0.6, "#ffd84d"), (1, "#f2b51f"))
    return [
        path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(num(v * s) for v in (
            -56, 0, -60, 40, 40, 50, 56, 14, 64, -6, 50, -20, 34, -12, 20, 6, -30, 8, -56, 0)), sk, OUTLINE, OUTLINE_W),
        circle(26 * s, -34 * s, 30 * s, sk, OUTLINE, OUTLINE_W),
        path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(num(v * s) for v in (50, -36, 80, -34, 78, -24, 66, -14, 50, -24)),
             "#ff9d4d", OUTLINE, 3.5),
        circle(32 * s, -42 * s, 6 * s, "#2e1638"), circle(34 * s, -44 * s, 2 * s, WHITE),
        path("M%s %s Q%s %s %s %s" % tuple(num(v * s) for v in (-26, 6, -2, 24, 18, 4)), None, "#f2b51f", 5 * s),
        gloss(12 * s, -50 * s, 10 * s, 6 * s, 0.8), gloss(-24 * s, -4 * s, 14 * s, 6 * s, 0.6),
    ]


S["SpaDuck"] = sym([art(duck_art())])

# anim_3: the duck sails in over the bubbles, hops and squeaks, the baby laughs.
S["SpaAnimDuck"] = sym([
    inst("BabyGiggle", keys=[key(1, "none", x=HX, y=HY, a=0), key(40, "out", a=0), key(48, a=1), key(130, "in", a=1),
                             key(140, a=0), key(160, a=0)]),
    inst("SpaDuck", keys=[key(1, "inout", x=330, y=430, r=-6, a=0), key(8, "inout", a=1),
                          key(20, "inout", x=380, y=424, r=6), key(34, "inout", x=440, y=432, r=-6),
                          key(48, "out", x=520, y=420, r=4), key(58, "in", x=560, y=372, r=-10),
                          key(68, "out", x=600, y=420, r=0), key(78, "in", x=650, y=380, r=10),
                          key(88, "inout", x=690, y=430, r=-4), key(104, "inout", x=760, y=424, r=6),
                          key(120, "inout", x=840, y=432, r=-6), key(140, "inout", x=920, y=424, r=6, a=1),
                          key(156, x=980, y=430, a=0), key(160)]),
] + hearts([(560, 300), (640, 320), (700, 290), (600, 260)], 56, 120, 56)
  + twinkles([(520, 380), (720, 380), (640, 250)], 62),
    frames=160)


def bomb_art(r=48):
    out = [circle(0, 0, r, radial(-r * 0.4, -r * 0.4, r * 1.5, "#ffe6f4", (0.5, "#ffa3d0"), (1, "#c88bff")), OUTLINE, OUTLINE_W),
           path("M%s 0 Q%s %s %s 0" % (-r, -r * 0.3, r * 0.25, r), None, alpha(WHITE, 0.5), 6)]
    for i, (x, y, c) in enumerate(((-20, -20, "#6cc4ff"), (14, -28, "#ffd84d"), (24, 6, "#5fd6a8"), (-8, 18, "#ff6f6a"),
                                   (-28, 4, "#ffd84d"), (6, 30, "#6cc4ff"), (30, -12, "#ff6f6a"))):
        out.append(rrect_rot(x * r / 48, y * r / 48, 12, 5, 2.5, i * 50, c))
    out += [path(star_d(4, -4, 13, 6), "#fff6b0", OUTLINE, 2.5), gloss(-18, -24, 14, 8, 0.8)]
    return out


S["SpaBomb"] = sym([art(bomb_art())])
S["SpaFizzPink"] = sym([art(bubble(0, 0, 16, "#ffd0e8"))])
S["SpaFizzBlue"] = sym([art(bubble(0, 0, 13, "#cdeeff"))])
S["SpaFizzGold"] = sym([art(bubble(0, 0, 11, "#fff0b0"))])

fizz = []
for i in range(14):
    x = 420 + (i * 157) % 460
    f0 = 30 + (i * 37) % 70
    sym_name = ("SpaFizzPink", "SpaFizzBlue", "SpaFizzGold")[i % 3]
    fizz.append(inst(sym_name, frames=[f0, f0 + 60], keys=[key(f0, "out", x=x, y=470, s=0.3, a=1),
                                                            key(f0 + 30, "inout", x=x + 20, y=380, s=1.1),
                                                            key(f0 + 60, x=x - 10, y=260, s=1, a=0)]))

# anim_8: the bath bomb drops into the tub, splashes and fizzes up in colours; the baby laughs.
S["SpaAnimBomb"] = sym([
    inst("BabyGiggle", keys=[key(1, "none", x=HX, y=HY, a=0), key(30, "out", a=0), key(38, a=1), key(140, "in", a=1),
                             key(150, a=0), key(160, a=0)]),
    inst("SpaBomb", frames=[1, 30], keys=[key(1, "in", x=980, y=-60, r=0), key(26, x=780, y=470, r=300, s=1),
                                          key(30, s=0.3, a=0)]),
    art([foam(0, 0, 220, 40, 7, "#ffe0f0")], frames=[26, 150],
        keys=[key(26, "out", x=780, y=462, s=0.2, a=1), key(40, "inout", s=1.1), key(130, "in", s=1), key(150, a=0)]),
] + fizz + hearts([(600, 280), (690, 260)], 60, 100) + twinkles([(780, 420), (700, 400), (860, 400)], 28),
    frames=160)

# --- tools -----------------------------------------------------------------------------------

def brush(color, light, deep, blob=True):
    out = [
        rect(-11, -14, 22, 74, vgrad(-14, 60, "#ffb3cf", "#e84f93"), 11, OUTLINE, OUTLINE_W),
        gloss(-4, 20, 4, 20, 0.6),
        rect(-15, -34, 30, 24, vgrad(-34, -10, "#f4f6fa", "#b9c5d3"), 6, OUTLINE, OUTLINE_W),
        path("M-17 -34 C-24 -60 -12 -82 0 -86 C12 -82 24 -60 17 -34 Z", vgrad(-86, -34, "#fff3e0", "#e9c99b"), OUTLINE, OUTLINE_W),
    ]
    if blob:
        out += [path("M-18 -58 C-18 -80 -8 -90 0 -92 C10 -90 20 -80 18 -58 C8 -50 -8 -50 -18 -58 Z",
                     radial(-6, -80, 40, light, (0.6, color), (1, deep)), OUTLINE, 3.5),
                gloss(-6, -78, 5, 8, 0.7)]
    return out


def mask_brush(held=False):
    out = brush("#8fd46e", "#d2f7c0", "#5fae48")
    if held:
        out += [path("M-8 -92 C-10 -102 -4 -108 0 -112 C4 -108 10 -102 8 -92 Z", "#8fd46e", OUTLINE, 3)]
    return out


def sponge(stage=0):
    out = [rect(-56, -52, 112, 84, vgrad(-52, 32, "#fff3a0", "#ffcf3f"), 24, OUTLINE, OUTLINE_W),
           rect(-52, -8, 104, 36, alpha("#ffb81f", 0.5), 18)]
    for (x, y, rx, ry) in ((-30, -28, 8, 6), (6, -34, 6, 5), (30, -20, 9, 7), (-12, -6, 7, 5), (22, 8, 6, 5),
                           (-36, 6, 5, 4), (0, 14, 5, 4)):
        out.append(ellipse(x, y, rx, ry, "#f0b020"))
    out.append(gloss(-26, -40, 20, 7, 0.7))
    if stage:
        out += foam(0, -56, 60 + 10 * stage, 20 + 4 * stage, stage)
        for i in range(min(stage, 5)):
            out.append(circle(-34 + i * 16, 18 - (i % 2) * 10, 4, alpha("#8a5533", 0.75)))
    return out


def cream_tube(held=False):
    out = [
        path("M-34 56 L34 56 L30 -16 C30 -30 18 -38 0 -38 C-18 -38 -30 -30 -30 -16 Z",
             linear(-34, 0, 34, 0, "#ffffff", (0.7, "#f7f0fb"), (1, "#e3d5ec")), OUTLINE, OUTLINE_W),
        rect(-38, 48, 76, 16, "#ff9dc4", 6, OUTLINE, 3.5),
        rect(-26, 4, 52, 28, "#ffd6e8", 10), path(heart_d(0, 18, 9), "#ff5f9e"),
        rect(-11, -54, 22, 18, "#ff7eb6", 5, OUTLINE, 3.5),
        gloss(-16, -10, 6, 18, 0.7),
    ]
    blob = 1.4 if held else 1.0
    out += [path(blob_d(0, -62 - 6 * blob, 16 * blob, 12 * blob, 0.5, 0.08, 4), radial(-4, -70, 22, WHITE, (1, "#ffe4ef")),
                 alpha("#e8a7c2", 0.9), 3),
            path("M-6 %s Q0 %s 6 %s" % (num(-66 - 8 * blob), num(-80 - 8 * blob), num(-70 - 6 * blob)), None, alpha("#f4b8cf", 0.9), 3)]
    return out


def plasters(n):
    out = []
    angles = [-40, -20, 0, 20][:max(1, n)]
    for i, a in enumerate(angles):
        pts = rot([(0, -30)], a, 0, 20)[0]
        out += plaster(pts[0], pts[1], a - 90 + 90, 1.15)
    return out


def soap_bar(held=False):
    out = [rect(-54, -34, 108, 70, vgrad(-34, 36, "#ffd0e4", "#ff8fc0"), 28, OUTLINE, OUTLINE_W),
           rect(-44, -26, 88, 40, alpha(WHITE, 0.35), 20),
           path(heart_d(0, -4, 14), alpha("#ff5f9e", 0.6)),
           gloss(-26, -22, 18, 6, 0.7)]
    out += foam(0, -40, 70 if held else 50, 26 if held else 18, 4)
    return out


def scrub_mitt(held=False):
    out = [
        path("M-38 60 L-40 -10 C-42 -50 -20 -72 6 -72 C32 -72 46 -50 44 -18 L42 60 Z",
             vgrad(-72, 60, "#d2f7e8", "#5fd6a8"), OUTLINE, OUTLINE_W),
        path("M-40 6 C-62 -2 -70 -26 -58 -40 C-48 -50 -38 -40 -40 -24 Z", "#9fe8c8", OUTLINE, OUTLINE_W),
        rect(-44, 44, 90, 22, "#ff9dc4", 10, OUTLINE, 3.5),
        gloss(-18, -50, 12, 8, 0.6),
    ]
    k = 1.3 if held else 1.0
    out += [path(blob_d(4, -58, 30 * k, 16 * k, 0.7, 0.12, 6), alpha("#ff9ec4", 0.95), alpha("#e77aa6", 0.9), 2.5)]
    for (x, y) in ((-10, -62), (6, -54), (18, -64), (-2, -70), (24, -54), (-18, -54)):
        out.append(circle(x, y, 2.6, WHITE))
    return out


# The hose hangs from the end of the handle in a loop under the head and leaves the picture on the
# right. Hanging through the middle of the shower, it makes the whole shower at rest something a
# finger can take, down to the hit zone under the head. In the hand only a short end trails.
HOSE_REST = [(84, -66), (60, -40), (50, -10), (52, 30), (54, 80), (54, 122), (86, 122), (112, 122), (130, 108), (144, 86)]
HOSE_HELD = [(84, -66), (110, -44), (122, -16), (116, 16)]


def cubic_points(pts, steps=12):
    """Points along the chain of cubics p0 c1 c2 p1 c1 c2 p2 ..., `steps` to each."""
    out = []
    for i in range(0, len(pts) - 1, 3):
        p0, p1, p2, p3 = pts[i:i + 4]
        for k in range(steps + (1 if i + 4 == len(pts) else 0)):
            t = k / steps
            u = 1 - t
            out.append(tuple(u ** 3 * p0[j] + 3 * u * u * t * p1[j] + 3 * u * t * t * p2[j] + t ** 3 * p3[j] for j in (0, 1)))
    return out


def hose(pts):
    d = "M%s %s" % (num(pts[0][0]), num(pts[0][1])) + "".join(
        " C%s %s %s %s %s %s" % tuple(num(v) for q in pts[i:i + 3] for v in q) for i in range(1, len(pts), 3))
    out = [path(d, None, OUTLINE, 26), path(d, None, "#c6d0dc", 18)]
    # rings across the hose, so that it reads as a ribbed shower hose and not as a rope
    line = cubic_points(pts, 8)
    for (x0, y0), (x1, y1) in zip(line[1:-1], line[2:]):
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1
        nx, ny = -dy / n * 7, dx / n * 7
        out.append(path("M%s %s L%s %s" % (num(x0 + nx), num(y0 + ny), num(x0 - nx), num(y0 - ny)), None, alpha("#8e9bb0", 0.8), 2.5))
    out.append(path(d, None, alpha(WHITE, 0.6), 4))
    return out


def shower_head(on=False):
    out = hose(HOSE_HELD if on else HOSE_REST) + [
        path("M14 -10 C40 -40 64 -40 80 -70", None, OUTLINE, 24), path("M14 -10 C40 -40 64 -40 80 -70", None, "#c6d0dc", 15),
        path("M18 -16 C40 -40 62 -42 76 -66", None, alpha(WHITE, 0.7), 4),
        path("M-48 8 C-48 -26 -24 -40 0 -40 C24 -40 48 -26 48 8 Z", vgrad(-40, 8, "#f4f6fa", "#b9c5d3"), OUTLINE, OUTLINE_W),
        rect(-52, 2, 104, 16, "#6cc4ff", 8, OUTLINE, 3.5),
        gloss(-18, -26, 16, 6, 0.7),
    ]
    for x in (-32, -16, 0, 16, 32):
        out.append(circle(x, 10, 3, "#dcf1ff"))
    if on:
        for i, x in enumerate((-36, -20, -4, 12, 28, 40)):
            out.append(path("M%s 22 L%s 150" % (x, x + (i - 2.5) * 6), None, alpha("#7cc6f2", 0.75), 6))
            out.append(path("M%s 22 L%s 150" % (x, x + (i - 2.5) * 6), None, alpha(WHITE, 0.7), 2))
        for (x, y) in ((-30, 80), (10, 110), (30, 60), (-10, 140), (44, 130)):
            out += water_drop(x, y, 0.6)
    return out


def towel(held=False):
    if not held:
        out = [
            path("M-64 -60 L64 -60 L60 70 C30 80 -30 80 -60 70 Z", vgrad(-60, 80, "#ffd6e8", "#ff9dc4"), OUTLINE, OUTLINE_W),
            rect(-62, 30, 124, 14, "#ffffff"), rect(-62, 50, 124, 8, "#b8e6ff"),
            path("M-64 -60 C-50 -40 50 -40 64 -60", None, alpha(OUTLINE, 0.4), 4),
            gloss(-30, -36, 20, 8, 0.6),
        ]
        return out
    out = [
        path(blob_d(0, 0, 86, 70, 0.2, 0.06, 8), vgrad(-70, 70, "#ffe4ef", "#ff9dc4"), OUTLINE, OUTLINE_W),
        path("M-70 24 C-30 40 30 40 70 24", None, "#ffffff", 12),
        path("M-66 42 C-30 56 30 56 66 42", None, "#b8e6ff", 7),
        path("M-40 -30 C-20 -44 20 -44 40 -30", None, alpha(WHITE, 0.7), 8),
    ]
    return out


def duck_tool():
    return duck_art(1.0)


tool_symbol(S, "SpaToolMaskBrush", mask_brush(), mask_brush(True), tip=(0, -78), scale=1.3)
tool_symbol(S, "SpaToolSponge", sponge(0), sponge(0), [sponge(i) for i in range(1, 6)], tip=(0, -20), hit="HitZoneWide")
tool_symbol(S, "SpaToolDuck", duck_tool())
tool_symbol(S, "SpaToolCream", cream_tube(), cream_tube(True), tip=(0, -68), scale=1.15)
tool_symbol(S, "SpaToolPlasters", plasters(1), plasters(4), [plasters(n) for n in (3, 2, 1, 1)], tip=(0, -30),
            hit="HitZoneWide")
tool_symbol(S, "SpaToolSoap", soap_bar(), soap_bar(True), tip=(0, -40), hit="HitZoneWide")
tool_symbol(S, "SpaToolScrub", scrub_mitt(), scrub_mitt(True), tip=(4, -58), hit="HitZoneWide")
tool_symbol(S, "SpaToolBomb", bomb_art())

# Shower and towel sway a little at rest, so that they read as things to take.
S["SpaShowerIdle"] = sym([art([shower_head(False)], keys=[key(1, "inout", r=0), key(50, "inout", r=-5), key(100, r=0)])],
                         frames=100)
S["SpaTowelIdle"] = sym([art([towel(False)], keys=[key(1, "inout", y=0, r=0), key(60, "inout", r=3, y=2), key(120, r=0, y=0)])],
                        frames=120)
S["SpaShower"] = sym([
    inst("SpaShowerIdle", frames=1), art([shower_head(True)], frames=2),
    inst("HitZoneShower", "hitZone", x=0, y=100),
], frames=2)
S["SpaTowel"] = sym([
    inst("SpaTowelIdle", frames=1), art([towel(True)], frames=2),
    inst("HitZoneWide", "hitZone", x=0, y=0),
], frames=2)

# The strip: three pages of 1000 units, tools centred between x 440 and 840 on each page.
TOOLS = [("mask_1", "SpaToolMaskBrush", 0, 440), ("over_2", "SpaToolSponge", 0, 640), ("anim_3", "SpaToolDuck", 0, 840),
         ("mask_4", "SpaToolCream", 1, 440), ("over_5", "SpaToolPlasters", 1, 640), ("mask_6", "SpaToolSoap", 1, 840),
         ("maskr_7", "SpaToolScrub", 2, 540), ("anim_8", "SpaToolBomb", 2, 740)]
S["SpaButtons"] = sym([inst(sym_name, name, x=page * PAGE + x, y=STRIP_Y) for name, sym_name, page, x in TOOLS])

S["SpaShelf"] = sym([art([
    soft_shadow(640, 782, 330, 14, 0.25),
    rect(352, 664, 576, 116, vgrad(664, 780, "#ffffff", "#ffe3ef"), 40, OUTLINE, OUTLINE_W),
    rect(372, 672, 536, 22, alpha(WHITE, 0.8), 11),
])])

# --- hints -----------------------------------------------------------------------------------

SHOWER_AT = (1160, 272)
TOWEL_AT = (115, 330)
hint_layers = [
    # pointing sideways at the shower and the towel, so that the hand covers neither
    inst("HandHint", x=SHOWER_AT[0] - 58, y=SHOWER_AT[1] - 6, r=-90, frames=1),
    inst("HandHint", x=TOWEL_AT[0] + 72, y=TOWEL_AT[1] + 6, r=90, frames=2),
]
for k, (x, y) in enumerate(MUD):
    hint_layers.append(inst("HandHint", "hint_2_%d" % (k + 1), x=x, y=y - 20, frames=3))
for k, (x, y) in enumerate(BOOBOO):
    hint_layers.append(inst("HandHint", "hint_5_%d" % (k + 1), x=x, y=y - 20, frames=6))
S["SpaHints"] = sym(hint_layers, frames=9)

# --- the body and the scene ------------------------------------------------------------------

body = [
    inst("SpaTubBack"),
    inst("SpaTubFront"),
    inst("SpaBubblesFront"),
    inst("SpaFeet"),
    inst("SpaHands"),
    inst("BabyHeadSkin", x=HX, y=HY),
    inst("BabyCurl", x=HX, y=HY),
    inst("SpaMud", "remove_2"),
    inst("SpaBooBoos", "remove_5"),
]
body += [inst("SpaFoamZone", "over_2_%d" % (k + 1), x=x, y=y) for k, (x, y) in enumerate(MUD)]
body += [inst("SpaPlasterZone%d" % (k + 1), "over_5_%d" % (k + 1), x=x, y=y) for k, (x, y) in enumerate(BOOBOO)]
body += [
    inst("BabyBlush", x=HX, y=HY),
    inst("SpaMask1", "mask1"),
    inst("SpaMask4", "mask4"),
    inst("SpaMask7", "mask7"),
    inst("BabyNose", x=HX, y=HY),
    inst("BabyEyes", "eyes", x=HX, y=HY),
    inst("BabyMouth", "mouth", x=HX, y=HY),
    inst("SpaMask6", "mask6"),
    inst("SpaWater", "water"),
    inst("SpaAnimMask", "anim_1"),
    inst("SpaAnimDuck", "anim_3"),
    inst("SpaAnimBomb", "anim_8"),
    inst("SpaMaskZone", "maskZone", x=HX, y=HY + 5),
]
S["SpaBody"] = sym(body)

S["Spa"] = sym([
    inst("SpaRoom"),
    inst("SpaFloatBubbles"),
    inst("SpaBody", "body"),
    # under the strip, so that balloons rising past the tools never take their presses
    inst("Balloons", "endBalloons"),
    inst("SpaShelf"),
    inst("SpaButtons", "buttons"),
    inst("ArrowLeft", "prevButton", x=282, y=STRIP_Y, s=0.9),
    inst("ArrowRight", "nextButton", x=998, y=STRIP_Y, s=0.9),
    inst("SpaTowel", "towelButton", x=TOWEL_AT[0], y=TOWEL_AT[1]),
    inst("SpaShower", "showerButton", x=SHOWER_AT[0], y=SHOWER_AT[1]),
    inst("SpaHints", "hints"),
    inst("ProgressBar", "progressBar", x=640, y=52, s=0.9),
    inst("HomeButton", "home", x=72, y=72, s=0.9),
    inst("MusicButton", "music_button", x=190, y=72, s=0.9),
    inst("CheckButton", "checkButton", x=1200, y=84, s=0.9),
    inst("EndPop", "endPop", x=640, y=400),
    inst("CheckList8", "checkList", x=0, y=-1150),
], "Spa")

# Clips the scene moves by code rest on frame 1 until it does.
for held in ("SpaAnimMask", "SpaAnimDuck", "SpaAnimBomb", "SpaHints", "SpaShower", "SpaTowel"):
    stop_at(S[held], 1)
# Hints point; they never keep a finger from the tool under them.
S["SpaHints"]["input"] = False

if __name__ == "__main__":
    write_symbols(repo_path("content", "symbols", "spa.json"), S)
