"""The baby of the Spa and Hair stations, as shape lists and symbol builders shared by
baby_gen.py, spa_gen.py and hair_gen.py.

The head is drawn around its centre (0, 0), about 300 across. Skin is one radial gradient given
in head coordinates, so a patch of skin drawn anywhere over the head (a zone that hides the dirt
under it, the eyelids of a giggle) matches the skin exactly: `head_skin_at(x, y)` is the same
gradient seen from a point (x, y) of the head.
"""

import math

from artlib import *
from skin import SKIN, SKIN_DEEP, SKIN_LINE, BLUSH, LIP

P = PALETTE
IRIS = ("#9a6ab0", "#5a3270", "#2e1638")
TONGUE = "#ff9bb0"

HEAD_RX, HEAD_RY = 150, 140
EYE_X, EYE_Y = 58, -4       # centre of the right eye; the left one mirrors it
MOUTH_Y = 74
NOSE_Y = 34


def head_skin_at(x=0, y=0):
    """The head's skin gradient in the coordinates of a point (x, y) of the head."""
    return radial(-48 - x, -60 - y, 230, SKIN[0], (0.55, SKIN[1]), (1, SKIN[2]))


def limb_skin(x0, y0, x1, y1):
    return linear(x0, y0, x1, y1, SKIN[0], (0.6, SKIN[1]), (1, SKIN[2]))


def skin_patch(x, y, r, wobble=0.0):
    """A round patch of head skin centred on the origin, for a zone standing at head point (x, y)."""
    if wobble:
        return path(blob_d(0, 0, r, r, 0.0, wobble, 7), head_skin_at(x, y))
    return circle(0, 0, r, head_skin_at(x, y))


def blob_d(cx, cy, rx, ry, phase=0.0, wobble=0.12, lobes=6, n=36):
    """A soft closed blob: an ellipse whose radius waves `lobes` times around."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + wobble * math.sin(lobes * a + phase)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return smooth_d(pts)


def smooth_d(pts, closed=True):
    """A smooth curve through points (Catmull-Rom turned into cubics)."""
    n = len(pts)
    d = "M%s %s" % (num(pts[0][0]), num(pts[0][1]))
    count = n if closed else n - 1
    for i in range(count):
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i % n]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[n - 1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s %s %s %s %s %s" % (num(c1[0]), num(c1[1]), num(c2[0]), num(c2[1]), num(p2[0]), num(p2[1]))
    return d + (" Z" if closed else "")


# --- head -------------------------------------------------------------------------------------

def ears():
    out = []
    for sx in (-1, 1):
        out += [ellipse(sx * 142, 16, 30, 34, head_skin_at(sx * 142, 16), OUTLINE, OUTLINE_W),
                ellipse(sx * 144, 18, 14, 18, alpha(BLUSH, 0.45))]
    return out


def head_skin():
    """Ears, the head itself and its light."""
    return ears() + [
        ellipse(0, 0, HEAD_RX, HEAD_RY, head_skin_at(), OUTLINE, OUTLINE_W),
        gloss(-60, -74, 50, 26, 0.4),
    ]


def curl():
    """The little curl of hair on top of a baby's head."""
    d = "M-6 -136 C-18 -178 26 -196 44 -166 C56 -144 34 -122 16 -134 C4 -144 16 -158 26 -150"
    return [path(d, None, OUTLINE, 16), path(d, None, "#c98a52", 8), path(d, None, alpha("#f0c08a", 0.6), 3)]


def cheeks():
    return [ellipse(sx * 92, 48, 34, 20, radial(sx * 92, 48, 36, alpha(BLUSH, 0.6), (0.7, alpha(BLUSH, 0.35)),
                                              (1, alpha(BLUSH, 0))))
            for sx in (-1, 1)]


def nose():
    return [ellipse(0, NOSE_Y, 13, 9, radial(-3, NOSE_Y - 3, 14, SKIN[1], (1, SKIN_DEEP))),
            ellipse(-4, NOSE_Y - 3, 4, 2.5, alpha(WHITE, 0.7))]


# --- eyes -------------------------------------------------------------------------------------

