#!/usr/bin/env python3
"""Writes content/symbols/nails.json: the Nails station, a manicure table with the baby's hand
resting on a cushion.

Three preparation steps on the hand ("body"): 1 soak off the old chipped polish with a cotton pad
(fade zones), 2 file the rough, overgrown nail tips (touch zones; the file puffs nail dust),
3 push back the puffy cuticles (touch zones). Then decorating: the hand "bodyM" with five nails,
rings and bracelets; the finger close-up "finger"; the item panel with a frame per category and
the strip that slides to show the category buttons. docs/STATIONS.md has the plan the scene code
relies on.

Every nail ("NailsNail") is drawn in its own units, its centre at the origin and its tip upwards;
its colour layer "colorMC" spans the rectangle (0, 0)-(120, 160) of the nail canvas, placed at
(-60, -80) so that the nail's centre is the canvas centre.
"""

import math

from artlib import *
from skin import SKIN, SKIN_DEEP, SKIN_LINE, BLUSH
from shell_rooms import manicure_room
from spa_tools import CLEAR, hit_zone_symbol, stop_at

S = {}
P = PALETTE
STRIP_Y = 722

# The nail canvas: what the colour layer covers and what an application copies.
CANVAS_W, CANVAS_H = 120, 160

# The five fingers of the hand: base of the finger, its angle (degrees clockwise from straight
# up), length and width. Thumb first.
FINGERS = [
    ((532, 500), -56, 150, 96),
    ((576, 404), -14, 186, 90),
    ((646, 390), 0, 204, 92),
    ((716, 402), 14, 186, 88),
    ((778, 436), 30, 148, 80),
]
RING_FINGER = 3  # index into FINGERS
FORMS = 4
PATTERNS = 4
RINGS = 6
BRACELETS = 6
COLOR_ITEMS = [1, 2, 3, 4, 5]  # palette indices of the swatches: five colours apart at a glance
NAIL_PALETTE = {0: "#30cdff", 1: "#ff109c", 2: "#30cdff", 3: "#fdc13b", 4: "#00d70b", 5: "#c300b9"}

# Strip positions: the tools of the three steps, the category buttons, sparkle and clear. The
# strip stands at x 0 for the steps, -870 in the hand view and -2200 in the finger view.
TOOL_X = [420, 600, 780]
FINGER_VIEW = 2200
CAT_X = [FINGER_VIEW + x for x in (290, 410, 530, 650, 770)]
SPARKLE_X = FINGER_VIEW + 910
CLEAR_X = FINGER_VIEW + 1030

# The item panel: a column of two by three items; at panel x 450 it stands at screen x 1040 to
# 1270, at 700 and 800 it is off the right edge.
PANEL_COLS = (648, 762)
PANEL_ROWS = (296, 410, 524)
PANEL_BOARD = (590, 140, 230, 456)

# Finger close-up: where the big nail sits and at what scale.
FINGER_NAIL = (600, 292)
FINGER_NAIL_S = 1.7


def rad(a):
    return math.radians(a)


def finger_dir(angle):
    return (math.sin(rad(angle)), -math.cos(rad(angle)))


def finger_tip(base, angle, length):
    dx, dy = finger_dir(angle)
    return (base[0] + dx * length, base[1] + dy * length)


def nail_scale(width):
    return width * 0.8 / CANVAS_W


def nail_place(k):
    """Centre, rotation and scale of the nail of finger k (0 = thumb)."""
    base, angle, length, width = FINGERS[k]
    s = nail_scale(width)
    tx, ty = finger_tip(base, angle, length)
    dx, dy = finger_dir(angle)
    back = 44 * s  # the nail's centre lies this far from the fingertip, towards the hand
    return (tx - dx * back, ty - dy * back), angle, s


def capsule_d(x0, y0, x1, y1, w):
    """A rounded bar from (x0, y0) to (x1, y1), `w` wide, with round ends."""
    r = w / 2
    ln = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / ln, (y1 - y0) / ln
    nx, ny = -uy * r, ux * r
    p = lambda x, y: "%s %s" % (num(x), num(y))
    return ("M%s L%s A%s %s 0 0 0 %s L%s A%s %s 0 0 0 %s Z" % (
        p(x0 + nx, y0 + ny), p(x1 + nx, y1 + ny), num(r), num(r), p(x1 - nx, y1 - ny),
        p(x0 - nx, y0 - ny), num(r), num(r), p(x0 + nx, y0 + ny)))


def skin_fill(y0=120, y1=800):
    return vgrad(y0, y1, SKIN[0], (0.6, SKIN[1]), (1, SKIN[2]))


# --- the hand -------------------------------------------------------------------------------

