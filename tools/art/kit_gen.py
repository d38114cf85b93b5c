#!/usr/bin/env python3
"""Writes content/symbols/kit.json: the pieces every salon scene shares (sparkle, flash, balloons,
congratulation, check list, the recurring buttons, progress bar, hint hand)."""

import math

from artlib import *

S = {}
P = PALETTE


# --- icons drawn on buttons ------------------------------------------------------------------

def thick_line(d, color=WHITE, w=13, under=OUTLINE, uw=None):
    """A chunky round-capped stroke with an outline: the outline colour drawn wider beneath."""
    return [path(d, None, under, uw if uw is not None else w + 2 * OUTLINE_W - 1), path(d, None, color, w)]


def house_icon(cx, cy, s=1.0):
    roof = [(cx - 36 * s, cy - 2 * s), (cx, cy - 34 * s), (cx + 36 * s, cy - 2 * s)]
    return [
        crect(cx, cy + 14 * s, 50 * s, 38 * s, WHITE, 6 * s, OUTLINE, 3.5),
        path(round_poly_d(roof, 7 * s), "#ffe36e", OUTLINE, 3.5),
        crect(cx + 1 * s, cy + 22 * s, 16 * s, 22 * s, "#ff9bc6", 6 * s, OUTLINE, 3),
        circle(cx + 1 * s, cy - 12 * s, 5 * s, "#8fd3ff", OUTLINE, 2.5),
    ]


def replay_arrow(cx, cy, r=25, w=12):
    a0, a1 = -35, 235
    out = thick_line(arc_d(cx, cy, r, a0, a1), WHITE, w)
    # arrow head at the start of the arc, pointing along the turn
    ax = cx + r * math.cos(math.radians(a0))
    ay = cy + r * math.sin(math.radians(a0))
    t = math.radians(a0 - 90)  # backwards along the arc
    n = math.radians(a0)
    tip = (ax + 24 * math.cos(t), ay + 24 * math.sin(t))
    b1 = (ax + 18 * math.cos(n) - 2 * math.cos(t), ay + 18 * math.sin(n) - 2 * math.sin(t))
    b2 = (ax - 18 * math.cos(n) - 2 * math.cos(t), ay - 18 * math.sin(n) - 2 * math.sin(t))
    out.append(path(round_poly_d([tip, b1, b2], 3), WHITE, OUTLINE, 3.5))
    return out


def cross_icon(cx, cy, h=17, w=13):
    d = "M%s %s L%s %s M%s %s L%s %s" % (cx - h, cy - h, cx + h, cy + h, cx + h, cy - h, cx - h, cy + h)
    return thick_line(d, WHITE, w)


def tick_d(cx, cy, s=1.0):
    return "M%s %s L%s %s L%s %s" % (num(cx - 20 * s), num(cy + 1 * s), num(cx - 5 * s), num(cy + 16 * s),
                                      num(cx + 22 * s), num(cy - 15 * s))


def tick_icon(cx, cy, s=1.0, color=WHITE):
    return thick_line(tick_d(cx, cy, s), color, 13 * s)


def button(base, r=56, shadow=True):
    out = []
    if shadow:
        out.append(soft_shadow(0, r * 0.92, r * 0.85, r * 0.22, 0.25))
    out += ball(0, 0, r, base)
    return out


# --- recurring controls ----------------------------------------------------------------------

S["HomeButton"] = sym([art(button(P["coral"][1]) + house_icon(0, 2))])
S["ReplayButton"] = sym([art(button(P["green"][1]) + replay_arrow(0, 2))])
S["CloseButton"] = sym([art(button(P["coral"][2], 48) + cross_icon(0, 0))])
S["OkButton"] = sym([art(button(P["green"][1]) + tick_icon(0, 2, 1.15))])


def arrow_art(direction):
    sx = 1 if direction > 0 else -1
    pts = [(-42 * sx, -58), (54 * sx, 0), (-42 * sx, 58)]
    return [
        soft_shadow(4, 62, 48, 12, 0.22),
        path(round_poly_d(pts, 22), radial(-14 * sx, -24, 100, "#fff3a8", (0.5, P["lemon"][1]), (1, P["peach"][1])),
             OUTLINE, OUTLINE_W),
        path(round_poly_d([(-30 * sx, -38), (8 * sx, -16), (-30 * sx, 2)], 10), alpha(WHITE, 0.45)),
    ]