def open_eye(sx, look=0.0):
    ex = sx * EYE_X
    return [
        ellipse(ex, EYE_Y, 32, 37, WHITE, OUTLINE, OUTLINE_W),
        circle(ex + sx * 2 + look, EYE_Y + 5, 25, radial(ex, EYE_Y - 4, 30, IRIS[0], (0.6, IRIS[1]), (1, IRIS[2]))),
        circle(ex + sx * 2 + look, EYE_Y + 7, 12, "#24102c"),
        circle(ex + 8 + look, EYE_Y - 7, 9.5, WHITE),
        circle(ex - 8 + look, EYE_Y + 16, 4.5, WHITE),
        path("M%s %s l%s %s" % (num(ex + sx * 27), EYE_Y - 20, sx * 13, -7), None, OUTLINE, 4.5),
        path("M%s %s l%s %s" % (num(ex + sx * 31), EYE_Y - 8, sx * 14, -2), None, OUTLINE, 4.5),
    ]


def half_eye(sx):
    """An eye half shut: the lid comes down over the top half."""
    ex = sx * EYE_X
    return [
        path("M%s %s A32 24 0 0 0 %s %s Z" % (ex - 32, EYE_Y + 2, ex + 32, EYE_Y + 2), WHITE, OUTLINE, OUTLINE_W),
        path("M%s %s A25 18 0 0 0 %s %s Z" % (num(ex - 22), EYE_Y + 4, num(ex + 26), EYE_Y + 4), IRIS[1]),
        path("M%s %s Q%s %s %s %s" % (ex - 33, EYE_Y + 2, ex, EYE_Y - 6, ex + 33, EYE_Y + 2), None, OUTLINE, 5),
    ]


def closed_eye(sx):
    ex = sx * EYE_X
    return [
        path("M%s %s Q%s %s %s %s" % (ex - 30, EYE_Y + 4, ex, EYE_Y + 26, ex + 30, EYE_Y + 4), None, OUTLINE, 6),
        path("M%s %s l%s %s" % (ex + sx * 30, EYE_Y + 4, sx * 12, -6), None, OUTLINE, 4.5),
        path("M%s %s l%s %s" % (ex + sx * 22, EYE_Y + 14, sx * 8, 9), None, OUTLINE, 4),
    ]


def happy_eye(sx):
    """A laughing eye: an upward arc."""
    ex = sx * EYE_X
    return [path("M%s %s Q%s %s %s %s" % (ex - 28, EYE_Y + 10, ex, EYE_Y - 22, ex + 28, EYE_Y + 10), None, OUTLINE, 7)]


def eyelid_patches():
    """Skin over both eyes, so that drawn-over eyes (laughing, asleep) hide the open ones."""
    return [path(blob_d(sx * EYE_X, EYE_Y, 40, 44, 0, 0.04, 5), head_skin_at()) for sx in (-1, 1)]


def eyes_symbol():
    """Open eyes that blink now and then. Frame labels: "normal" (open, frame 1) and "blink"
    (shut); the timeline loops: open for three seconds, then a quick blink."""
    both = lambda f: f(-1) + f(1)
    return sym([
        art(both(open_eye), frames=[1, 176]),
        art(both(half_eye), frames=[177, 178]),
        art(both(closed_eye), frames=[179, 186]),
        art(both(half_eye), frames=[187, 189]),
    ], frames=189, labels={"normal": 1, "blink": 179})


# --- mouth ------------------------------------------------------------------------------------

def smile():
    return [
        path("M-36 %s Q0 %s 36 %s Q0 %s -36 %s Z" % (MOUTH_Y - 6, MOUTH_Y + 40, MOUTH_Y - 6, MOUTH_Y + 6, MOUTH_Y - 6),
             LIP, OUTLINE, OUTLINE_W),
        path("M-16 %s Q0 %s 16 %s Q0 %s -16 %s Z" % (MOUTH_Y + 14, MOUTH_Y + 8, MOUTH_Y + 14, MOUTH_Y + 24,
                                                    MOUTH_Y + 14), TONGUE),
        path("M-41 %s Q-36 %s -31 %s" % (MOUTH_Y - 12, MOUTH_Y - 6, MOUTH_Y - 1), None, OUTLINE, 3.5),
        path("M41 %s Q36 %s 31 %s" % (MOUTH_Y - 12, MOUTH_Y - 6, MOUTH_Y - 1), None, OUTLINE, 3.5),
    ]