def hand_shapes():
    """The hand, back up, fingers spread, wrist down to the bottom edge: one silhouette."""
    parts = [
        path("M556 540 C536 620 544 720 552 830 L748 830 C756 720 764 620 750 540 Z"),
        ellipse(656, 492, 172, 146),
    ]
    for base, angle, length, width in FINGERS:
        tx, ty = finger_tip(base, angle, length)
        dx, dy = finger_dir(angle)
        parts.append(path(capsule_d(base[0] - dx * 40, base[1] - dy * 40, tx - dx * width / 2, ty - dy * width / 2, width)))
    for p in parts:
        p["fill"] = skin_fill()
    out = union_outline(parts)
    # knuckle creases and a little light
    for base, angle, length, width in FINGERS:
        dx, dy = finger_dir(angle)
        for t, wk in ((0.42, 0.34), (0.5, 0.22)):
            cx, cy = base[0] + dx * length * t, base[1] + dy * length * t
            nx, ny = -dy, dx
            out.append(path("M%s %s Q%s %s %s %s" % (
                num(cx - nx * width * wk), num(cy - ny * width * wk), num(cx + dx * 5), num(cy + dy * 5),
                num(cx + nx * width * wk), num(cy + ny * width * wk)), None, alpha(SKIN_LINE, 0.55), 3))
        tx, ty = finger_tip(base, angle, length * 0.72)
        out.append(gloss(tx - dy * width * 0.22, ty + dx * width * 0.22, width * 0.12, width * 0.26, 0.35))
    for dx in (-38, 0, 38):
        out.append(ellipse(656 + dx, 446, 13, 7, alpha(BLUSH, 0.25)))
    # The broad light on the back of the hand is the skin's own light, not white, so that it
    # reads as light on every tone rather than as a pale smear on the deeper ones.
    out.append(ellipse(610, 470, 64, 28, radial(610, 470, 64, alpha(SKIN[0], 0.75), (0.7, alpha(SKIN[0], 0.5)),
                                                (1, alpha(SKIN[0], 0)))))
    return out




# --- nails ------------------------------------------------------------------------------------
# Nail units: the centre at the origin, the tip up; the base (the cuticle end) at y = 70.

NAIL_BASE_Y = 70


def nail_form_d(form):
    """The outline of nail form 1 round and short, 2 long oval, 3 square, 4 almond."""
    b = NAIL_BASE_Y
    if form == 1:
        return "M-50 %d C-54 20 -54 -18 -40 -32 C-24 -46 24 -46 40 -32 C54 -18 54 20 50 %d C30 %d -30 %d -50 %d Z" % (
            b, b, b + 8, b + 8, b)
    if form == 2:
        return "M-50 %d C-56 10 -52 -50 -30 -68 C-14 -80 14 -80 30 -68 C52 -50 56 10 50 %d C30 %d -30 %d -50 %d Z" % (
            b, b, b + 8, b + 8, b)
    if form == 3:
        return "M-50 %d L-52 -46 Q-52 -58 -40 -58 L40 -58 Q52 -58 52 -46 L50 %d C30 %d -30 %d -50 %d Z" % (
            b, b, b + 8, b + 8, b)
    return "M-50 %d C-54 14 -44 -36 -8 -74 Q0 -80 8 -74 C44 -36 54 14 50 %d C30 %d -30 %d -50 %d Z" % (
        b, b, b + 8, b + 8, b)


NAIL_BED = vgrad(-80, 80, "#fff2f4", "#ffd2dc")


def nail_bed(form):
    return [path(nail_form_d(form), NAIL_BED),
            path("M-34 %d Q0 %d 34 %d" % (NAIL_BASE_Y - 4, NAIL_BASE_Y - 24, NAIL_BASE_Y - 4), None, alpha(WHITE, 0.8), 6)]


def nail_shine(form):
    top = {1: -30, 2: -62, 3: -50, 4: -62}[form]
    return [path(nail_form_d(form), None, OUTLINE, 5),
            path("M-30 %d Q-36 %d -30 %d" % (top + 18, (top + 40) / 2 + 10, 40), None, alpha(WHITE, 0.75), 9),
            ellipse(26, top + 26, 7, 12, alpha(WHITE, 0.6))]


S["NailsColorHolder"] = sym([inst("NailsCanvas", "colorMC")])
S["NailsCanvas"] = sym([])
S["NailsPaint"] = sym([inst("NailsColorHolder", "colorHolder")], "NailColor")
S["NailsNailShape"] = stop_at(sym([art([path(nail_form_d(k), "#ffffff")], frames=k) for k in range(1, FORMS + 1)],
                                  frames=FORMS, cache=True, takes_input=False), *range(1, FORMS + 1))


def pattern_art(p):
    """The four patterns, inside the area every form covers (about 46 around (0, 18))."""
    if p == 1:  # polka dots
        dots = [(-24, -8), (10, -14), (-8, 22), (26, 16), (-26, 46), (8, 52), (34, 44)]
        return [circle(x, y, 9, WHITE, alpha(OUTLINE, 0.35), 2) for x, y in dots]
    if p == 2:  # a heart
        return [path(heart_d(0, 16, 30), radial(-8, 4, 40, "#ffffff", (0.4, P["pink"][0]), (1, P["pink"][1])), OUTLINE, 3),
                gloss(-9, 6, 7, 5, 0.8)]
    if p == 3:  # stars
        out = []
        for x, y, r in ((-14, 2, 20), (22, 38, 16), (-20, 48, 10), (24, -12, 9)):
            out.append(path(star_d(x, y, r, r * 0.5), radial(x - 3, y - 3, r, "#ffffff", (0.5, P["lemon"][1]), (1, P["lemon"][2])),
                            OUTLINE, 2.5))
        return out
    # a flower
    out = []
    for i in range(5):
        a = rad(i * 72 - 90)
        out.append(circle(22 * math.cos(a), 18 + 22 * math.sin(a), 15, radial(0, 18, 40, "#ffffff", (1, P["lilac"][0])),
                          alpha(OUTLINE, 0.6), 2.5))
    out.append(circle(0, 18, 12, radial(-3, 14, 14, "#fff6b0", (1, P["lemon"][1])), alpha(OUTLINE, 0.6), 2.5))
    return out


