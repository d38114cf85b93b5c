"""Pieces shared by the shell screens: the baby, the lettering of the name, clouds, bubbles, hills,
pills and pop-up panels."""

import math

from artlib import *
from skin import SKIN, BLUSH, LIP

P = PALETTE
HAIR = ("#c98a52", "#9c6234")

# Advance widths of Comic Neue Bold at size 100, measured once; used to space the lettering.
GLYPH_W = {"P": 56, "e": 50, "l": 25, "o": 53, "r": 41, "i": 25, "a": 52}
NAME_COLORS = ["pink", "lemon", "mint", "sky", "lilac", "peach", "green", "pink"]


def baby_head(eyes_open=True):
    """The baby's head, centred on the origin, about 250 across."""
    sk = radial(-40, -50, 190, SKIN[0], (0.55, SKIN[1]), (1, SKIN[2]))
    out = []
    for sx in (-1, 1):
        out += [circle(sx * 116, 14, 26, sk, OUTLINE, OUTLINE_W), circle(sx * 116, 14, 13, alpha(BLUSH, 0.5))]
    out += [
        ellipse(0, 0, 124, 114, sk, OUTLINE, OUTLINE_W),
        gloss(-52, -62, 40, 22, 0.45),
        path("M-4 -112 C-14 -146 22 -160 36 -136 C46 -118 28 -100 14 -110 C4 -118 14 -130 22 -124",
             None, OUTLINE, 14),
        path("M-4 -112 C-14 -146 22 -160 36 -136 C46 -118 28 -100 14 -110 C4 -118 14 -130 22 -124",
             None, HAIR[0], 7),
        ellipse(-74, 44, 24, 14, alpha(BLUSH, 0.45)),
        ellipse(74, 44, 24, 14, alpha(BLUSH, 0.45)),
        ellipse(0, 30, 9, 7, SKIN[2]),
        path("M-30 54 Q0 90 30 54 Q0 64 -30 54 Z", LIP, OUTLINE, OUTLINE_W),
        ellipse(0, 70, 11, 6, "#ff9bb0"),
    ]
    if eyes_open:
        for sx in (-1, 1):
            ex = sx * 46
            out += [
                ellipse(ex, 2, 25, 29, WHITE, OUTLINE, OUTLINE_W),
                circle(ex + sx * 2, 6, 19, radial(ex, 0, 24, "#8a5a9a", (0.6, "#4a2a5a"), (1, "#2e1638"))),
                circle(ex + 6, -3, 7.5, WHITE),
                circle(ex - 6, 14, 3.5, WHITE),
                path("M%s %s l%s %s" % (ex + sx * 21, -14, sx * 11, -5), None, OUTLINE, 4),
                path("M%s %s l%s %s" % (ex + sx * 24, -4, sx * 11, -1), None, OUTLINE, 4),
            ]
    else:
        for sx in (-1, 1):
            ex = sx * 46
            out.append(path("M%s 4 Q%s 20 %s 4" % (ex - 22, ex, ex + 22), None, OUTLINE, 5))
    return out


def baby_body(color="pink"):
    """Shoulders, onesie and little waving hands under the head; the head sits at (0, 0)."""
    lt, base, deep = P[color]
    sk = radial(0, 0, 40, SKIN[0], SKIN[2])
    return [
        soft_shadow(0, 262, 150, 22, 0.25),
        path("M-118 250 C-124 170 -80 112 0 112 C80 112 124 170 118 250 Z",
             vgrad(110, 250, lighten(base, 0.3), deep), OUTLINE, OUTLINE_W),
        path("M-40 118 Q0 150 40 118", None, WHITE, 10),
        circle(0, 170, 9, WHITE, OUTLINE, 3),
        circle(0, 206, 9, WHITE, OUTLINE, 3),
        gloss(-60, 160, 26, 40, 0.3),
    ]


def baby_arm(side):
    """An arm raised in a wave, pivoting at the shoulder (0, 0)."""
    sk = radial(side * 50, -80, 60, SKIN[0], SKIN[2])
    d = "M0 0 C%s -10 %s -40 %s -62" % (side * 24, side * 48, side * 56)
    return [
        path(d, None, OUTLINE, 40),
        path(d, None, SKIN[1], 32),
        circle(side * 60, -80, 26, sk, OUTLINE, OUTLINE_W),
        path("M%s -96 q%s -6 %s 4" % (side * 50, side * 8, side * 14), None, OUTLINE, 3),
        gloss(side * 54 - 6, -90, 9, 6, 0.6),
    ]


def letter_art(ch, size, color):
    lt, base, deep = P[color]
    fill = vgrad(-size * 0.72, 0, lighten(lt, 0.3), base)
    return outlined_text(ch, 0, 0, size, fill, OUTLINE, size * 0.06)