def laugh():
    """A wide open laughing mouth, big enough to cover the smile."""
    y = MOUTH_Y - 10
    return [
        path("M-46 %s Q0 %s 46 %s Q0 %s -46 %s Z" % (y, y + 70, y, y + 8, y), LIP, OUTLINE, OUTLINE_W),
        path("M-24 %s Q0 %s 24 %s Q0 %s -24 %s Z" % (y + 36, y + 22, y + 36, y + 52, y + 36), TONGUE),
        path("M-30 %s Q0 %s 30 %s L26 %s Q0 %s -26 %s Z" % (y + 2, y + 10, y + 2, y + 8, y + 14, y + 8), WHITE),
    ]


def mouth_symbol():
    """Frame 1 the smile the scenes hold; frame 2 a laugh, for animations that want it."""
    return dict(sym([art(smile(), frames=1), art(laugh(), frames=2)], frames=2), stopAt=1)


def giggle_face(sx_eyes=True):
    """Laughing eyes and mouth drawn over the face (the open eyes hidden under skin)."""
    out = eyelid_patches() if sx_eyes else []
    out += happy_eye(-1) + happy_eye(1) if sx_eyes else []
    out += laugh()
    return out


# --- hands and feet ---------------------------------------------------------------------------

def hand(cx, cy, s=1.0, flip=1, down=False):
    """A chubby hand seen from the back, fingers up (or hanging down, holding on to an edge);
    (cx, cy) is its palm."""
    v = 1 if down else -1
    sk = limb_skin(cx - 30 * s, cy - 40 * s, cx + 30 * s, cy + 30 * s)
    out = []
    for dx, dy, r in ((-20, 24, 11), (-7, 30, 11.5), (7, 29, 11), (19, 22, 10)):
        out.append(ellipse(cx + dx * s * flip, cy + v * dy * s, r * s, 15 * s, sk, OUTLINE, 3.5))
    out.append(ellipse(cx - 30 * s * flip, cy + v * 2 * s, 11 * s, 15 * s, sk, OUTLINE, 3.5))
    out.append(ellipse(cx, cy, 30 * s, 26 * s, sk, OUTLINE, OUTLINE_W))
    out.append(path("M%s %s Q%s %s %s %s" % (num(cx - 20 * s), num(cy + v * 10 * s), num(cx), num(cy + v * 20 * s),
                                            num(cx + 20 * s), num(cy + v * 10 * s)), sk))
    for dx in (-13, 0, 13):
        out.append(path("M%s %s l0 %s" % (num(cx + dx * s * flip), num(cy + v * 16 * s), num(v * 8 * s)), None,
                        alpha(OUTLINE, 0.45), 2.5))
    out.append(gloss(cx - 8 * s * flip, cy - 8 * s, 12 * s, 7 * s, 0.45))
    return out


def foot(cx, cy, s=1.0, r=0):
    """A baby foot, sole towards the viewer, toes up."""
    sk = limb_skin(cx - 30 * s, cy - 50 * s, cx + 30 * s, cy + 40 * s)
    out = [ellipse(cx, cy, 32 * s, 44 * s, sk, OUTLINE, OUTLINE_W)]
    for i, (dx, dy, rr) in enumerate(((-20, -40, 11), (-4, -48, 9), (10, -48, 8), (21, -42, 7), (29, -33, 6))):
        out.append(circle(cx + dx * s, cy + dy * s, rr * s, sk, OUTLINE, 3))
    out.append(ellipse(cx, cy + 6 * s, 16 * s, 22 * s, alpha(BLUSH, 0.3)))
    return out


# --- water ------------------------------------------------------------------------------------

def water_drop(cx, cy, s=1.0):
    """A drop of water at (cx, cy), `s` times its size: what the shower leaves on the baby."""
    return [
        path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            num(cx), num(cy - 16 * s), num(cx + 4 * s), num(cy - 6 * s), num(cx + 10 * s), num(cy), num(cx + 10 * s), num(cy + 6 * s),
            num(cx + 10 * s), num(cy + 14 * s), num(cx - 10 * s), num(cy + 14 * s), num(cx - 10 * s), num(cy + 6 * s)),
            vgrad(cy - 16 * s, cy + 14 * s, alpha("#e6f7ff", 0.95), alpha("#7cc6f2", 0.95)), alpha("#3a93dc", 0.8), 2.5),
        ellipse(cx - 3 * s, cy + 4 * s, 2.5 * s, 4 * s, alpha(WHITE, 0.95)),
    ]