S["ArrowLeft"] = sym([art(arrow_art(-1))])
S["ArrowRight"] = sym([art(arrow_art(1))])


def clipboard(cx, cy, w, h, s=1.0, ticks=3, board=None):
    board = board or P["lilac"]
    out = [
        crect(cx, cy, w, h, vgrad(cy - h / 2, cy + h / 2, board[1], board[2]), 16 * s, OUTLINE, OUTLINE_W),
        crect(cx, cy + 6 * s, w - 22 * s, h - 36 * s, WHITE, 9 * s, OUTLINE, 3),
        crect(cx, cy - h / 2 + 4 * s, w * 0.42, 24 * s, vgrad(cy - h / 2 - 8, cy - h / 2 + 16, "#fff7c9", P["lemon"][2]),
              10 * s, OUTLINE, 3),
        circle(cx, cy - h / 2 - 6 * s, 7 * s, P["lemon"][1], OUTLINE, 3),
    ]
    top = cy - h / 2 + 34 * s
    step = (h - 58 * s) / ticks
    for i in range(ticks):
        y = top + step * (i + 0.5)
        out += [path(tick_d(cx - w * 0.22, y, 0.45 * s), None, P["green"][2], 6 * s),
                rect(cx - w * 0.06, y - 3 * s, w * 0.36, 7 * s, lighten(board[2], 0.35), 3.5 * s)]
    return out


S["CheckButton"] = sym([art([soft_shadow(0, 70, 50, 12, 0.25)] + clipboard(0, 0, 100, 128))])


def camera(cx, cy, s=1.0, body=None):
    body = body or P["sky"]
    w, h = 140 * s, 96 * s
    out = [
        crect(cx - 30 * s, cy - h / 2 - 6 * s, 46 * s, 26 * s, P["coral"][1], 8 * s, OUTLINE, 3.5),
        crect(cx + 40 * s, cy - h / 2 - 2 * s, 26 * s, 16 * s, "#fff6b0", 5 * s, OUTLINE, 3),
        crect(cx, cy, w, h, vgrad(cy - h / 2, cy + h / 2, lighten(body[1], 0.35), body[2]), 24 * s, OUTLINE, OUTLINE_W),
        rect(cx - w / 2 + 2, cy - 6 * s, w - 4, 20 * s, alpha(body[2], 0.5)),
        circle(cx, cy + 4 * s, 38 * s, "#fdfbff", OUTLINE, OUTLINE_W),
        circle(cx, cy + 4 * s, 28 * s, radial(cx - 8 * s, cy - 6 * s, 36 * s, "#9fc6ff", (0.5, "#4a5fc0"), (1, "#2b2a63")),
               OUTLINE, 3),
        gloss(cx - 9 * s, cy - 6 * s, 11 * s, 7 * s, 0.85),
        circle(cx + 10 * s, cy + 14 * s, 4 * s, alpha(WHITE, 0.6)),
        gloss(cx - 30 * s, cy - h / 2 + 16 * s, 28 * s, 7 * s, 0.5),
    ]
    return out


# The photo button breathes so that it reads as something new to press.
S["PhotoButton"] = sym([
    art([soft_shadow(0, 62, 66, 13, 0.25)]),
    art([camera(0, 0)], keys=[key(1, "inout", s=1), key(30, "inout", s=1.07), key(60, s=1)]),
])

# --- progress bar ----------------------------------------------------------------------------

BAR_W, BAR_H = 440, 54
FILL_W, FILL_H = BAR_W - 20, BAR_H - 20
S["ProgressFill"] = sym([art([
    rect(0, -FILL_H / 2, FILL_W, FILL_H, linear(0, 0, FILL_W, 0, P["pink"][1], P["lemon"][1], P["mint"][1]), FILL_H / 2),
    rect(6, -FILL_H / 2 + 4, FILL_W - 12, FILL_H * 0.3, alpha(WHITE, 0.5), FILL_H * 0.15),
])])
S["ProgressBar"] = sym([
    art([soft_shadow(0, BAR_H / 2 + 6, BAR_W / 2, 10, 0.2),
         crect(0, 0, BAR_W, BAR_H, vgrad(-BAR_H / 2, BAR_H / 2, "#f3e6f0", "#fffafc"), BAR_H / 2, OUTLINE, OUTLINE_W)]),
    inst("ProgressFill", "pMask", x=-FILL_W / 2, y=0),
    art([rect(-BAR_W / 2 + 14, -BAR_H / 2 + 6, BAR_W - 28, 8, alpha(WHITE, 0.55), 4),
         path(star_d(BAR_W / 2 + 8, 0, 38, 18), radial(BAR_W / 2, -10, 44, "#fff8c0", (0.6, P["lemon"][1]), (1, P["lemon"][2])),
              OUTLINE, OUTLINE_W),
         gloss(BAR_W / 2 - 2, -12, 10, 6, 0.7)]),
])