S["NailsPatterns"] = stop_at(sym([art(pattern_art(p), frames=p) for p in range(1, PATTERNS + 1)],
                                 frames=PATTERNS + 1, takes_input=False), *range(1, PATTERNS + 2))


def twinkle(cx, cy, r):
    return path(star_d(cx, cy, r, r * 0.28, 4, -90, r * 0.1), radial(cx, cy, r, WHITE, (0.5, "#fffbd0"), (1, "#ffe680")),
                alpha(WHITE, 0.9), 1.5)


S["NailsGlitter"] = sym([
    art([circle(x, y, r, alpha(WHITE, 0.85)) for x, y, r in
         ((-30, -10, 3), (-6, 6, 2.5), (20, -20, 3), (30, 20, 2.5), (-20, 40, 3), (6, 56, 2.5), (28, 52, 2), (-36, 24, 2))]),
    art([twinkle(-18, -16, 14)], keys=[key(1, "inout", s=0.6, a=0.6), key(20, "inout", s=1.1, a=1), key(40, s=0.6, a=0.6)]),
    art([twinkle(22, 30, 12)], keys=[key(1, "inout", s=1.1, a=1), key(20, "inout", s=0.5, a=0.5), key(40, s=1.1, a=1)]),
    art([twinkle(-10, 50, 9)], keys=[key(1, "inout", s=0.7, a=0.7), key(14, "inout", s=1.2, a=1), key(40, s=0.7, a=0.7)]),
], frames=40, takes_input=False)
S["NailsSparkle"] = stop_at(sym([inst("NailsGlitter", frames=1)], frames=2, takes_input=False), 1, 2)

S["NailsNail"] = stop_at(sym(
    [art(nail_bed(k), frames=k) for k in range(1, FORMS + 1)] + [
        inst("NailsPaint", "paint", x=-CANVAS_W / 2, y=-CANVAS_H / 2),
        inst("NailsNailShape", "nailShape"),
        inst("NailsPatterns", "patterns"),
        inst("NailsSparkle", "sparkle"),
    ] + [art(nail_shine(k), frames=k) for k in range(1, FORMS + 1)],
    frames=FORMS), *range(1, FORMS + 1))


# --- the preparation zones, in nail units ----------------------------------------------------

OLD_POLISH = [("#8f9a6a", "#6f7a4e"), ("#9b7b8e", "#7a5a6e"), ("#7f8fa6", "#5f6f86"),
              ("#a08a62", "#806a42"), ("#8e7aa6", "#6e5a86")]


def old_polish(k):
    """Chipped old polish, dull and cracked, with bites out of its edge."""
    light, deep = OLD_POLISH[k]
    d = ("M-44 60 C-50 30 -48 0 -44 -18 L-34 -10 L-30 -28 C-20 -36 -4 -38 4 -34 L10 -20 L18 -36 C30 -32 40 -26 44 -16 "
         "C48 4 48 30 44 60 L30 54 L24 64 C4 68 -14 66 -24 62 L-30 52 Z")
    return [path(d, vgrad(-40, 66, light, deep), alpha(OUTLINE, 0.6), 3),
            path("M-20 -6 L-8 10 L-14 26 M12 0 L20 18 L10 34", None, alpha("#3e3a30", 0.45), 3),
            ellipse(-20, 36, 9, 6, alpha("#ffe8f0", 0.85)), ellipse(22, 46, 6, 4, alpha("#ffe8f0", 0.85)),
            ellipse(-26, -12, 4, 8, alpha(WHITE, 0.35))]


def rough_tip():
    """The nail grown long and rough past its tip: a ragged, uneven edge that wants filing."""
    d = "M-42 -28 L-48 -52 L-36 -46 L-32 -70 L-20 -56 L-10 -78 L0 -58 L12 -76 L20 -54 L32 -68 L36 -46 L48 -52 L42 -28 C20 -40 -20 -40 -42 -28 Z"
    return [path(d, vgrad(-78, -28, "#fffaf0", "#f1e2cf"), OUTLINE, 3.5),
            path("M-22 -44 L-18 -52 M4 -46 L8 -56 M24 -44 L26 -52", None, alpha(OUTLINE, 0.35), 2.5)]


def cuticle():
    """Puffy, overgrown skin over the base of the nail, with a few ragged bits."""
    d = ("M-56 66 C-52 48 -40 40 -28 38 C-22 30 -10 28 -2 32 C8 26 22 28 28 36 C42 38 52 48 56 66 "
         "C40 58 20 54 0 54 C-20 54 -40 58 -56 66 Z")
    return [path(d, vgrad(28, 66, SKIN[1], SKIN_DEEP), alpha(OUTLINE, 0.8), 3),
            path("M-34 40 l-5 -10 l9 5 M8 30 l1 -10 l6 8 M36 40 l7 -8 l1 10", None, alpha(SKIN_LINE, 0.9), 2.5),
            ellipse(-16, 40, 10, 3.5, alpha(WHITE, 0.55)), ellipse(20, 38, 7, 3, alpha(WHITE, 0.45))]


S["NailsMaskZone"] = sym([art([crect(0, 0, 40, 40, CLEAR)])])
for k in range(5):
    S["NailsOldPolish%d" % (k + 1)] = sym([art(old_polish(k))], "FaceObject")