def name_layout(word, size, cx):
    """Centres of the letters of `word` at `size`, centred on cx, a little looser than the font."""
    extra = size * 0.06
    widths = [GLYPH_W[c] * size / 100 + extra for c in word]
    x = cx - sum(widths) / 2
    out = []
    for w in widths:
        out.append(x + w / 2)
        x += w
    return out


def cloud(scale=1.0, tint="#ffffff"):
    s = scale
    blobs = [(-70, 10, 42), (-24, -18, 56), (34, -8, 50), (78, 14, 36)]
    out = [ellipse(6 * s, 44 * s, 130 * s, 18 * s, alpha("#9cc8ea", 0.25))]
    for x, y, r in blobs:
        out.append(circle(x * s, y * s, r * s, tint))
    out.append(rect(-104 * s, 0, 214 * s, 50 * s, tint, 25 * s))
    out.append(ellipse(-30 * s, -40 * s, 30 * s, 12 * s, alpha(WHITE, 0.9)))
    return out


def bubble(r):
    return [
        circle(0, 0, r, radial(-r * 0.3, -r * 0.3, r * 1.2, alpha("#ffffff", 0.15), (0.75, alpha("#e8f6ff", 0.3)),
                               (1, alpha("#b8e2ff", 0.7))), alpha("#8fc9f0", 0.9), 3),
        ellipse(-r * 0.38, -r * 0.42, r * 0.28, r * 0.18, alpha(WHITE, 0.95)),
        circle(r * 0.42, r * 0.35, r * 0.09, alpha(WHITE, 0.8)),
    ]


def hills(y, color1, color2):
    """Two soft rolling hills across the screen, the nearer one darker."""
    return [
        path("M0 %s C200 %s 420 %s 640 %s C860 %s 1080 %s 1280 %s L1280 800 L0 800 Z" % (
            y, y - 80, y - 70, y - 20, y + 30, y - 90, y - 40), color1),
        path("M0 %s C240 %s 460 %s 700 %s C900 %s 1120 %s 1280 %s L1280 800 L0 800 Z" % (
            y + 80, y + 20, y + 40, y + 70, y + 100, y + 30, y + 50), color2),
    ]


def pill(cx, cy, w, h, color, label=None, size=None, icon=None):
    """A chunky pill button with an optional word in white."""
    lt, base, deep = P[color]
    out = [
        soft_shadow(cx, cy + h / 2 + 4, w / 2, 10, 0.22),
        crect(cx, cy, w, h, vgrad(cy - h / 2, cy + h / 2, lighten(base, 0.35), deep), h / 2, OUTLINE, OUTLINE_W),
        crect(cx, cy - h * 0.22, w - h * 0.6, h * 0.22, alpha(WHITE, 0.45), h * 0.11),
    ]
    if icon:
        out += icon
    if label:
        size = size or h * 0.4
        out += [text(label, cx, cy + size * 0.36 + 2, size, alpha(OUTLINE, 0.5)),
                text(label, cx, cy + size * 0.36, size, WHITE)]
    return out


def backdrop():
    return rect(0, 0, 1280, 800, alpha("#2b1030", 0.5))


def panel(cx, cy, w, h, top="#fffaf2", bottom="#ffe6f1", rim=None):
    x, y = cx - w / 2, cy - h / 2
    rim = rim or P["pink"][1]
    return panel_shadow(x, y, w, h, 56) + [
        rect(x, y, w, h, vgrad(y, y + h, top, bottom), 56, OUTLINE, 5),
        rect(x + 16, y + 16, w - 32, h - 32, None, 42, alpha(rim, 0.45), 4),
        rect(x + 40, y + 10, w - 80, 16, alpha(WHITE, 0.7), 8),
    ]


def lock_icon(cx, cy, s=1.0):
    return [
        path("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s" % (
            cx - 14 * s, cy - 2 * s, cx - 14 * s, cy - 14 * s, 14 * s, 14 * s, cx + 14 * s, cy - 14 * s,
            cx + 14 * s, cy - 2 * s), None, OUTLINE, 13 * s),
        path("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s" % (
            cx - 14 * s, cy - 2 * s, cx - 14 * s, cy - 14 * s, 14 * s, 14 * s, cx + 14 * s, cy - 14 * s,
            cx + 14 * s, cy - 2 * s), None, "#d8d0e8", 6 * s),
        crect(cx, cy + 12 * s, 46 * s, 36 * s, vgrad(cy - 6 * s, cy + 30 * s, "#ffe680", P["lemon"][2]), 9 * s, OUTLINE, 3.5),
        circle(cx, cy + 9 * s, 5 * s, OUTLINE),
        rect(cx - 2 * s, cy + 10 * s, 4 * s, 11 * s, OUTLINE, 2 * s),
    ]