# --- hint hand -------------------------------------------------------------------------------

SKIN = ("#fff0e4", "#ffd9bd", "#f0b894")


def hand_art():
    """A hand pointing down, the fingertip at the origin."""
    sk = vgrad(-150, 0, SKIN[0], SKIN[2])
    parts = [rect(-8, -134, 80, 88, sk, 30), rect(-14, -90, 28, 90, sk, 14), ellipse(-14, -98, 15, 24, sk)]
    return union_outline(parts) + [
        path("M14 -62 C24 -68 32 -58 28 -48", None, OUTLINE, 3),
        path("M32 -66 C42 -72 52 -62 46 -50", None, OUTLINE, 3),
        path("M50 -70 C60 -76 68 -66 62 -56", None, OUTLINE, 3),
        path("M-6 -20 q6 3 12 0", None, alpha(SKIN[2], 0.9), 2.5),
        ellipse(0, -12, 7, 8, alpha(WHITE, 0.7)),
        gloss(22, -112, 20, 9, 0.55),
        crect(32, -146, 92, 36, vgrad(-164, -128, P["lilac"][1], P["lilac"][2]), 14, OUTLINE, OUTLINE_W),
        crect(32, -154, 70, 8, alpha(WHITE, 0.5), 4),
    ]


S["HandHint"] = sym([
    art([soft_shadow(0, 6, 26, 8, 0.3)], keys=[key(1, "inout", s=1), key(18, "inout", s=0.6, a=0.5), key(36, s=1, a=1)]),
    art([hand_art()], keys=[key(1, "inout", y=0, sy=0.96), key(4, "inout", y=0, sy=1),
                            key(18, "inout", y=-36), key(36, y=0, sy=0.96)]),
], frames=36, takes_input=False)

# --- sparkle ---------------------------------------------------------------------------------

STAR_COLORS = {"Gold": P["lemon"], "Pink": P["pink"], "Blue": P["sky"], "Mint": P["mint"]}
for cname, (lt, base, deep) in STAR_COLORS.items():
    S["KitStar" + cname] = sym([art([
        path(star_d(0, 0, 30, 15), radial(-6, -10, 36, "#ffffff", (0.35, lt), (1, base)), OUTLINE, 3),
        gloss(-6, -8, 7, 5, 0.8),
    ])])
S["KitTwinkle"] = sym([art([
    path(star_d(0, 0, 22, 6, 4, -90, 3), radial(0, 0, 22, "#ffffff", (0.5, "#fffbd0"), (1, "#ffe680"))),
])])

spark = [
    art([circle(0, 0, 90, radial(0, 0, 90, alpha("#fffbe0", 0.95), (0.45, alpha("#ffe98a", 0.6)), (1, alpha("#ffd84d", 0))))],
        keys=[key(1, "out", s=0.2, a=1), key(10, "in", s=1.15, a=0.9), key(42, s=1.6, a=0)]),
    art([circle(0, 0, 60, None, alpha("#fff3a0", 0.9), 8)],
        keys=[key(1, "out", s=0.3, a=1), key(22, s=2.2, a=0), key(42, a=0)]),
]
names = ["Gold", "Pink", "Gold", "Blue", "Gold", "Mint", "Gold", "Pink"]
for i in range(8):
    ang = math.radians(i * 45 - 90 + 10)
    r1, r2 = 125, 165
    spark.append(inst("KitStar" + names[i], keys=[
        key(1, "out", x=0, y=0, s=0.3, r=0),
        key(22, "in", x=r1 * math.cos(ang), y=r1 * math.sin(ang), s=1.05, r=120),
        key(42, x=r2 * math.cos(ang), y=r2 * math.sin(ang), s=0.35, r=200, a=0)]))