S["NailsRoughTip"] = sym([art(rough_tip())], "FaceObject")
S["NailsCuticle"] = sym([art(cuticle())], "FaceObject")


def placed(symbol, name, k):
    (cx, cy), angle, s = nail_place(k)
    return inst(symbol, name, x=cx, y=cy, r=angle, s=s)


def natural_nails():
    out = []
    for k in range(5):
        (cx, cy), angle, s = nail_place(k)
        out.append(art(nail_bed(1) + nail_shine(1), x=cx, y=cy, r=angle, s=s))
    return out


S["NailsHand"] = sym([art([soft_shadow(656, 560, 230, 120, 0.2)]), art(hand_shapes())], takes_input=False)

S["NailsBody"] = stop_at(sym(
    [inst("NailsHand")] + natural_nails()
    + [placed("NailsRoughTip", "over_2_%d" % (k + 1), k) for k in range(5)]
    + [placed("NailsOldPolish%d" % (k + 1), "alpha_1_%d" % (k + 1), k) for k in range(5)]
    + [placed("NailsCuticle", "over_3_%d" % (k + 1), k) for k in range(5)]
    + [inst("NailsMaskZone", "maskZone", x=640, y=300)]), 1)


# --- rings and bracelets ---------------------------------------------------------------------

GEMS = [("pink", "heart"), ("sky", "round"), ("lemon", "star"), ("mint", "round"), ("lilac", "flower"), ("coral", "heart")]


def gem(kind, color, cx, cy, r):
    lt, base, deep = P[color]
    fill = radial(cx - r * 0.3, cy - r * 0.4, r * 1.4, WHITE, (0.4, lt), (1, base))
    if kind == "heart":
        g = path(heart_d(cx, cy, r), fill, OUTLINE, 3)
    elif kind == "star":
        g = path(star_d(cx, cy, r * 1.2, r * 0.6), fill, OUTLINE, 3)
    elif kind == "flower":
        return [circle(cx + r * 0.6 * math.cos(rad(a)), cy + r * 0.6 * math.sin(rad(a)), r * 0.55, fill, OUTLINE, 2.5)
                for a in range(-90, 270, 72)] + [circle(cx, cy, r * 0.45, P["lemon"][1], OUTLINE, 2.5)]
    else:
        g = circle(cx, cy, r, fill, OUTLINE, 3)
    return [g, gloss(cx - r * 0.3, cy - r * 0.35, r * 0.3, r * 0.2, 0.85)]


def ring_art(i, w=92):
    """Ring i (0..5) around a finger `w` wide, seen from the back of the hand: a band and a gem."""
    color, kind = GEMS[i]
    band = P["lemon"] if i % 2 == 0 else ("#f4f6fb", "#d5dbe8", "#a9b3c8")
    return [rect(-w / 2 - 4, -9, w + 8, 18, vgrad(-9, 9, band[0], band[2]), 9, OUTLINE, 3),
            rect(-w / 2 + 4, -6, w - 8, 4, alpha(WHITE, 0.7), 2)] + gem(kind, color, 0, -4, 15)


def bracelet_art(i, w=210):
    color, kind = GEMS[i]
    lt, base, deep = P[color]
    out = [rect(-w / 2, -18, w, 36, vgrad(-18, 18, lt, base), 18, OUTLINE, OUTLINE_W)]
    beads = 7
    for b in range(beads):
        x = -w / 2 + 22 + b * (w - 44) / (beads - 1)
        if i % 3 == 0:
            out.append(circle(x, 0, 12, radial(x - 4, -4, 14, WHITE, (1, deep)), OUTLINE, 2.5))
        elif i % 3 == 1:
            out.append(path(heart_d(x, 0, 10), radial(x - 3, -4, 12, WHITE, (1, deep)), OUTLINE, 2.5))
        else:
            out.append(path(star_d(x, 0, 13, 6), radial(x - 3, -4, 14, WHITE, (1, deep)), OUTLINE, 2.5))
    out.append(rect(-w / 2 + 14, -13, w - 28, 6, alpha(WHITE, 0.6), 3))
    return out


for i in range(RINGS):
    S["NailsRing%d" % (i + 1)] = stop_at(sym([art(ring_art(i), frames=1)], frames=2, takes_input=False), 1, 2)
for i in range(BRACELETS):
    S["NailsBracelet%d" % (i + 1)] = stop_at(sym([art(bracelet_art(i), frames=1)], frames=2, takes_input=False), 1, 2)


def ring_place():
    base, angle, length, width = FINGERS[RING_FINGER]
    dx, dy = finger_dir(angle)
    return (base[0] + dx * length * 0.35, base[1] + dy * length * 0.35), angle


# The nail hints: a pointing hand that bounces over a nail for 99 frames; frame 100 shows nothing.
S["NailsNailHint"] = sym([inst("HandHint", frames=[1, 99], s=0.6)], frames=100, takes_input=False)

(ring_xy, ring_r) = ring_place()
S["NailsBodyM"] = sym(
    [inst("NailsHand")]
    + [placed("NailsNail", "nail_%d" % (k + 1), k) for k in range(5)]
    + [inst("NailsRing%d" % (i + 1), "cat_%d" % (i + 1), x=ring_xy[0], y=ring_xy[1], r=ring_r) for i in range(RINGS)]
    + [inst("NailsBracelet%d" % (i + 1), "brace_%d" % (i + 1), x=648, y=690) for i in range(BRACELETS)]
    + [inst("NailsNailHint", "hint_%d" % (k + 1), x=nail_place(k)[0][0], y=nail_place(k)[0][1] - 16) for k in range(5)])


