#!/usr/bin/env python3
"""Writes content/symbols/cleaning.json: the Cleaning station, a sunny garden with the baby sitting
on a picnic blanket, dirty all over after playing outside.

The nine tools (docs/STATIONS.md has the plan the scene code relies on): sponge on the muddy face,
brush on the dirty romper, tweezers on four green spikes, tweezers on three splinters, alcohol
sponge on three scratches, three patches, tweezers on five leaves and three twigs in the hair, hair
brush on the tangled hair, and a panel of six hair accessories.

Everything the tools work on is a child of the scene, drawn on top of a clean baby: when the dirt
fades or a piece is taken, the clean, smiling baby underneath shows.
"""

import math

from artlib import *
from baby_parts import *
from shell_parts import cloud, hills
from spa_tools import CLEAR, stop_at

S = {}
P = PALETTE
HX, HY = 640, 228          # the head's centre
STRIP_X, STRIP_Y = 336, 712
PAGE = 1000
SLOT_X = [440, 640, 840]   # where the three tools of a page stand on the screen
PREV_X, NEXT_X = 245, 1035  # "arrowRight" (back a page, where the tray rests) and "arrowLeft"
MUD = ("#b07a4f", "#8a5533", "#6b3e22")
WOOD = ("#e2b27a", "#b57e48", "#7c4f28")
ROMPER = P["sky"]


def head(x, y):
    """A point of the head, in scene coordinates."""
    return (HX + x, HY + y)


