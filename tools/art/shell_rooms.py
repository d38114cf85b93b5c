"""Room backgrounds (1280 x 800, no outlines) that station generators share: the Cleaning's
garden and the Nails' manicure room, pastel walls and furniture around an open middle where the
baby sits."""

import math

from artlib import *
from shell_parts import cloud, hills

P = PALETTE


def wall(top, bottom, pattern):
    return [rect(0, 0, 1280, 800, vgrad(0, 800, top, bottom))] + pattern


def floorboards(y, c1, c2):
    out = [rect(0, y, 1280, 800 - y, vgrad(y, 800, c1, c2)), rect(0, y, 1280, 14, lighten(c1, 0.4))]
    for i, x in enumerate(range(0, 1280, 160)):
        out.append(path("M%s %s L%s 800" % (x + 40, y + 14, x - 40 + (i % 2) * 20, ), None, alpha(darken(c2, 0.1), 0.25), 4))
    return out


def window(x, y, w, h, sky_top="#aee0ff", sky_bottom="#e6f6ff"):
    out = [rect(x - 14, y - 14, w + 28, h + 28, "#ffffff", 30),
           rect(x, y, w, h, vgrad(y, y + h, sky_top, sky_bottom), 20)]
    out += [dict(c) for c in cloud(0.45)]
    # move the small cloud into the window
    for c in out[2:]:
        for k in ("circle", "ellipse", "rect"):
            if k in c:
                c[k][0] = num(c[k][0] + x + w * 0.45)
                c[k][1] = num(c[k][1] + y + h * 0.35)
    out += [rect(x + w / 2 - 7, y, 14, h, "#ffffff"), rect(x, y + h / 2 - 7, w, 14, "#ffffff"),
            path("M%s %s L%s %s" % (x + 20, y + 60, x + 60, y + 20), None, alpha(WHITE, 0.7), 10)]
    return out


def curtain(x, y, h, color, side):
    lt, base, deep = P[color]
    w = 90
    return [path("M%s %s L%s %s C%s %s %s %s %s %s L%s %s Z" % (
        x, y, x + side * w, y, x + side * w * 0.5, y + h * 0.5, x + side * w * 0.9, y + h * 0.8, x + side * w * 0.6, y + h,
        x, y + h), vgrad(y, y + h, lt, base)),
        path("M%s %s C%s %s %s %s %s %s" % (x + side * 30, y + 10, x + side * 20, y + h * 0.4, x + side * 40,
                                               y + h * 0.7, x + side * 26, y + h - 10), None, alpha(deep, 0.3), 6)]


def garden():
    out = [rect(0, 0, 1280, 800, vgrad(0, 800, "#a6dcff", "#f0fbff")),
           circle(1080, 130, 200, radial(1080, 130, 200, alpha("#fff8c8", 0.9), (0.5, alpha("#fff2a8", 0.4)), (1, alpha("#fff2a8", 0)))),
           circle(1080, 130, 62, "#ffe680")]
    for cx, cy, s in ((220, 120, 1.0), (640, 80, 0.7), (860, 200, 0.55)):
        for c in cloud(s):
            c = dict(c)
            for k in ("circle", "ellipse", "rect"):
                if k in c:
                    c[k] = list(c[k])
                    c[k][0] = num(c[k][0] + cx)
                    c[k][1] = num(c[k][1] + cy)
            out.append(c)
    out += hills(420, "#bfeab0", "#a8df98")
    # tree
    out += [rect(120, 300, 50, 240, vgrad(300, 540, "#c98f5e", "#a86e42"), 20)]
    for dx, dy, r in ((-60, -30, 90), (50, -60, 100), (0, -140, 100), (90, 20, 70), (-90, 40, 60)):
        out.append(circle(145 + dx, 300 + dy, r, "#7fcf73"))
    for dx, dy in ((-40, -80), (60, -110), (20, -10), (100, -30), (-80, 10)):
        out.append(circle(145 + dx, 300 + dy, 12, "#ff7f8f"))
    # fence
    for x in range(300, 1280, 70):
        out.append(path(round_poly_d([(x, 560), (x, 440), (x + 22, 420), (x + 44, 440), (x + 44, 560)], 8), "#fff6ea"))
    out += [rect(290, 470, 990, 20, "#f3e2cc"), rect(290, 520, 990, 20, "#f3e2cc")]
    out += [rect(0, 540, 1280, 260, vgrad(540, 800, "#a4e392", "#78c868"))]
    for x, y, c in ((360, 600, "pink"), (420, 640, "lemon"), (980, 610, "lilac"), (1060, 650, "coral"), (1180, 600, "sky"),
                    (250, 680, "lilac"), (1140, 720, "pink"), (560, 720, "lemon"), (760, 700, "coral")):
        out.append(path("M%s %s L%s %s" % (x, y, x, y + 40), None, "#4fae4a", 6))
        for j in range(5):
            a = math.radians(j * 72)
            out.append(circle(x + 13 * math.cos(a), y + 13 * math.sin(a), 11, P[c][1]))
        out.append(circle(x, y, 8, P["lemon"][2]))
    out.append(ellipse(640, 700, 300, 50, alpha("#5fb356", 0.35)))
    return out


def manicure_room():
    dots = []
    for row, y in enumerate(range(40, 560, 70)):
        for x in range(40 + (35 if row % 2 else 0), 1280, 70):
            dots.append(circle(x, y, 6, alpha(WHITE, 0.55)))
    out = wall("#ffeee2", "#ffd9c4", dots)
    out += floorboards(600, "#e7d3ff", "#c9b0f2")
    out += [rect(80, 150, 300, 20, "#f7b9a0", 10), rect(900, 150, 300, 20, "#f7b9a0", 10),
            rect(80, 300, 300, 20, "#f7b9a0", 10)]
    colors = ["pink", "coral", "lilac", "mint", "sky", "lemon"]
    for i, x in enumerate(range(110, 380, 50)):
        c = P[colors[i % 6]]
        out += [rect(x, 98, 18, 30, "#8c6be6", 6), rect(x - 8, 124, 34, 30, c[1], 12),
                rect(x - 2, 130, 6, 14, alpha(WHITE, 0.6), 3)]
    for i, x in enumerate(range(930, 1200, 50)):
        c = P[colors[(i + 3) % 6]]
        out += [rect(x, 98, 18, 30, "#8c6be6", 6), rect(x - 8, 124, 34, 30, c[1], 12),
                rect(x - 2, 130, 6, 14, alpha(WHITE, 0.6), 3)]
    out += [circle(150, 262, 34, "#9fe0c4"), circle(230, 262, 30, "#ffd0e2"), circle(310, 262, 34, "#c8e8ff")]
    out += window(930, 220, 240, 220, "#ffd6b8", "#fff4e8")
    out += [rect(0, 560, 1280, 60, "#f8b7a0"), rect(0, 560, 1280, 14, "#ffd2c2"),
            ellipse(640, 700, 420, 60, alpha("#b39ae8", 0.35))]
    return out