for i in range(6):
    ang = math.radians(i * 60 - 60)
    r = 80 if i % 2 else 100
    spark.append(inst("KitTwinkle", keys=[
        key(1, "none", x=r * 0.4 * math.cos(ang), y=r * 0.4 * math.sin(ang), s=0, a=0),
        key(6 + i * 2, "out", s=0.2, a=1),
        key(20 + i * 2, "inout", x=r * math.cos(ang), y=r * math.sin(ang), s=1.2, r=45),
        key(36 + i, s=0, r=90, a=0), key(42, a=0)]))
S["SparkEffect"] = sym(spark, "SparkEffect", frames=42)

# --- camera flash ----------------------------------------------------------------------------

# Frame 1 is the rest frame (nothing shows); frames 2 to 32 are the flash fading out.
S["CameraFlash"] = sym([
    art([rect(0, 0, 1280, 800, WHITE)], frames=[2, 32],
        keys=[key(2, "none", a=1), key(5, "out", a=1), key(32, a=0)]),
], frames=32, labels={"none": 1, "flash": 2}, stop_at=[1, 32])

# --- balloons --------------------------------------------------------------------------------

BALLOON_COLORS = {"Pink": P["pink"], "Sky": P["sky"], "Lemon": P["lemon"], "Mint": P["mint"],
                  "Lilac": P["lilac"], "Coral": P["coral"]}