# --- the finger close-up ----------------------------------------------------------------------

def finger_view():
    fx, fy = FINGER_NAIL
    out = [soft_shadow(fx, 780, 300, 40, 0.2)]
    # two neighbouring fingers, lower and further back, with plain nails
    for nx, top in ((fx - 330, 430), (fx + 330, 460)):
        side = path(capsule_d(nx, 900, nx, top + 120, 250), skin_fill(300, 800))
        out += union_outline([side])
        out += [ellipse(nx, top + 80, 70, 80, vgrad(top, top + 160, "#fff2f4", "#ffd2dc"), OUTLINE, 4),
                ellipse(nx - 28, top + 60, 10, 24, alpha(WHITE, 0.6))]
    out += union_outline([path(capsule_d(fx - 10, 900, fx, fy + 20, 330), skin_fill(100, 800))])
    out += [path("M%s 560 Q%s 585 %s 560" % (fx - 90, fx, fx + 90), None, alpha(SKIN_LINE, 0.55), 5),
            path("M%s 590 Q%s 610 %s 590" % (fx - 60, fx, fx + 60), None, alpha(SKIN_LINE, 0.45), 4),
            gloss(fx - 100, 520, 24, 90, 0.3),
            ellipse(fx, fy + 150, 80, 20, alpha(BLUSH, 0.18))]
    return out


S["NailsFinger"] = sym([art(finger_view()),
                        inst("NailsNail", "nail", x=FINGER_NAIL[0], y=FINGER_NAIL[1], s=FINGER_NAIL_S)])


# --- the tools in the hand ("mouseC") ---------------------------------------------------------
# Drawn with the working end at the origin, where the pointer is, and the handle down and to the
# right, clear of the finger that guides it.

S["NailsHitZone"] = hit_zone_symbol(40, 40)


def cotton_pad(cx=0, cy=0, s=1.0):
    out = []
    for dx, dy, r in ((-18, 6, 26), (14, 8, 24), (0, -12, 26), (-4, 18, 22), (22, -8, 18)):
        out.append(circle(cx + dx * s, cy + dy * s, r * s, WHITE))
    out = union_outline(out, 3.5)
    out += [circle(cx + dx * s, cy + dy * s, r * s, alpha(P["sky"][0], 0.9))
            for dx, dy, r in ((-8, 8, 12), (12, -4, 9), (4, 16, 7))]
    out += [gloss(cx - 10 * s, cy - 14 * s, 12 * s, 7 * s, 0.9)]
    return out


def remover_bottle(cx, cy, s=1.0):
    return [rect(cx - 20 * s, cy - 36 * s, 40 * s, 62 * s, vgrad(cy - 36 * s, cy + 26 * s, "#e8f7ff", P["sky"][1]), 14 * s, OUTLINE, 3.5),
            rect(cx - 12 * s, cy - 52 * s, 24 * s, 18 * s, P["lilac"][1], 5 * s, OUTLINE, 3),
            rect(cx - 12 * s, cy - 10 * s, 24 * s, 18 * s, WHITE, 5 * s),
            path(heart_d(cx, cy - 1 * s, 6 * s), P["pink"][1]),
            rect(cx - 14 * s, cy - 30 * s, 6 * s, 30 * s, alpha(WHITE, 0.6), 3 * s)]


def drops(cx, cy, s):
    return [path("M%s %s c4 8 8 12 0 16 c-8 -4 -4 -8 0 -16 Z" % (num(cx + dx * s), num(cy + dy * s)),
                 alpha(P["sky"][1], 0.85), alpha(P["sky"][2], 0.8), 2) for dx, dy in ((-30, 26), (24, 30), (2, 40))]


def file_shape(angle=38):
    """A pink emery board: its rough end at the origin, the handle down to the right."""
    L, W = 190, 34
    dx, dy = math.sin(rad(180 - angle)), -math.cos(rad(180 - angle))
    x1, y1 = dx * L, dy * L
    out = [path(capsule_d(0, 0, x1, y1, W), linear(0, 0, x1, y1, "#ffd0e4", P["pink"][1]), OUTLINE, OUTLINE_W)]
    for t in range(1, 9):
        px, py = dx * L * t / 16, dy * L * t / 16
        nx, ny = -dy * 9, dx * 9
        out.append(circle(px + nx, py + ny, 2.5, alpha("#c2497c", 0.6)))
        out.append(circle(px - nx * 0.6 + 3, py - ny * 0.6, 2, alpha("#c2497c", 0.6)))
    mx, my = dx * L * 0.75, dy * L * 0.75
    out += [path(heart_d(mx, my, 9), WHITE), path(capsule_d(dx * 110 - dy * 8, dy * 110 + dx * 8, dx * 170 - dy * 8, dy * 170 + dx * 8, 6),
                                                   alpha(WHITE, 0.6))]
    return out