def rot(points, deg, cx=0, cy=0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def moved(shapes, dx, dy):
    """Copies of the shapes of `cloud` moved by (dx, dy)."""
    out = []
    for c in shapes:
        c = dict(c)
        for k in ("circle", "ellipse", "rect"):
            if k in c:
                c[k] = list(c[k])
                c[k][0] = num(c[k][0] + dx)
                c[k][1] = num(c[k][1] + dy)
        out.append(c)
    return out


# --- the garden --------------------------------------------------------------------------------

def flower(cx, cy, color, s=1.0):
    out = [path("M%s %s q-4 18 2 34" % (num(cx), num(cy + 6 * s)), None, "#4fae4a", 4 * s)]
    for j in range(5):
        a = math.radians(j * 72 - 90)
        out.append(circle(cx + 10 * s * math.cos(a), cy + 10 * s * math.sin(a), 8 * s, P[color][1]))
    return out + [circle(cx, cy, 6 * s, P["lemon"][2]), circle(cx - 2 * s, cy - 2 * s, 2.5 * s, alpha(WHITE, 0.8))]


def garden():
    out = [rect(0, 0, 1280, 800, vgrad(0, 560, "#9fd8ff", "#e8f7ff")),
           circle(1090, 120, 190, radial(1090, 120, 190, alpha("#fff8c8", 0.9), (0.5, alpha("#fff2a8", 0.35)),
                                         (1, alpha("#fff2a8", 0)))),
           circle(1090, 120, 58, radial(1076, 104, 70, "#fffbd8", (1, "#ffe066")))]
    out += moved(cloud(0.9), 300, 110) + moved(cloud(0.6), 900, 250) + moved(cloud(0.5), 130, 300)
    out += hills(470, "#c9efb4", "#a8e39a")
    # the picket fence behind the lawn
    for i, x in enumerate(range(-10, 1290, 62)):
        out.append(path(round_poly_d([(x, 540), (x, 430), (x + 20, 408), (x + 40, 430), (x + 40, 540)], 8), "#fffaf0"))
    out += [rect(0, 452, 1280, 16, "#f3e4cc"), rect(0, 506, 1280, 16, "#f3e4cc")]
    out.append(rect(0, 530, 1280, 270, vgrad(530, 800, "#a8e596", "#78cc68")))
    # the picnic blanket the baby sits on, checked pink and white
    out.append(ellipse(640, 648, 420, 92, "#ffd6e8"))
    for i in range(-6, 7):
        x = 640 + i * 60
        half = 86 * math.sqrt(1 - (i * 60 / 410) ** 2)
        out.append(path("M%s %s L%s %s" % (x, num(648 - half), x, num(648 + half)), None, alpha("#ff9dc4", 0.55), 22))
    for y in (600, 648, 696):
        half = 410 * math.sqrt(1 - ((y - 648) / 88) ** 2)
        out.append(path("M%s %s L%s %s" % (num(640 - half), y, num(640 + half), y), None, alpha("#ff9dc4", 0.45), 20))
    out.append(ellipse(640, 648, 420, 92, None, alpha(WHITE, 0.8), 8))
    for x, y, c, s in ((90, 600, "pink", 1.1), (170, 660, "lemon", 1.0), (60, 720, "lilac", 1.2), (1130, 610, "coral", 1.1),
                       (1210, 680, "sky", 1.0), (1100, 730, "pink", 1.2), (260, 580, "lilac", 0.8), (1020, 575, "lemon", 0.8)):
        out += flower(x, y, c, s)
    # a watering can and a bucket wait on the lawn
    out += [soft_shadow(130, 548, 70, 10, 0.2),
            path("M96 470 L164 470 L156 544 L104 544 Z", vgrad(470, 544, "#ffe4a0", P["lemon"][2])),
            ellipse(130, 470, 34, 9, "#f2c860"), path("M100 476 C70 440 190 440 160 476", None, "#e0a830", 5),
            soft_shadow(1175, 548, 74, 10, 0.2),
            path("M1130 480 C1130 470 1220 470 1220 480 L1212 544 L1138 544 Z", vgrad(470, 544, "#bfe6ff", P["sky"][2])),
            path("M1218 492 L1264 466", None, P["sky"][2], 10), ellipse(1266, 464, 10, 14, P["sky"][1])]
    return out


S["CleaningGarden"] = sym([art(garden())], takes_input=False)

# --- the clean baby ----------------------------------------------------------------------------

ARM_L = "M552 400 C500 420 460 470 436 530"
ARM_R = "M728 400 C780 420 820 470 844 530"


def romper():
    lt, base, deep = ROMPER
    body = ("M556 378 C600 362 680 362 724 378 C766 420 774 520 766 592 C740 610 540 610 514 592 "
            "C506 520 514 420 556 378 Z")
    return [
        path(body, vgrad(370, 620, lighten(base, 0.35), deep), OUTLINE, OUTLINE_W),
        path("M524 560 C580 578 700 578 756 560", None, alpha(WHITE, 0.35), 6),
        rect(580, 432, 120, 96, vgrad(432, 528, lighten(base, 0.55), base), 26, OUTLINE, 3.5),
        path(star_d(640, 478, 26, 12), radial(632, 470, 30, "#fff8c0", (1, P["lemon"][1])), OUTLINE, 3),
        path("M586 380 L596 436", None, OUTLINE, 14), path("M586 380 L596 436", None, lighten(base, 0.5), 7),
        path("M694 380 L684 436", None, OUTLINE, 14), path("M694 380 L684 436", None, lighten(base, 0.5), 7),
        circle(596, 440, 8, P["lemon"][1], OUTLINE, 3), circle(684, 440, 8, P["lemon"][1], OUTLINE, 3),
        path("M600 372 Q640 392 680 372", None, WHITE, 9),
        gloss(552, 470, 16, 48, 0.3),
    ]


def clean_hair():
    """Soft, tidy hair over the top of the head, with the baby's curl."""
    pts = [(-146, -20)]
    for i in range(25):
        a = math.pi + math.pi * i / 24
        pts.append((150 * math.cos(a), 146 * math.sin(a) - 4))
    pts += [(146, -20), (126, -50)]
    for b in range(6):
        xa = 118 - 236 * b / 6
        xm = 118 - 236 * (b + 0.5) / 6
        pts += [(xa, -86 + 6 * abs(b - 2.5) / 2.5), (xm, -100 + 14 * abs(b - 2.5) / 2.5)]
    pts += [(-118, -86), (-126, -50)]
    d = smooth_d([(x + HX, y + HY) for x, y in pts])
    out = [path(d, vgrad(HY - 150, HY - 20, "#d98f4a", "#9a5626"), OUTLINE, OUTLINE_W)]
    for k in range(5):
        x = -72 + 36 * k
        out.append(path("M%s %s Q%s %s %s %s" % (HX + x * 1.2, HY - 134 + abs(x) * 0.3, HX + x * 1.05, HY - 116,
                                                  HX + x, HY - 100), None, alpha("#ffd9a8", 0.55), 4))
    out.append(path(arc_d(HX - 10, HY + 20, 150, 228, 256), None, alpha(WHITE, 0.5), 7))
    return out


def baby_body():
    out = [soft_shadow(640, 640, 240, 26, 0.22)]
    out += foot(560, 626, 0.78) + foot(720, 626, 0.78)
    for d in (ARM_L, ARM_R):
        out += [path(d, None, OUTLINE, 46), path(d, None, SKIN[1], 38)]
    out += hand(432, 556, 0.85, -1, True) + hand(848, 556, 0.85, 1, True)
    out += romper()
    return out


S["CleaningBabyBody"] = sym([art(baby_body())])
S["CleaningCleanHair"] = sym([art(clean_hair())])
S["CleaningBabyCurl"] = sym([art(curl())])

# --- the dirt the fading tools take away ---------------------------------------------------------

def mud_spot(cx, cy, r, seed, a=1.0):
    return [
        path(blob_d(cx, cy, r * 1.15, r, seed, 0.16, 5),
             radial(cx - r * 0.3, cy - r * 0.3, r * 1.4, alpha(MUD[0], a), (0.6, alpha(MUD[1], a)), (1, alpha(MUD[2], a))),
             alpha(darken(MUD[2], 0.2), 0.7 * a), 2.5),
        circle(cx + r * 0.95, cy + r * 0.7, r * 0.22, MUD[1]),
        circle(cx - r * 1.1, cy + r * 0.25, r * 0.16, MUD[1]),
        ellipse(cx - r * 0.32, cy - r * 0.38, r * 0.36, r * 0.2, alpha("#e6b98f", 0.75)),
        circle(cx + r * 0.25, cy + r * 0.12, r * 0.14, alpha("#5a301a", 0.6)),
    ]


FACE_MUD = [(-44, -66, 24), (52, -82, 16), (-92, 40, 26), (86, 86, 22), (8, 30, 13), (-24, 118, 15), (120, -30, 14)]


def face_mud():
    """Mud on the face, and under it a pout and worried brows that hide the smile until the mud has
    gone."""
    out = [ellipse(HX, HY + MOUTH_Y + 14, 52, 36, head_skin_at(0, MOUTH_Y + 14))]
    out[0]["fill"] = radial(-48, -60 - MOUTH_Y - 14, 230, SKIN[0], (0.55, SKIN[1]), (1, SKIN[2]))
    out[0] = path(blob_d(HX, HY + MOUTH_Y + 14, 52, 34, 0, 0.03, 5), radial(HX - 48, HY - 60, 230, SKIN[0], (0.55, SKIN[1]),
                                                                            (1, SKIN[2])))
    out += [path("M%s %s Q%s %s %s %s" % (HX - 26, HY + MOUTH_Y + 22, HX, HY + MOUTH_Y + 2, HX + 26, HY + MOUTH_Y + 22),
                 None, OUTLINE, 6),
            path("M%s %s l%s %s" % (HX - 82, HY - 52, 40, -12), None, OUTLINE, 5),
            path("M%s %s l%s %s" % (HX + 82, HY - 52, -40, -12), None, OUTLINE, 5)]
    for i, (x, y, r) in enumerate(FACE_MUD):
        out += mud_spot(HX + x, HY + y, r, i * 1.3)
    return out


CLOTH_DIRT = [(592, 450, 30), (706, 500, 34), (612, 562, 24), (732, 420, 17), (556, 522, 17), (690, 580, 14)]


def cloth_dirt():
    out = []
    for i, (x, y, r) in enumerate(CLOTH_DIRT):
        out += mud_spot(x, y, r, 0.7 + i, 0.92)
        out.append(path("M%s %s q%s %s %s %s" % (x - r * 0.3, y + r * 0.8, 3, r * 0.6, -2, r * 1.1), None,
                        alpha(MUD[1], 0.85), 7))
    for x, y in ((668, 440), (560, 460), (730, 560)):
        out.append(path(blob_d(x, y, 16, 9, x, 0.2, 4), alpha("#6bbf4a", 0.75)))
    return out


def messy_hair():
    """Tangled hair that stands out all round: dull, knotted, with strands sticking out."""
    pts = []
    n = 44
    for i in range(n + 1):
        a = math.pi * 0.97 + math.pi * 1.06 * i / n
        k = 1.0 + 0.1 * math.sin(7 * a) + 0.06 * math.sin(13 * a + 1)
        pts.append((HX + 166 * k * math.cos(a), HY + 160 * k * math.sin(a) - 4))
    pts += [(HX + 148, HY + 10), (HX + 122, HY - 48)]
    for b in range(6):
        xa = 118 - 236 * b / 6
        xm = 118 - 236 * (b + 0.5) / 6
        pts += [(HX + xa, HY - 82), (HX + xm + 8, HY - 62 - (b % 2) * 16)]
    pts += [(HX - 122, HY - 48), (HX - 148, HY + 10)]
    out = [path(smooth_d(pts), radial(HX - 40, HY - 120, 220, "#b98a5a", (0.6, "#936539"), (1, "#6e4626")), OUTLINE,
                OUTLINE_W)]
    # knots and loops
    for k, (x, y, r) in enumerate(((-90, -96, 20), (-30, -130, 24), (40, -128, 18), (100, -92, 22), (-120, -40, 14),
                                   (126, -36, 16), (0, -92, 16))):
        cx, cy = HX + x, HY + y
        out.append(path("M%s %s c%s %s %s %s %s %s s%s %s %s %s" % (
            num(cx - r), num(cy), num(r * 0.2), num(-r * 1.4), num(r * 2), num(-r * 1.2), num(r * 1.6), num(r * 0.2),
            num(-r * 1.6), num(r * 1.2), num(-r * 1.9), num(-r * 0.4)), None, alpha("#5a3620", 0.85), 4))
    # strands sticking out
    for a in (190, 214, 236, 262, 288, 312, 336, 352):
        rad = math.radians(a)
        x0, y0 = HX + 150 * math.cos(rad), HY + 146 * math.sin(rad)
        x1, y1 = HX + 196 * math.cos(rad + 0.08), HY + 190 * math.sin(rad + 0.08)
        d = "M%s %s Q%s %s %s %s" % (num(x0), num(y0), num((x0 + x1) / 2 + 12), num((y0 + y1) / 2 - 6), num(x1), num(y1))
        out += [path(d, None, OUTLINE, 9), path(d, None, "#936539", 4.5)]
    # bits of dust
    for x, y in ((-60, -112), (70, -104), (-110, -70), (20, -140), (118, -64)):
        out.append(circle(HX + x, HY + y, 4, alpha("#d8c4a0", 0.9)))
    return out


S["CleaningFaceMud"] = sym([art(face_mud())])
S["CleaningClothDirt"] = sym([art(cloth_dirt())])
S["CleaningMessyHair"] = sym([art(messy_hair())])

# --- wounds, red marks, patch spots and patches ------------------------------------------------

# (x, y, rotation): one scratch on the forehead, one on the right forearm, one on the left jaw
WOUNDS = [(*head(72, -66), -18), (828, 497, -56), (*head(-88, 88), 24)]


def scratch(color, w):
    return [path("M%s %s L%s %s" % (-20, off, 20, off + 2), None, color, w) for off in (-8, 0, 8)]


S["CleaningWound"] = sym([art([
    ellipse(0, 0, 36, 26, radial(0, 0, 36, alpha("#ff6f6a", 0.5), (0.7, alpha("#ff6f6a", 0.25)), (1, alpha("#ff6f6a", 0)))),
    path(blob_d(0, 0, 24, 13, 0.4, 0.12, 5), radial(-6, -4, 26, "#ff9e96", (0.7, "#f0605a"), (1, "#d8403c"))),
    [path("M%s %s L%s %s" % (-16, off, 16, off + 2), None, alpha("#a8202a", 0.8), 2.5) for off in (-5, 1, 7)],
    ellipse(-8, -6, 6, 3, alpha(WHITE, 0.6)),
])])
S["CleaningRedMark"] = sym([art([ellipse(0, 0, 30, 22, alpha("#ff6f6a", 0.7)), scratch("#e0443f", 6)])])


def plaster(s=1.0):
    w, h = 92 * s, 36 * s
    out = [crect(0, 0, w, h, vgrad(-h / 2, h / 2, "#ffe9d2", "#f7c79c"), h / 2, OUTLINE, 3.5),
           crect(0, 0, w * 0.36, h * 0.7, "#ffb3cf", 6 * s, alpha(OUTLINE, 0.6), 2),
           path(heart_d(0, 1 * s, 7 * s), "#ff5f9e"),
           crect(-w * 0.2, -h * 0.28, w * 0.3, h * 0.14, alpha(WHITE, 0.7), h * 0.07)]
    for dx in (-0.38, -0.3, 0.3, 0.38):
        for dy in (-0.18, 0.18):
            out.append(circle(dx * w, dy * h, 2 * s, alpha("#d9a47c", 0.8)))
    return out


S["CleaningPatch"] = sym([art(plaster(0.85))])


def dashed_round_rect(w, h, dash=12):
    out = []
    r = h / 2
    per = 2 * (w - 2 * r) + 2 * math.pi * r
    n = int(per / (2 * dash))
    for i in range(n):
        t0, t1 = i * per / n, i * per / n + dash
        pts = [_round_rect_point(w, h, r, t) for t in (t0, (t0 + t1) / 2, t1)]
        out.append(path("M%s %s Q%s %s %s %s" % (num(pts[0][0]), num(pts[0][1]), num(pts[1][0]), num(pts[1][1]),
                                                  num(pts[2][0]), num(pts[2][1])), None, P["pink"][2], 4))
    return out


def _round_rect_point(w, h, r, t):
    """The point at distance t along a stadium outline of w x h, from its top middle, clockwise."""
    straight = w - 2 * r
    arc = math.pi * r
    legs = [straight / 2, arc, straight, arc, straight / 2]
    if t < legs[0]:
        return (t, -r)
    t -= legs[0]
    if t < arc:
        a = -math.pi / 2 + t / r
        return (straight / 2 + r * math.cos(a), r * math.sin(a))
    t -= arc
    if t < straight:
        return (straight / 2 - t, r)
    t -= straight
    if t < arc:
        a = math.pi / 2 + t / r
        return (-straight / 2 + r * math.cos(a), r * math.sin(a))
    t -= arc
    return (-straight / 2 + t, -r)


# A patch spot: where a patch goes, outlined with dashes, pulsing gently.
S["CleaningPatchSpot"] = sym([art([crect(0, 0, 84, 34, alpha(WHITE, 0.55), 17)] + dashed_round_rect(84, 34),
                                  keys=[key(1, "inout", s=1), key(24, "inout", s=1.12), key(48, s=1)])], frames=48)

# --- spikes, splinters, leaves and twigs ---------------------------------------------------------

# (x, y, rotation, side the markers come from: the outward direction in degrees). None lies where
# a tool's spot comes down when its button is pressed, so that no tool starts work at once.
SPIKES = [(486, 446, -40, 180), (420, 554, -20, 180), (794, 446, 40, 0), (860, 554, 20, 0)]
SPLINTERS = [(452, 497, 30, 180), (556, 634, -30, 200), (724, 634, 30, 340)]


def spike_art():
    """A green thorn, its point in the skin below the origin."""
    return [ellipse(0, 14, 9, 4, alpha("#e0443f", 0.35)),
            path("M-9 -22 Q0 -30 9 -22 L2 14 Q0 18 -2 14 Z", vgrad(-28, 16, "#b8f08a", "#3fa83a"), OUTLINE, 3),
            path("M-3 -20 L-1 6", None, alpha(WHITE, 0.6), 3)]


def splinter_art():
    return [ellipse(0, 12, 10, 4, alpha("#e0443f", 0.35)),
            path("M-6 -26 L6 -24 L2 14 Q0 18 -2 14 Z", vgrad(-26, 16, WOOD[0], WOOD[1]), OUTLINE, 3),
            path("M-1 -20 L0 4", None, alpha(WOOD[2], 0.7), 2)]


def leaf_art():
    d = "M-28 0 C-14 -20 14 -20 28 0 C14 20 -14 20 -28 0 Z"
    return [path(d, radial(-8, -6, 34, "#b8f08a", (0.6, "#6bd35a"), (1, "#3fa83a")), OUTLINE, 3.5),
            path("M-26 0 L24 0", None, alpha("#2f7d2a", 0.8), 3),
            path("M-6 0 L4 -8 M6 0 L14 7 M-14 0 L-6 8", None, alpha("#2f7d2a", 0.7), 2.5)]


def twig_art():
    return [path("M-34 6 L30 -6", None, OUTLINE, 12), path("M-34 6 L30 -6", None, WOOD[1], 6),
            path("M0 0 L14 -18", None, OUTLINE, 9), path("M0 0 L14 -18", None, WOOD[1], 4),
            path("M-16 3 L-24 16", None, OUTLINE, 8), path("M-16 3 L-24 16", None, WOOD[1], 3.5),
            ellipse(18, -22, 8, 5, "#6bd35a", OUTLINE, 2.5)]


S["CleaningSpike"] = sym([art(spike_art())])
S["CleaningSplinter"] = sym([art(splinter_art())])
S["CleaningLeaf"] = sym([art(leaf_art())])
S["CleaningTwig"] = sym([art(twig_art())])

# The hair's pieces around the top of the head, left to right: (kind, number, angle).
HAIR_PIECES = [("leaf", 1, 196), ("twig", 1, 216), ("leaf", 2, 238), ("twig", 2, 260), ("leaf", 3, 282),
               ("twig", 3, 304), ("leaf", 4, 326), ("leaf", 5, 346)]


def hair_piece_at(angle):
    a = math.radians(angle)
    return HX + 146 * math.cos(a), HY + 140 * math.sin(a) - 6


# --- hint markers ----------------------------------------------------------------------------

def marker(name, x, y, outward, reach=20):
    """A small pointing hand whose fingertip touches (x, y) from the side `outward` points to."""
    a = math.radians(outward)
    return inst("HandHint", name, x=x + reach * math.cos(a), y=y + reach * math.sin(a), r=outward - 270, s=0.55)


MARKERS = []
MARKERS += [marker("hintSpike_%d" % (k + 1), x, y, side) for k, (x, y, _, side) in enumerate(SPIKES)]
MARKERS += [marker("hintSpin_%d" % (k + 1), x, y, side) for k, (x, y, _, side) in enumerate(SPLINTERS)]
WOUND_SIDES = [300, 0, 180]
MARKERS += [marker("hintRana_%d" % (k + 1), x, y, WOUND_SIDES[k], 26) for k, (x, y, _) in enumerate(WOUNDS)]
MARKERS += [marker("hintPatch_%d" % (k + 1), x, y, WOUND_SIDES[k], 34) for k, (x, y, _) in enumerate(WOUNDS)]
# The hair's markers come from the side, so that no hand reaches up off the screen or over the bar.
for kind, n, angle in HAIR_PIECES:
    x, y = hair_piece_at(angle)
    MARKERS.append(marker(("hintFrunza_%d" if kind == "leaf" else "hintWood_%d") % n, x, y, 180 if x < HX else 0, 28))

# --- the tray ------------------------------------------------------------------------------------

TRAY_W, TRAY_H = 230, 110
SPIKE_SLOTS = [(-66, -6, -20), (-22, -10, 10), (22, -6, -10), (66, -10, 20)]
SPLINTER_SLOTS = [(-50, -8, -30), (0, -12, 0), (50, -8, 30)]
LEAF_SLOTS = [(-76, -20, -20), (-30, -30, 10), (16, -22, -10), (60, -28, 24), (86, -6, -30)]
TWIG_SLOTS = [(-54, 0, 8), (0, -4, -10), (50, 2, 14)]


def tray_back():
    return [soft_shadow(0, TRAY_H / 2 + 8, TRAY_W / 2, 14, 0.25),
            path("M%s %s C%s %s %s %s %s %s L%s %s C%s %s %s %s %s %s Z" % (
                -TRAY_W / 2, -20, -TRAY_W / 2 + 6, 40, -TRAY_W / 2 + 30, TRAY_H / 2, -TRAY_W / 2 + 60, TRAY_H / 2,
                TRAY_W / 2 - 60, TRAY_H / 2, TRAY_W / 2 - 30, TRAY_H / 2, TRAY_W / 2 - 6, 40, TRAY_W / 2, -20),
                vgrad(-20, TRAY_H / 2, "#e6dcff", P["lilac"][2]), OUTLINE, OUTLINE_W),
            ellipse(0, -20, TRAY_W / 2, 26, vgrad(-46, 6, "#b79cff", "#f4efff"), OUTLINE, OUTLINE_W),
            ellipse(0, -16, TRAY_W / 2 - 14, 18, alpha("#8c6be6", 0.25))]


def tray_front():
    return [path("M%s 4 C%s 40 %s 40 %s 4" % (-TRAY_W / 2 + 10, -60, 60, TRAY_W / 2 - 10), None, alpha(WHITE, 0.5), 6),
            path(heart_d(0, 30, 12), alpha(WHITE, 0.9))]


tray_layers = [art(tray_back())]
for n in range(1, 5):
    # frame n + 1 shows n green spikes, lying in the tray
    tray_layers += [inst("CleaningSpike", frames=n + 1, x=x, y=y, r=90 + deg, s=1.05) for x, y, deg in SPIKE_SLOTS[:n]]
for n in range(1, 4):
    # frames 6, 7 and 8 show one, two and three splinters
    tray_layers += [inst("CleaningSplinter", frames=5 + n, x=x, y=y, r=90 + deg, s=1.1)
                    for x, y, deg in SPLINTER_SLOTS[:n]]
tray_layers += [inst("CleaningLeaf", "frunzahair_%d" % (k + 1), x=x, y=y, r=deg, s=0.75)
                for k, (x, y, deg) in enumerate(LEAF_SLOTS)]
tray_layers += [inst("CleaningTwig", "hairlemn_%d" % (k + 1), x=x, y=y, r=deg, s=0.75)
                for k, (x, y, deg) in enumerate(TWIG_SLOTS)]
S["CleaningTrayZone"] = sym([art([crect(0, 0, TRAY_W + 20, TRAY_H + 40, CLEAR)])])
tray_layers += [art(tray_front()), inst("CleaningTrayZone", "targetTray", y=-4)]
S["CleaningTray"] = stop_at(sym(tray_layers, frames=8), 1)

# --- the tools ----------------------------------------------------------------------------------
# Every tool is drawn with its grip at the origin (under the finger) and its working end above it.

def sponge(y=-50):
    out = [rect(-50, y - 40, 100, 76, vgrad(y - 40, y + 36, "#fff3a0", "#ffcf3f"), 24, OUTLINE, OUTLINE_W),
           rect(-46, y + 2, 92, 30, alpha("#ffb81f", 0.5), 15)]
    for (x, yy, rx, ry) in ((-28, -20, 7, 5), (6, -26, 5, 4), (28, -12, 8, 6), (-10, 0, 6, 4), (22, 14, 5, 4), (-32, 12, 4, 3)):
        out.append(ellipse(x, y + yy, rx, ry, "#f0b020"))
    out += [gloss(-22, y - 30, 18, 6, 0.7)]
    for bx, by, r in ((-30, y - 44, 10), (-8, y - 50, 13), (18, y - 46, 9), (36, y - 40, 7)):
        out += [circle(bx, by, r, radial(bx - r * 0.3, by - r * 0.3, r * 1.2, WHITE, (1, "#dceeff")), alpha("#8fc9f0", 0.9), 2),
                circle(bx - r * 0.35, by - r * 0.35, r * 0.25, WHITE)]
    return out


def brush(y=-40):
    """A scrubbing brush: a round wooden back with stiff bristles on top."""
    out = []
    for i in range(9):
        x = -44 + i * 11
        out += [path("M%s %s L%s %s" % (x, y - 8, x + (i - 4) * 0.8, y - 42), None, OUTLINE, 8),
                path("M%s %s L%s %s" % (x, y - 8, x + (i - 4) * 0.8, y - 42), None, "#fff1c2", 4)]
    out += [rect(-56, y - 12, 112, 34, vgrad(y - 12, y + 22, "#ff9dc4", "#e84f93"), 17, OUTLINE, OUTLINE_W),
            gloss(-26, y - 4, 22, 5, 0.7),
            rect(-12, y + 18, 24, 46, vgrad(y + 18, y + 64, "#ffb3cf", "#e84f93"), 10, OUTLINE, OUTLINE_W)]
    return out


def tweezers(held=None):
    """Silver tweezers, tips up; `held` shapes sit at the tips."""
    out = []
    for sx in (-1, 1):
        d = "M%s 30 L%s -40 L%s -96" % (sx * 4, sx * 14, sx * 2.5)
        out += [path(d, None, OUTLINE, 15), path(d, None, "#e9eef5", 8)]
    out += [rect(-24, -30, 14, 34, "#ff7eb6", 6, OUTLINE, 3), rect(10, -30, 14, 34, "#ff7eb6", 6, OUTLINE, 3),
            circle(0, 34, 9, "#ffd84d", OUTLINE, 3), path("M-10 -70 L-6 -20", None, alpha(WHITE, 0.9), 3)]
    return out + (held or [])


def alcohol_pad(y=-52):
    """A cotton pad soaked with disinfectant, a blue drop on it."""
    out = [path(blob_d(0, y, 46, 36, 0.5, 0.08, 7), radial(-14, y - 14, 56, WHITE, (0.7, "#f2f6ff"), (1, "#d6e6ff")),
                OUTLINE, OUTLINE_W),
           path(blob_d(6, y + 6, 24, 16, 1.2, 0.12, 5), alpha("#8fd0ff", 0.6))]
    out += water_drop(16, y - 28, 1.2)
    out += [gloss(-16, y - 14, 14, 6, 0.8), circle(-20, y + 10, 3, alpha("#b8d4f0", 0.9)),
            circle(-4, y + 18, 3, alpha("#b8d4f0", 0.9))]
    return out


def hair_brush(y=-74):
    out = [rect(-13, y + 30, 26, 74, vgrad(y + 30, y + 104, "#c7b2ff", "#8c6be6"), 12, OUTLINE, OUTLINE_W),
           ellipse(0, y, 52, 42, vgrad(y - 42, y + 42, "#e4d6ff", "#b79cff"), OUTLINE, OUTLINE_W),
           ellipse(0, y, 40, 31, "#ff9dc4", alpha(OUTLINE, 0.6), 2.5)]
    for i in range(-2, 3):
        for j in range(-1, 2):
            x, yy = i * 14 + (j % 2) * 7 - 3, y + j * 15
            if (x / 38) ** 2 + ((yy - y) / 28) ** 2 < 1:
                out += [circle(x, yy, 4, WHITE, alpha(OUTLINE, 0.7), 2)]
    out += [gloss(-18, y - 22, 18, 7, 0.7), gloss(-4, y + 60, 4, 14, 0.5)]
    return out


def accessories_icon():
    """The ninth tool's button: a big pink bow with a sparkle."""
    return bow(0, -10, 1.35) + [path(star_d(46, -50, 16, 7), "#fff6b0", OUTLINE, 3)]


# --- the hair accessories ------------------------------------------------------------------------

def bow(cx, cy, s=1.0, color="pink"):
    lt, base, deep = P[color]
    out = []
    for sx in (-1, 1):
        pts = [(cx, cy), (cx + sx * 46 * s, cy - 28 * s), (cx + sx * 46 * s, cy + 28 * s)]
        out.append(path(round_poly_d(pts, 12 * s), radial(cx + sx * 20 * s, cy - 10 * s, 50 * s, lt, (1, base)), OUTLINE,
                        OUTLINE_W))
        out.append(path("M%s %s L%s %s" % (num(cx + sx * 14 * s), num(cy), num(cx + sx * 34 * s), num(cy - 10 * s)), None,
                        alpha(deep, 0.5), 3))
    out += [circle(cx, cy, 13 * s, deep, OUTLINE, OUTLINE_W), gloss(cx - 3 * s, cy - 4 * s, 5 * s, 3 * s, 0.8)]
    return out


def daisy(cx, cy, s=1.0):
    out = []
    for j in range(8):
        a = math.radians(j * 45)
        out.append(ellipse(cx + 22 * s * math.cos(a), cy + 22 * s * math.sin(a), 14 * s, 14 * s, WHITE, OUTLINE, 3))
    out += [circle(cx, cy, 16 * s, radial(cx - 5 * s, cy - 5 * s, 20 * s, "#fff6b0", (1, P["lemon"][2])), OUTLINE, 3),
            gloss(cx - 5 * s, cy - 6 * s, 6 * s, 4 * s, 0.8)]
    return out


def star_clip(cx, cy, s=1.0):
    return [path(star_d(cx, cy, 40 * s, 19 * s), radial(cx - 10 * s, cy - 12 * s, 46 * s, "#fffbd8", (0.6, P["lemon"][1]),
                                                       (1, P["lemon"][2])), OUTLINE, OUTLINE_W),
            gloss(cx - 8 * s, cy - 10 * s, 8 * s, 5 * s, 0.8)]


def heart_clip(cx, cy, s=1.0):
    return [path(heart_d(cx, cy, 34 * s), radial(cx - 10 * s, cy - 14 * s, 46 * s, "#ffd0e4", (0.6, P["coral"][1]),
                                                 (1, P["coral"][2])), OUTLINE, OUTLINE_W),
            gloss(cx - 14 * s, cy - 12 * s, 8 * s, 5 * s, 0.8)]


def crown(cx, cy, s=1.0):
    pts = [(cx - 44 * s, cy + 20 * s), (cx - 44 * s, cy - 22 * s), (cx - 22 * s, cy), (cx, cy - 34 * s),
           (cx + 22 * s, cy), (cx + 44 * s, cy - 22 * s), (cx + 44 * s, cy + 20 * s)]
    return [path(round_poly_d(pts, 6 * s), vgrad(cy - 34 * s, cy + 20 * s, "#fff3a8", P["lemon"][2]), OUTLINE, OUTLINE_W),
            circle(cx, cy + 6 * s, 8 * s, P["pink"][1], OUTLINE, 2.5),
            circle(cx - 26 * s, cy + 10 * s, 6 * s, P["sky"][1], OUTLINE, 2.5),
            circle(cx + 26 * s, cy + 10 * s, 6 * s, P["mint"][1], OUTLINE, 2.5),
            gloss(cx - 18 * s, cy - 4 * s, 10 * s, 4 * s, 0.7)]


def butterfly(cx, cy, s=1.0):
    out = []
    for sx in (-1, 1):
        out += [ellipse(cx + sx * 24 * s, cy - 14 * s, 24 * s, 22 * s, radial(cx + sx * 20 * s, cy - 18 * s, 30 * s,
                                                                              "#f4efff", (1, P["lilac"][1])), OUTLINE, 3.5),
                ellipse(cx + sx * 20 * s, cy + 16 * s, 17 * s, 15 * s, radial(cx + sx * 18 * s, cy + 14 * s, 22 * s,
                                                                              "#ffe0ef", (1, P["pink"][1])), OUTLINE, 3.5),
                circle(cx + sx * 26 * s, cy - 16 * s, 7 * s, alpha(WHITE, 0.85))]
    out += [ellipse(cx, cy, 7 * s, 28 * s, P["lilac"][2], OUTLINE, 3),
            path("M%s %s q%s %s %s %s" % (num(cx - 3 * s), num(cy - 26 * s), -6 * s, -14 * s, -14 * s, -16 * s), None, OUTLINE, 3),
            path("M%s %s q%s %s %s %s" % (num(cx + 3 * s), num(cy - 26 * s), 6 * s, -14 * s, 14 * s, -16 * s), None, OUTLINE, 3)]
    return out


ACCESSORIES = [lambda s: bow(0, 0, s), lambda s: daisy(0, 0, s), lambda s: star_clip(0, 0, s),
               lambda s: heart_clip(0, 0, s), lambda s: crown(0, 0, s), lambda s: butterfly(0, 0, s)]

ACC_AT = (HX + 98, HY - 120)
S["CleaningHairAccessory"] = stop_at(sym([art(draw(1.0), frames=k + 1) for k, draw in enumerate(ACCESSORIES)],
                                         frames=6), 1)

PANEL_X, PANEL_Y = 1080, 458
PANEL_W, PANEL_H = 250, 390
for k, draw in enumerate(ACCESSORIES):
    S["CleaningAccButton%d" % (k + 1)] = sym([art([
        circle(0, 4, 50, alpha(OUTLINE, 0.15)),
        circle(0, 0, 50, radial(-16, -18, 66, WHITE, (1, "#ffeef6")), OUTLINE, OUTLINE_W),
    ] + draw(0.8))])
panel = panel_shadow(-PANEL_W / 2, -PANEL_H / 2, PANEL_W, PANEL_H, 40) + [
    crect(0, 0, PANEL_W, PANEL_H, vgrad(-PANEL_H / 2, PANEL_H / 2, "#fff4fa", "#ffd6e8"), 40, OUTLINE, OUTLINE_W),
    crect(0, -PANEL_H / 2 + 18, PANEL_W - 40, 12, alpha(WHITE, 0.7), 6),
]
S["CleaningAccPanel"] = sym([art(panel)] + [
    inst("CleaningAccButton%d" % (k + 1), "acc_%d" % (k + 1), x=(k % 2 - 0.5) * 112, y=(k // 2 - 1) * 118)
    for k in range(6)])

# --- the strip ----------------------------------------------------------------------------------

STRIP_TOOLS = [
    ("item_1", "CleaningToolSponge", sponge(0), 0, None),
    ("item_2", "CleaningToolBrush", brush(0), 0, None),
    ("item_3", "CleaningToolTweezersSpike", tweezers(), 28, "CleaningSpike"),
    ("item_4", "CleaningToolTweezersSplinter", tweezers(), 28, "CleaningSplinter"),
    ("item_5", "CleaningToolAlcohol", alcohol_pad(0), 6, None),
    ("item_6", "CleaningToolPatch", plaster(1.1), 0, None),
    ("item_7", "CleaningToolTweezersLeaf", tweezers(), 28, "CleaningLeaf"),
    ("item_9", "CleaningToolHairBrush", hair_brush(0), -18, None),
    ("item_8", "CleaningToolAccessories", accessories_icon(), 6, None),
]
for name, symbol, shapes, y_shift, badge in STRIP_TOOLS:
    layers = [art([soft_shadow(0, 52, 48, 10, 0.22), circle(0, 0, 54, alpha(WHITE, 0.6))]),
              art([shapes], keys=[key(1, "inout", y=y_shift, s=0.82, r=0), key(45, "inout", y=y_shift - 3, s=0.86, r=-3),
                                  key(90, y=y_shift, s=0.82, r=0)])]
    if badge:
        layers += [art([circle(34, 30, 22, WHITE, OUTLINE, 3)]), inst(badge, x=34, y=30, s=0.6, r=35)]
    S[symbol] = sym(layers, frames=90)

S["CleaningStrip"] = sym([
    inst(symbol, name, x=(i // 3) * PAGE + SLOT_X[i % 3] - STRIP_X, y=STRIP_Y)
    for i, (name, symbol, _, _, _) in enumerate(STRIP_TOOLS)])
S["CleaningShelf"] = sym([art([
    soft_shadow(640, 770, 330, 12, 0.25),
    rect(332, 656, 616, 112, vgrad(656, 768, "#ffffff", "#e9f7e4"), 40, OUTLINE, OUTLINE_W),
    rect(352, 664, 576, 20, alpha(WHITE, 0.8), 10),
])], takes_input=False)
S["CleaningDot"] = stop_at(sym([
    art([circle(0, 0, 9, WHITE, OUTLINE, 3)], frames=1),
    art([circle(0, 0, 11, P["pink"][1], OUTLINE, 3), circle(-3, -3, 3, alpha(WHITE, 0.8))], frames=2),
], frames=2), 1)

# --- the cursor ----------------------------------------------------------------------------------

S["CleaningSpot"] = sym([art([crect(0, 0, 40, 40, CLEAR)])])
CURSOR = [  # (frame, label, shapes, working spot)
    (1, "default", [], (0, 0)),
    (2, "sponge", sponge(), (0, -50)),
    (3, "brush", brush(), (0, -66)),
    (4, "tweezer", tweezers(), (0, -96)),
    (5, "spongeAlcohol", alcohol_pad(), (0, -52)),
    (6, "patch", None, (0, -50)),
    (7, "hairBrush", hair_brush(), (0, -74)),
]
HOLDING = [(9, "CleaningSpike", 0), (10, "CleaningSplinter", 0), (11, "CleaningLeaf", 60), (12, "CleaningTwig", 30)]
cursor_layers = [art([shapes], frames=f) for f, _, shapes, _ in CURSOR if shapes]
cursor_layers.append(inst("CleaningPatch", frames=6, y=-50, s=1.15, r=-8))
for f, piece, deg in HOLDING:
    cursor_layers += [art([tweezers()], frames=f), inst(piece, frames=f, x=0, y=-104, r=deg, s=0.9)]
spot_keys = [key(f, "none", x=x, y=y) for f, _, _, (x, y) in CURSOR] + [key(8, "none", x=0, y=0)]
spot_keys += [key(f, "none", x=0, y=-96) for f, _, _ in HOLDING]
cursor_layers.append(inst("CleaningSpot", "mcSpot", keys=spot_keys))
S["CleaningCursor"] = stop_at(sym(cursor_layers, frames=12,
                                  labels=dict([(label, f) for f, label, _, _ in CURSOR] + [("tweezerGreenSpike", 9)]),
                                  takes_input=False), 1)

# --- the hint clip -------------------------------------------------------------------------------

def tool_hint(x, frame):
    return dict(inst("HandHint", x=x, y=STRIP_Y - 58), frames=frame)


hint_layers = [tool_hint(SLOT_X[(f // 2) % 3], f) for f in range(1, 18, 2)]
hint_layers += [
    dict(inst("HandHint", x=HX - 104, y=HY + 30, r=-70), frames=2),    # the sponge: the mud on the face
    dict(inst("HandHint", x=560, y=452, r=-90), frames=4),              # the brush: the romper
    dict(inst("HandHint", x=HX - 120, y=HY - 120, r=-45), frames=16),   # the hair brush: the hair
]
S["CleaningHints"] = stop_at(sym(hint_layers, frames=18, takes_input=False), 1)

# --- the scene -------------------------------------------------------------------------------------

layers = [
    inst("CleaningGarden"),
    inst("CleaningBabyBody"),
    inst("BabyHeadSkin", x=HX, y=HY),
    inst("BabyBlush", x=HX, y=HY),
    inst("BabyNose", x=HX, y=HY),
    inst("BabyEyes", x=HX, y=HY),
    inst("BabyMouth", x=HX, y=HY),
    inst("CleaningCleanHair"),
    inst("BabyCurl", x=HX, y=HY + 10),
    inst("CleaningClothDirt", "clothDirt"),
    inst("CleaningFaceMud", "facemud"),
    inst("CleaningMessyHair", "messyHair"),
]
for k, (x, y, deg) in enumerate(WOUNDS):
    layers.append(inst("CleaningRedMark", "mcDungaRosie_%d" % (k + 1), x=x, y=y, r=deg))
for k, (x, y, deg) in enumerate(WOUNDS):
    layers.append(inst("CleaningWound", "rana_%d" % (k + 1), x=x, y=y, r=deg))
for k, (x, y, deg) in enumerate(WOUNDS):
    layers.append(inst("CleaningPatchSpot", "hint_%d" % (k + 1), x=x, y=y, r=deg))
for k, (x, y, deg) in enumerate(WOUNDS):
    layers.append(inst("CleaningPatch", "patch_%d" % (k + 1), x=x, y=y, r=deg))
layers += [inst("CleaningSpike", "greenSpike_%d" % (k + 1), x=x, y=y, r=deg) for k, (x, y, deg, _) in enumerate(SPIKES)]
layers += [inst("CleaningSplinter", "spin_%d" % (k + 1), x=x, y=y, r=deg) for k, (x, y, deg, _) in enumerate(SPLINTERS)]
for kind, n, angle in HAIR_PIECES:
    x, y = hair_piece_at(angle)
    if kind == "leaf":
        layers.append(inst("CleaningLeaf", "frunzahair_%d" % n, x=x, y=y, r=angle - 270 + 30))
    else:
        layers.append(inst("CleaningTwig", "hairlemn_%d" % n, x=x, y=y, r=angle - 270 - 20))
layers.append(inst("CleaningHairAccessory", "hairAccessories", x=ACC_AT[0], y=ACC_AT[1], r=18))
layers += MARKERS
layers += [
    inst("CleaningTray", "tray", x=-400, y=500),
    # under the strip, so that balloons rising past the tools never take their presses
    inst("Balloons", "endBalloons"),
    inst("CleaningShelf"),
    inst("CleaningStrip", "shelfCatH", x=STRIP_X, y=0),
    inst("ArrowLeft", "arrowRight", x=PREV_X, y=STRIP_Y, s=0.9),
    inst("ArrowRight", "arrowLeft", x=NEXT_X, y=STRIP_Y, s=0.9),
    inst("CleaningDot", "switchDotA", x=610, y=786),
    inst("CleaningDot", "switchDotB", x=640, y=786),
    inst("CleaningDot", "switchDotC", x=670, y=786),
    inst("CleaningHints", "mcHintsCleaning"),
    inst("CleaningAccPanel", "panouAccesorii", x=PANEL_X, y=PANEL_Y),
    inst("ProgressBar", "progressBar", x=640, y=34, s=0.66),
    inst("HomeButton", "mcBackMeniu", x=72, y=72, s=0.9),
    inst("MusicButton", "music_button", x=190, y=72, s=0.9),
    inst("CheckButton", "checkButton", x=1200, y=84, s=0.9),
    inst("PhotoButton", "photoBut", x=1200, y=200, s=0.75),
    inst("CleaningCursor", "mcCursor", x=HX, y=HY),
    inst("EndPop", "endPop", x=640, y=400),
    inst("CheckList8", "checkList", x=0, y=-1150),
    inst("CameraFlash", "flash"),
]
S["Cleaning"] = sym(layers, "Cleaning")

if __name__ == "__main__":
    write_symbols(repo_path("content", "symbols", "cleaning.json"), S)