for bi, (cname, (lt, base, deep)) in enumerate(BALLOON_COLORS.items()):
    body = [
        path("M0 0 C-8 30 10 52 -4 80 C-14 100 6 112 0 130", None, OUTLINE, 3),
        path(round_poly_d([(0, -6), (-10, 10), (10, 10)], 3), deep, OUTLINE, 3),
        path("M0 -4 C-40 -10 -58 -56 -56 -88 C-54 -128 -28 -150 0 -150 C28 -150 54 -128 56 -88 C58 -56 40 -10 0 -4 Z",
             radial(-18, -104, 100, lighten(lt, 0.4), (0.45, base), (1, deep)), OUTLINE, OUTLINE_W),
        ellipse(-22, -110, 12, 22, alpha(WHITE, 0.65)),
        circle(-12, -80, 5, alpha(WHITE, 0.5)),
    ]
    period = 50 + bi * 6
    S["KitBalloon" + cname] = sym([art([body], keys=[
        key(1, "inout", x=-8, r=-6), key(period // 2, "inout", x=8, r=6), key(period, x=-8, r=-6)])],
        frames=period)

LOOP = 120
BOTTOM, TOP = 1020, -150
speed = (BOTTOM - TOP) / LOOP
balloons = []
order = ["Pink", "Sky", "Lemon", "Mint", "Lilac", "Coral", "Pink", "Sky", "Lemon"]
# Evenly spread heights; neighbours in height stand far apart across the screen.
xs = [110, 760, 300, 1150, 500, 960, 200, 640, 1060]
offsets = [k * LOOP // 9 for k in range(9)]
scales = [1.05, 1.0, 0.85, 1.1, 0.9, 0.95, 0.8, 0.85, 0.75]
for cname, x, o, sc in zip(order, xs, offsets, scales):
    def y_at(f):
        return BOTTOM - speed * ((f - 1 + o) % LOOP)
    keys = [key(1, x=x, y=y_at(1), s=sc)]
    top_frame = LOOP - o  # the frame where this balloon reaches the top, then starts again below
    if o > 0:
        keys.append(key(top_frame, "none", y=y_at(top_frame)))
        keys.append(key(top_frame + 1, y=BOTTOM))
    keys.append(key(LOOP, y=y_at(LOOP)))
    balloons.append(inst("KitBalloon" + cname, keys=keys))
S["Balloons"] = sym(balloons, frames=LOOP)

# --- congratulation pop-up -------------------------------------------------------------------

# The rays spread beyond the panel: they take no press, so the scene's tools stay usable around
# the grown pop-up. They turn with the pop-up's own 90-frame loop (twelve rays: a 30 degree turn
# comes back to the start).
S["KitRays"] = sym([art(light_rays())], cls="PassThroughClip")

S["KitStarPulse"] = sym([art([
    path(star_d(0, 0, 52, 26), radial(-10, -18, 64, "#ffffff", (0.3, "#fff4a8"), (1, P["lemon"][2])), OUTLINE, OUTLINE_W),
    gloss(-12, -14, 12, 8, 0.85),
], keys=[key(1, "inout", s=1, r=-4), key(30, "inout", s=1.1, r=4), key(60, s=1, r=-4)])], frames=60)


def trophy(cx, cy):
    gold = linear(cx - 70, 0, cx + 70, 0, "#ffe37a", (0.35, "#fff6c8"), (0.7, "#ffcf3a"), (1, "#e9a71c"))
    return [
        soft_shadow(cx, cy + 96, 90, 14, 0.25),
        path("M%s %s C%s %s %s %s %s %s" % (cx - 58, cy - 60, cx - 112, cy - 64, cx - 104, cy + 8, cx - 42, cy + 10),
             None, OUTLINE, 22),
        path("M%s %s C%s %s %s %s %s %s" % (cx - 58, cy - 60, cx - 112, cy - 64, cx - 104, cy + 8, cx - 42, cy + 10),
             None, "#ffd54a", 12),
        path("M%s %s C%s %s %s %s %s %s" % (cx + 58, cy - 60, cx + 112, cy - 64, cx + 104, cy + 8, cx + 42, cy + 10),
             None, OUTLINE, 22),
        path("M%s %s C%s %s %s %s %s %s" % (cx + 58, cy - 60, cx + 112, cy - 64, cx + 104, cy + 8, cx + 42, cy + 10),
             None, "#ffd54a", 12),
        crect(cx, cy + 80, 120, 26, vgrad(cy + 67, cy + 93, P["pink"][1], P["pink"][2]), 10, OUTLINE, OUTLINE_W),
        crect(cx, cy + 56, 34, 36, gold, 6, OUTLINE, OUTLINE_W),
        path("M%s %s L%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            cx - 72, cy - 80, cx + 72, cy - 80, cx + 72, cy - 10, cx + 40, cy + 36, cx, cy + 38,
            cx - 40, cy + 36, cx - 72, cy - 10, cx - 72, cy - 80), gold, OUTLINE, OUTLINE_W),
        ellipse(cx, cy - 80, 72, 12, "#fff1a8", OUTLINE, OUTLINE_W),
        path(star_d(cx, cy - 26, 26, 13), "#ffffff", OUTLINE, 3),
        ellipse(cx - 44, cy - 40, 9, 26, alpha(WHITE, 0.6)),
    ]


def ribbon(cx, cy, w):
    h = 70
    out = []
    for sx in (-1, 1):
        tail = [(cx + sx * (w / 2 - 30), cy - h / 2 + 18), (cx + sx * (w / 2 + 44), cy - h / 2 + 18),
                (cx + sx * (w / 2 + 20), cy + 4 + 18), (cx + sx * (w / 2 + 44), cy + h / 2 + 18),
                (cx + sx * (w / 2 - 30), cy + h / 2 + 18)]
        out.append(path(round_poly_d(tail, 6), P["pink"][2], OUTLINE, OUTLINE_W))
    out.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        cx - w / 2, cy - h / 2, cx, cy - h / 2 - 26, cx + w / 2, cy - h / 2,
        cx + w / 2, cy + h / 2, cx, cy + h / 2 - 26, cx - w / 2, cy + h / 2),
        vgrad(cy - h / 2 - 20, cy + h / 2, "#ffb3d6", P["pink"][1]), OUTLINE, OUTLINE_W))
    out.append(path("M%s %s Q%s %s %s %s" % (cx - w / 2 + 20, cy - h / 2 + 14, cx, cy - h / 2 - 10, cx + w / 2 - 20,
                                            cy - h / 2 + 14), None, alpha(WHITE, 0.55), 6))
    return out


PW, PH = 660, 480
confetti = []
for i, (x, y, c) in enumerate([(-250, -100, "pink"), (230, -120, "sky"), (-210, 40, "lemon"), (250, 20, "mint"),
                                (-150, -150, "lilac"), (170, -40, "coral"), (-260, -30, "mint"), (200, 90, "pink")]):
    if i % 2:
        confetti.append(crect(x, y, 18, 10, P[c][1], 4))
    else:
        confetti.append(circle(x, y, 8, P[c][1]))
S["KitTrophy"] = sym([art(trophy(0, 0))])
S["EndPop"] = sym([
    inst("KitRays", keys=[key(1, r=0), key(90, r=30 * 89 / 90)]),
    art(panel_shadow(-PW / 2, -PH / 2, PW, PH, 60) + [
        rect(-PW / 2, -PH / 2, PW, PH, vgrad(-PH / 2, PH / 2, "#fffaf0", "#ffe2ef"), 60, OUTLINE, 5),
        rect(-PW / 2 + 18, -PH / 2 + 18, PW - 36, PH - 36, None, 44, alpha(P["pink"][1], 0.5), 4),
        ellipse(0, 40, 240, 150, radial(0, 40, 240, alpha("#fff3b0", 0.9), (1, alpha("#fff3b0", 0)))),
    ] + confetti + ribbon(0, -PH / 2 + 10, 420)),
    inst("KitTrophy", keys=[key(1, "inout", y=10, s=1.3), key(45, "inout", y=0, s=1.34), key(90, y=10, s=1.3)]),
    inst("KitStarPulse", x=-120, y=-PH / 2 - 34, s=0.75),
    inst("KitStarPulse", x=120, y=-PH / 2 - 34, s=0.75),
    inst("KitStarPulse", x=0, y=-PH / 2 - 56, s=1.05),
    inst("ReplayButton", "mcReply", x=-150, y=PH / 2 - 20, s=1.15),
    inst("HomeButton", "home", x=150, y=PH / 2 - 20, s=1.15),
], frames=90)

# --- check list ------------------------------------------------------------------------------

S["CheckMark"] = sym([
    art([crect(0, 4, 76, 76, alpha(OUTLINE, 0.18), 22),
         crect(0, 0, 76, 76, vgrad(-38, 38, "#ffffff", "#f3ecf7"), 22, OUTLINE, OUTLINE_W)], frames=[1, 2]),
    art(thick_line(tick_d(2, 0, 1.3), P["green"][1], 15) + [
        path(tick_d(2, 0, 1.3), None, alpha(WHITE, 0.45), 4)], frames=2),
], frames=2, stop_at=[1, 2])


def step_icon(i, cx, cy):
    """A small generic picture for a step: a soft tile with one of eleven friendly symbols."""
    hue = ["sky", "mint", "lemon", "pink", "lilac", "peach", "green", "coral", "sky", "lemon", "pink"][i]
    lt, base, deep = P[hue]
    out = [crect(cx, cy, 84, 84, vgrad(cy - 42, cy + 42, lt, lighten(base, 0.45)), 24, alpha(OUTLINE, 0.45), 3)]
    k = i % 11
    if k == 0:  # water drop
        out.append(path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            cx, cy - 28, cx + 6, cy - 14, cx + 24, cy, cx + 22, cy + 12, cx + 20, cy + 34, cx - 20, cy + 34,
            cx - 22, cy + 12) + " C%s %s %s %s %s %s" % (cx - 24, cy, cx - 6, cy - 14, cx, cy - 28),
            radial(cx - 6, cy, 30, "#e8f6ff", P["sky"][1]), OUTLINE, 3))
    elif k == 1:  # bubbles
        for bx, by, br in ((-10, 6, 18), (14, -12, 12), (16, 16, 8)):
            out += [circle(cx + bx, cy + by, br, alpha("#e6fbff", 0.9), OUTLINE, 3), gloss(cx + bx - br * 0.35, cy + by - br * 0.4, br * 0.3, br * 0.2, 0.9)]
    elif k == 2:  # star
        out.append(path(star_d(cx, cy + 2, 28, 14), P["lemon"][1], OUTLINE, 3))
    elif k == 3:  # heart
        out.append(path(heart_d(cx, cy + 2, 22), P["pink"][1], OUTLINE, 3))
    elif k == 4:  # flower
        for j in range(5):
            a = math.radians(j * 72 - 90)
            out.append(circle(cx + 14 * math.cos(a), cy + 14 * math.sin(a), 11, P["lilac"][1], OUTLINE, 3))
        out.append(circle(cx, cy, 9, P["lemon"][1], OUTLINE, 3))
    elif k == 5:  # sun
        for j in range(8):
            a = math.radians(j * 45)
            out.append(path("M%s %s L%s %s" % (cx + 20 * math.cos(a), cy + 20 * math.sin(a), cx + 30 * math.cos(a),
                                                 cy + 30 * math.sin(a)), None, P["peach"][2], 5))
        out.append(circle(cx, cy, 16, P["lemon"][1], OUTLINE, 3))
    elif k == 6:  # leaf
        out.append(path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            cx - 22, cy + 22, cx - 26, cy - 10, cx, cy - 28, cx + 24, cy - 24, cx + 26, cy, cx + 8, cy + 24,
            cx - 22, cy + 22), P["green"][1], OUTLINE, 3))
        out.append(path("M%s %s Q%s %s %s %s" % (cx - 18, cy + 18, cx, cy, cx + 14, cy - 14), None, OUTLINE, 2.5))
    elif k == 7:  # bow
        out.append(path(round_poly_d([(cx, cy), (cx - 28, cy - 16), (cx - 28, cy + 16)], 6), P["coral"][1], OUTLINE, 3))
        out.append(path(round_poly_d([(cx, cy), (cx + 28, cy - 16), (cx + 28, cy + 16)], 6), P["coral"][1], OUTLINE, 3))
        out.append(circle(cx, cy, 8, P["coral"][2], OUTLINE, 3))
    elif k == 8:  # comb
        out.append(crect(cx, cy - 10, 52, 16, P["sky"][1], 7, OUTLINE, 3))
        for j in range(6):
            out.append(rect(cx - 22 + j * 8.6, cy - 4, 4, 22, P["sky"][1], 2, OUTLINE, 2))
    elif k == 9:  # gem
        pts = [(cx - 24, cy - 8), (cx - 12, cy - 22), (cx + 12, cy - 22), (cx + 24, cy - 8), (cx, cy + 26)]
        out.append(path(round_poly_d(pts, 4), radial(cx - 6, cy - 10, 36, "#ffffff", P["sky"][1]), OUTLINE, 3))
        out.append(path(poly_d([(cx - 24, cy - 8), (cx + 24, cy - 8)], False), None, OUTLINE, 2))
    else:  # crown
        pts = [(cx - 26, cy + 16), (cx - 26, cy - 16), (cx - 12, cy - 2), (cx, cy - 22), (cx + 12, cy - 2),
               (cx + 26, cy - 16), (cx + 26, cy + 16)]
        out.append(path(round_poly_d(pts, 4), P["lemon"][1], OUTLINE, 3))
        out.append(circle(cx, cy + 6, 5, P["pink"][1], OUTLINE, 2))
    return out