def pusher_shape(angle=38):
    """A cuticle pusher: a small rounded spoon at the origin, a lilac handle down to the right."""
    L = 180
    dx, dy = math.sin(rad(180 - angle)), -math.cos(rad(180 - angle))
    out = [path(capsule_d(dx * 36, dy * 36, dx * L, dy * L, 30), linear(0, 0, dx * L, dy * L, P["lilac"][0], P["lilac"][2]),
                OUTLINE, OUTLINE_W),
           path(capsule_d(0, 0, dx * 44, dy * 44, 12), "#e1e6f0", OUTLINE, 3),
           ellipse(0, 0, 16, 12, radial(-4, -4, 18, WHITE, (1, "#b8c2d6")), OUTLINE, 3)]
    for t in (0.45, 0.62, 0.79):
        cx, cy = dx * L * t, dy * L * t
        out.append(circle(cx, cy, 6, alpha(WHITE, 0.55)))
    out.append(path(star_d(dx * L * 0.92, dy * L * 0.92, 12, 6), P["lemon"][1], OUTLINE, 2.5))
    return out


# Nail dust: frame 1 nothing, frames 2 to 24 a puff of dust that drifts and fades, then back to 1.
dust = []
for i, (ax, ay) in enumerate(((-26, -18), (18, -30), (30, 6), (-34, 14), (4, -40), (-10, 26))):
    dust.append(art([circle(0, 0, 9 - i % 3 * 2, alpha("#fff4e6", 0.95), alpha("#e9cdb4", 0.9), 2)], frames=[2, 24],
                    keys=[key(2, "out", x=0, y=0, s=0.4, a=1), key(24, x=ax * 1.6, y=ay * 1.6, s=1.2, a=0)]))
S["NailsFileDust"] = stop_at(sym(dust, frames=25, takes_input=False), 1)

S["NailsMouse"] = stop_at(sym([
    art(cotton_pad() + drops(0, 0, 1), frames=1),
    inst("NailsFileDust", frames=2),
    art(file_shape(), frames=2),
    art(pusher_shape(), frames=3),
    inst("NailsHitZone", "hitZone", frames=[1, 3]),
], frames=3, takes_input=False), 1, 2, 3)


# --- the strip ("buttons") --------------------------------------------------------------------

def disc(color, r=50):
    lt, base, deep = P[color]
    return [soft_shadow(0, r - 4, r * 0.9, 10, 0.22),
            circle(0, 0, r, radial(-r * 0.3, -r * 0.4, r * 1.5, WHITE, (0.35, lt), (1, base)), OUTLINE, OUTLINE_W),
            gloss(-r * 0.3, -r * 0.5, r * 0.4, r * 0.2, 0.6)]


def button(name, color, icon_layers, frames=80):
    """A round strip button that breathes: the disc and its icon layers (art layers)."""
    layers = [art(disc(color), keys=[key(1, "inout", s=1), key(frames // 2, "inout", s=1.05), key(frames, s=1)])]
    layers += icon_layers
    S[name] = sym(layers, frames=frames)
    return name


def icon(shapes, **place):
    return art(shapes, **place)


button("NailsBtnSoak", "sky", [icon(cotton_pad(-10, 10, 0.8)), icon(remover_bottle(24, -4, 0.75))])
button("NailsBtnFile", "pink", [icon(file_shape(), x=-34, y=-36, s=0.5)])
button("NailsBtnPush", "lilac", [icon(pusher_shape(), x=-30, y=-34, s=0.5)])

# Category buttons: forms, rings, colours, patterns, bracelets.
button("NailsCatForms", "peach", [icon(nail_bed(2) + [path(nail_form_d(2), P["coral"][1])] + nail_shine(2), x=-16, y=2, s=0.4, r=-12),
                                  icon(nail_bed(4) + [path(nail_form_d(4), P["lilac"][1])] + nail_shine(4), x=18, y=6, s=0.34, r=14)])
button("NailsCatRings", "lemon", [icon(ring_art(0, 46), y=6, s=1.0)])
button("NailsCatColors", "pink", [icon([rect(-12, -40, 24, 22, P["lilac"][2], 6, OUTLINE, 3),
                                        rect(-22, -20, 44, 50, vgrad(-20, 30, "#ff8fc8", "#ff109c"), 14, OUTLINE, 3.5),
                                        rect(-16, -14, 8, 30, alpha(WHITE, 0.6), 4)], x=-6),
                                  icon([circle(24, 22, 10, "#30cdff", OUTLINE, 2.5), circle(30, -4, 8, "#fdc13b", OUTLINE, 2.5)])])
button("NailsCatPatterns", "mint", [icon(pattern_art(2), y=-16, s=0.8), icon(pattern_art(3), x=4, y=-14, s=0.5)])
button("NailsCatBracelets", "sky", [icon(bracelet_art(4, 70), s=1.0)])

S["NailsBtnSparkle"] = sym([
    art(disc("lemon"), keys=[key(1, "inout", s=1), key(40, "inout", s=1.05), key(80, s=1)]),
    art([twinkle(-8, -6, 30)], keys=[key(1, "inout", r=0, s=1), key(40, "inout", r=20, s=1.15), key(80, r=0, s=1)]),
    art([twinkle(22, 22, 14), twinkle(-24, 26, 10)]),
], frames=80)
button("NailsBtnClear", "mint", [icon(cotton_pad(0, 4, 0.75)),
                                 icon([path("M-34 -30 Q0 -52 34 -30", None, OUTLINE, 10),
                                       path("M-34 -30 Q0 -52 34 -30", None, WHITE, 5),
                                       path(round_poly_d([(34, -44), (44, -24), (24, -22)], 3), WHITE, OUTLINE, 3)])])


def tray(x0, x1):
    return [soft_shadow((x0 + x1) / 2, 782, (x1 - x0) / 2, 14, 0.25),
            rect(x0, 664, x1 - x0, 116, vgrad(664, 780, "#ffffff", "#ffe8f1"), 40, OUTLINE, OUTLINE_W),
            rect(x0 + 20, 672, x1 - x0 - 40, 22, alpha(WHITE, 0.8), 11)]


S["NailsButtons"] = sym([
    art(tray(330, 856) + tray(FINGER_VIEW + 220, FINGER_VIEW + 1100)),
    inst("NailsBtnSoak", "alpha_1", x=TOOL_X[0], y=STRIP_Y),
    inst("NailsBtnFile", "over_2", x=TOOL_X[1], y=STRIP_Y),
    inst("NailsBtnPush", "over_3", x=TOOL_X[2], y=STRIP_Y),
] + [inst(s, "cat_%d" % (i + 1), x=CAT_X[i], y=STRIP_Y) for i, s in
     enumerate(["NailsCatForms", "NailsCatRings", "NailsCatColors", "NailsCatPatterns", "NailsCatBracelets"])] + [
    inst("NailsBtnSparkle", "sparkleBut", x=SPARKLE_X, y=STRIP_Y),
    inst("NailsBtnClear", "clearBut", x=CLEAR_X, y=STRIP_Y),
])


# --- the item panel ("panel") -----------------------------------------------------------------

def tile(color="cream"):
    lt, base, deep = P[color]
    return [crect(0, 4, 100, 100, alpha(OUTLINE, 0.15), 26),
            crect(0, 0, 100, 100, vgrad(-50, 50, WHITE, lt), 26, alpha(OUTLINE, 0.7), 3)]


def item(name, color, shapes, **place):
    """A panel item: a rounded tile with its picture."""
    S[name] = sym([art(tile(color)), art(shapes, **place)])


for f in range(1, FORMS + 1):
    item("NailsItemForm%d" % f, "peach", nail_bed(f) + nail_shine(f), s=0.5, y=2)
for i in range(RINGS):
    item("NailsItemRing%d" % (i + 1), "lemon", ring_art(i, 56), y=10)
for c in COLOR_ITEMS:
    col = NAIL_PALETTE[c]
    item("NailsItemColor%d" % c, "cream", [
        rect(-10, -40, 20, 20, P["lilac"][2], 5, OUTLINE, 3),
        rect(-28, -22, 56, 60, vgrad(-22, 38, lighten(col, 0.35), col), 18, OUTLINE, 3.5),
        rect(-20, -14, 9, 40, alpha(WHITE, 0.55), 4),
        circle(14, 20, 5, alpha(WHITE, 0.5)),
    ])
for p in range(1, PATTERNS + 1):
    item("NailsItemPattern%d" % p, "mint",
         [path(nail_form_d(1), vgrad(-40, 80, "#ffe1ec", "#ffc4d8"), OUTLINE, 4)] + pattern_art(p), s=0.62, y=-8)
for i in range(BRACELETS):
    item("NailsItemBracelet%d" % (i + 1), "sky", bracelet_art(i, 84))


def grid(names, prefix):
    layers = []
    for j, nm in enumerate(names):
        col, row = j % 2, j // 2
        x = PANEL_COLS[col] if not (j == len(names) - 1 and len(names) % 2 == 1) else sum(PANEL_COLS) / 2
        layers.append((nm, "%s_%d" % (prefix, j + 1) if prefix != "color" else "color_%d" % COLOR_ITEMS[j], x,
                       PANEL_ROWS[row]))
    return layers


PANEL_FRAMES = [
    ("NailsCatForms", grid(["NailsItemForm%d" % f for f in range(1, FORMS + 1)], "nail")),
    ("NailsCatRings", grid(["NailsItemRing%d" % (i + 1) for i in range(RINGS)], "acc")),
    ("NailsCatColors", grid(["NailsItemColor%d" % c for c in COLOR_ITEMS], "color")),
    ("NailsCatPatterns", grid(["NailsItemPattern%d" % p for p in range(1, PATTERNS + 1)], "pat")),
    ("NailsCatBracelets", grid(["NailsItemBracelet%d" % (i + 1) for i in range(BRACELETS)], "bratara")),
]

bx, by, bw, _ = PANEL_BOARD


def board(rows):
    """The panel's board, as tall as its rows of items."""
    bh = PANEL_ROWS[rows - 1] + 72 - by
    return panel_shadow(bx, by, bw, bh, 40) + [
        rect(bx, by, bw, bh, vgrad(by, by + bh, "#fffafc", "#ffe3ef"), 40, OUTLINE, OUTLINE_W),
        rect(bx + 16, by + 10, bw - 32, 20, alpha(WHITE, 0.8), 10)]


panel_layers = []
for f, (cat_symbol, items) in enumerate(PANEL_FRAMES, start=1):
    panel_layers.append(art(board((len(items) + 1) // 2), frames=f))
    panel_layers.append(inst(cat_symbol, frames=f, x=bx + bw / 2, y=by + 54, s=0.62))
    for sym_name, inst_name, x, y in items:
        panel_layers.append(inst(sym_name, inst_name, frames=f, x=x, y=y))
S["NailsPanel"] = stop_at(sym(panel_layers, frames=len(PANEL_FRAMES)), *range(1, len(PANEL_FRAMES) + 1))


# --- apply and done ---------------------------------------------------------------------------

def hand_icon():
    """A small hand with five painted nails: every nail gets it."""
    parts = [ellipse(0, 16, 30, 26)]
    tips = []
    for base, angle, length, width in FINGERS:
        bx_, by_ = (base[0] - 652) * 0.22, (base[1] - 478) * 0.22 + 16
        tx, ty = bx_ + math.sin(rad(angle)) * length * 0.22, by_ - math.cos(rad(angle)) * length * 0.22
        parts.append(path(capsule_d(bx_, by_, tx, ty, width * 0.22)))
        tips.append((tx, ty, angle, width * 0.22))
    for p in parts:
        p["fill"] = SKIN[1]
    out = union_outline(parts, 3)
    colors = ["#ff109c", "#30cdff", "#fdc13b", "#00d70b", "#c300b9"]
    for (tx, ty, angle, w), c in zip(tips, colors):
        out.append(ellipse(tx, ty + 2, w * 0.36, w * 0.46, c, OUTLINE, 2))
    return out


S["NailsApplyBut"] = sym([
    art(disc("mint", 62), keys=[key(1, "inout", s=1), key(30, "inout", s=1.08), key(60, s=1)]),
    art(hand_icon(), y=0, s=1.25),
    art([twinkle(38, -38, 14)], keys=[key(1, "inout", s=0.6), key(30, "inout", s=1.1), key(60, s=0.6)]),
], frames=60)


def tick_icon():
    return [path("M-26 2 L-8 20 L28 -20", None, OUTLINE, 20), path("M-26 2 L-8 20 L28 -20", None, WHITE, 11)]


S["NailsDoneBut"] = sym([
    art(disc("pink", 54), keys=[key(1, "inout", s=1), key(30, "inout", s=1.06), key(60, s=1)]),
    art(nail_bed(1) + [path(nail_form_d(1), "#ff7eb6")] + nail_shine(1), x=-18, y=6, s=0.34),
    art(tick_icon(), x=14, y=8, s=0.8),
], frames=60)


# --- hints ------------------------------------------------------------------------------------

# "mcHintsManicure": frames 1 to 3 point at the tool of each step; frames 4 to 7 show nothing.
S["NailsStepHints"] = stop_at(sym([
    inst("HandHint", frames=k, x=TOOL_X[k - 1] + 6, y=STRIP_Y - 66) for k in (1, 2, 3)
], frames=7, takes_input=False), *range(1, 8))
S["NailsHints"] = sym([], takes_input=False)


# --- the room ---------------------------------------------------------------------------------

def table():
    return [rect(0, 520, 1280, 280, vgrad(520, 800, "#ffe0ec", "#f7bfd6")),
            rect(0, 516, 1280, 18, "#fff2f7"),
            rect(0, 532, 1280, 6, alpha("#e59bbb", 0.5)),
            # a soft towel for the hand
            rect(400, 560, 500, 260, vgrad(560, 800, "#ffffff", "#e8f6ff"), 50),
            rect(400, 600, 500, 16, alpha(P["sky"][0], 0.9)), rect(400, 640, 500, 8, alpha(P["sky"][0], 0.9)),
            # polish bottles and a little cup on the table
            ] + sum([[rect(x - 22, 470, 44, 56, vgrad(470, 526, lighten(c, 0.3), c), 14, alpha(OUTLINE, 0.5), 3),
                      rect(x - 10, 446, 20, 26, P["lilac"][2], 6), rect(x - 14, 478, 7, 34, alpha(WHITE, 0.6), 4)]
                     for x, c in ((110, "#ff7eb6"), (170, "#6cc4ff"), (1110, "#ffd84d"), (1170, "#5fd6a8"))], []) + [
            rect(230, 480, 60, 48, vgrad(480, 528, "#fff5c2", "#ffd84d"), 14, alpha(OUTLINE, 0.5), 3),
            circle(248, 470, 12, WHITE), circle(268, 466, 14, WHITE), circle(258, 452, 12, WHITE)]


S["NailsRoom"] = sym([art(manicure_room() + table())], takes_input=False)

S["Nail"] = sym([
    inst("NailsRoom"),
    inst("NailsBody", "body"),
    inst("NailsBodyM", "bodyM"),
    inst("NailsFinger", "finger"),
    inst("Balloons", "endBalloons"),
    inst("NailsButtons", "buttons"),
    inst("NailsPanel", "panel", x=700),
    inst("NailsApplyBut", "applyBut", x=140, y=330),
    inst("NailsDoneBut", "doneBut", x=140, y=500),
    inst("NailsHints", "hints"),
    inst("NailsStepHints", "mcHintsManicure"),
    inst("ProgressBar", "progressBar", x=640, y=52, s=0.9),
    inst("HomeButton", "mcBackMeniu", x=72, y=72, s=0.9),
    inst("MusicButton", "music_button", x=190, y=72, s=0.9),
    inst("PhotoButton", "photoBut", x=1200, y=80, s=0.8),
    inst("NailsMouse", "mouseC"),
    inst("EndPop", "endPop", x=640, y=400),
    inst("CameraFlash", "flash"),
], "Nail")

if __name__ == "__main__":
    write_symbols(repo_path("content", "symbols", "nails.json"), S)