def check_list(name, marks, cols):
    rows = (marks + cols - 1) // cols
    bx, by, bw, bh = 190, 80, 900, 640
    px, py, pw, ph = bx + 40, by + 56, bw - 80, bh - 130
    col_x = [px + pw * (c + 0.5) / cols - 50 for c in range(cols)]
    row_y = [py + 30 + (ph - 60) * (r + 0.5) / rows for r in range(rows)]
    board = [rect(0, 0, 1280, 800, alpha("#2b1030", 0.45))]
    board += panel_shadow(bx, by, bw, bh, 54)
    board += [
        rect(bx, by, bw, bh, vgrad(by, by + bh, "#c9b2ff", P["lilac"][2]), 54, OUTLINE, 5),
        rect(bx + 10, by + 10, bw - 20, 30, alpha(WHITE, 0.3), 15),
        rect(px, py, pw, ph, vgrad(py, py + ph, "#ffffff", "#fdf6ff"), 30, OUTLINE, OUTLINE_W),
    ]
    for r in range(rows):
        y = row_y[r] + 50
        if r + 1 < rows:
            board.append(path("M%s %s L%s %s" % (px + 30, y, px + pw - 30, y), None, alpha(P["lilac"][1], 0.45), 3))
    board += [
        crect(640, by + 4, 220, 62, vgrad(by - 26, by + 34, "#fff7c9", P["lemon"][2]), 24, OUTLINE, OUTLINE_W),
        crect(640, by - 2, 170, 14, alpha(WHITE, 0.5), 7),
        circle(640, by - 34, 20, P["lemon"][1], OUTLINE, OUTLINE_W),
        circle(640, by - 34, 8, "#fff5e0", OUTLINE, 3),
    ]
    for i in range(marks):
        board += step_icon(i, col_x[i % cols], row_y[i // cols])
    layers = [art(board)]
    for i in range(marks):
        layers.append(inst("CheckMark", "check_%d" % i, x=col_x[i % cols] + 104, y=row_y[i // cols]))
    layers.append(inst("OkButton", "ok", x=640, y=by + bh - 4, s=1.1))
    layers.append(inst("CloseButton", "closeBtn", x=bx + bw - 14, y=by + 14))
    S[name] = sym(layers)


check_list("CheckList8", 9, 3)
check_list("CheckList10", 11, 4)
check_list("CheckList", 11, 4)

write_symbols(repo_path("content", "symbols", "kit.json"), S)
