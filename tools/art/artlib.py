"""Shared shape helpers for the content generators in tools/art/.

Every generator builds plain dictionaries in the content format of docs/CONTENT.md and writes them
with `write_symbols`, so that the output is reproducible byte for byte from the committed scripts.
The API below is kept stable: other generators import it.

    from artlib import *
    sym([art([circle(0, 0, 50, fill=radial(-15, -15, 60, "#fff", "#f9c"), stroke=OUTLINE)])])
"""

import json
import math
import os

# The one warm outline colour of characters, tools and buttons, and its usual width.
OUTLINE = "#5a2a4a"
OUTLINE_W = 4

# The palette: a light, a base and a deep tone of each hue.
PALETTE = {
    "pink": ("#ffd6e8", "#ff7eb6", "#e84f93"),
    "mint": ("#d2f7e8", "#5fd6a8", "#2fae80"),
    "sky": ("#dcf1ff", "#6cc4ff", "#3a93dc"),
    "lemon": ("#fff5c2", "#ffd84d", "#f2b51f"),
    "lilac": ("#ece3ff", "#b79cff", "#8c6be6"),
    "peach": ("#ffe4d3", "#ffad80", "#f08050"),
    "coral": ("#ffd9d6", "#ff6f6a", "#e0443f"),
    "green": ("#dcf8d0", "#6bd35a", "#3fa83a"),
    "cream": ("#fffaf2", "#fff1dc", "#f3dcbc"),
}
WHITE = "#ffffff"


def num(v):
    """A number rounded for the files: integers stay integers, others keep two decimals."""
    if isinstance(v, bool):
        return v
    r = round(float(v), 2)
    return int(r) if r == int(r) else r


def _stops(colors):
    """Stops given as colours (spread evenly) or as (offset, colour) pairs."""
    out = []
    n = len(colors)
    for i, c in enumerate(colors):
        if isinstance(c, (tuple, list)):
            out.append([num(c[0]), c[1]])
        else:
            out.append([num(i / (n - 1) if n > 1 else 0), c])
    return out


def linear(x1, y1, x2, y2, *colors):
    return {"linear": [num(x1), num(y1), num(x2), num(y2)], "stops": _stops(colors)}


def radial(cx, cy, r, *colors):
    return {"radial": [num(cx), num(cy), num(r)], "stops": _stops(colors)}


def vgrad(y1, y2, *colors):
    """A vertical linear gradient from y1 to y2."""
    return linear(0, y1, 0, y2, *colors)


def alpha(color, a):
    """`#rrggbb` with an alpha of 0..1 appended."""
    return "%s%02x" % (color[:7], max(0, min(255, int(round(a * 255)))))


def mix(c1, c2, t):
    """The colour t of the way from c1 to c2."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighten(c, t):
    return mix(c, WHITE, t)


def darken(c, t):
    return mix(c, "#000000", t)


def _paint(shape, fill, stroke, width):
    if fill is not None:
        shape["fill"] = fill
    if stroke is not None:
        shape["stroke"] = stroke
        shape["width"] = num(width)
    return shape


def rect(x, y, w, h, fill=None, radius=0, stroke=None, width=OUTLINE_W):
    s = {"rect": [num(x), num(y), num(w), num(h)]}
    if radius:
        s["radius"] = num(radius)
    return _paint(s, fill, stroke, width)


def crect(cx, cy, w, h, fill=None, radius=0, stroke=None, width=OUTLINE_W):
    """A rectangle given by its centre."""
    return rect(cx - w / 2, cy - h / 2, w, h, fill, radius, stroke, width)


def circle(cx, cy, r, fill=None, stroke=None, width=OUTLINE_W):
    return _paint({"circle": [num(cx), num(cy), num(r)]}, fill, stroke, width)


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, width=OUTLINE_W):
    return _paint({"ellipse": [num(cx), num(cy), num(rx), num(ry)]}, fill, stroke, width)


def path(d, fill=None, stroke=None, width=OUTLINE_W):
    return _paint({"path": d}, fill, stroke, width)


def text(s, x, y, size, fill=OUTLINE, align="center", bold=True):
    t = {"text": s, "at": [num(x), num(y)], "size": num(size), "fill": fill}
    if align != "center":
        t["align"] = align
    if not bold:
        t["bold"] = False
    return t


def outlined_text(s, x, y, size, fill, outline=OUTLINE, spread=None, align="center"):
    """Chunky lettering: the text drawn over copies of itself in the outline colour, shifted
    around a circle, which reads as a thick round outline on every renderer."""
    spread = spread if spread is not None else max(3, size * 0.07)
    out = []
    for i in range(12):
        a = i * math.pi / 6
        out.append(text(s, x + spread * math.cos(a), y + spread * math.sin(a), size, outline, align))
    out.append(text(s, x, y + spread * 1.2, size, outline, align))
    out.append(text(s, x, y, size, fill, align))
    return out


# --- path data -----------------------------------------------------------------------------

def _p(x, y):
    return "%s %s" % (num(x), num(y))


def poly_d(points, closed=True):
    d = "M" + _p(*points[0]) + "".join(" L" + _p(*p) for p in points[1:])
    return d + (" Z" if closed else "")


def round_poly_d(points, r):
    """A closed polygon with every corner rounded: each corner is cut `r` along both of its edges
    (at most half the edge) and joined by a quadratic curve through the corner."""
    n = len(points)
    cuts = []
    for i in range(n):
        px, py = points[i - 1]
        cx, cy = points[i]
        nx, ny = points[(i + 1) % n]
        d1 = math.hypot(px - cx, py - cy)
        d2 = math.hypot(nx - cx, ny - cy)
        r1 = min(r, d1 / 2)
        r2 = min(r, d2 / 2)
        a = (cx + (px - cx) * r1 / d1, cy + (py - cy) * r1 / d1)
        b = (cx + (nx - cx) * r2 / d2, cy + (ny - cy) * r2 / d2)
        cuts.append((a, (cx, cy), b))
    d = "M" + _p(*cuts[0][2])
    for i in range(1, n + 1):
        a, c, b = cuts[i % n]
        d += " L" + _p(*a) + " Q" + _p(*c) + " " + _p(*b)
    return d + " Z"


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        rr = ro if i % 2 == 0 else ri
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def star_d(cx, cy, ro, ri=None, n=5, rot=-90, round_r=None):
    """A star with rounded points (round_r 0 for sharp ones)."""
    ri = ri if ri is not None else ro * 0.5
    round_r = ro * 0.18 if round_r is None else round_r
    pts = star_points(cx, cy, ro, ri, n, rot)
    return round_poly_d(pts, round_r) if round_r > 0 else poly_d(pts)


def heart_d(cx, cy, s):
    """A heart of width about 2s, centred near (cx, cy)."""
    return ("M%s C%s %s %s Z" % (
        _p(cx, cy + s * 0.9),
        _p(cx - s * 1.3, cy + s * 0.1) + " " + _p(cx - s * 1.05, cy - s * 1.0), _p(cx, cy - s * 0.45),
        "C" + _p(cx + s * 1.05, cy - s * 1.0) + " " + _p(cx + s * 1.3, cy + s * 0.1) + " " + _p(cx, cy + s * 0.9)))


def arc_d(cx, cy, r, a0, a1):
    """An open circular arc from angle a0 to a1 (degrees, clockwise from the +x axis)."""
    x0 = cx + r * math.cos(math.radians(a0))
    y0 = cy + r * math.sin(math.radians(a0))
    x1 = cx + r * math.cos(math.radians(a1))
    y1 = cy + r * math.sin(math.radians(a1))
    large = 1 if abs(a1 - a0) % 360 > 180 else 0
    sweep = 1 if a1 > a0 else 0
    return "M%s A%s %s 0 %d %d %s" % (_p(x0, y0), num(r), num(r), large, sweep, _p(x1, y1))


# --- light and shade -------------------------------------------------------------------------

def soft_shadow(cx, cy, rx, ry, strength=0.28, color=OUTLINE):
    """A soft contact shadow: an ellipse fading to nothing at its rim."""
    return ellipse(cx, cy, rx, ry, fill={
        "radial": [num(cx), num(cy), num(max(rx, ry))],
        "stops": [[0, alpha(color, strength)], [0.6, alpha(color, strength * 0.6)], [1, alpha(color, 0)]]})


def panel_shadow(x, y, w, h, radius, drop=14, color=OUTLINE, strength=0.22):
    """A soft drop shadow under a rounded panel: a few widening, fading copies."""
    out = []
    for i, (grow, a) in enumerate([(18, 0.25), (10, 0.45), (4, 0.7)]):
        out.append(rect(x - grow, y + drop - grow * 0.4, w + 2 * grow, h + 2 * grow * 0.7,
                        alpha(color, strength * a), radius + grow))
    return out


def light_rays():
    """Twelve warm rays of light fanning out 440 units from the origin, 13 degrees wide."""
    rays = []
    for i in range(12):
        a = math.radians(i * 30)
        b = math.radians(i * 30 + 13)
        rays.append([(0, 0), (440 * math.cos(a), 440 * math.sin(a)), (440 * math.cos(b), 440 * math.sin(b))])
    return [path(" ".join(poly_d(r) for r in rays),
                 radial(0, 0, 440, alpha("#fff6c0", 0.85), (0.6, alpha("#ffe7a0", 0.45)), (1, alpha("#ffe7a0", 0))))]


def gloss(cx, cy, rx, ry, a=0.55):
    """The highlight on a round thing: a white ellipse fading at its edge."""
    return ellipse(cx, cy, rx, ry, fill={
        "radial": [num(cx), num(cy), num(max(rx, ry))],
        "stops": [[0, alpha(WHITE, a)], [0.7, alpha(WHITE, a * 0.8)], [1, alpha(WHITE, 0)]]})


def ball(cx, cy, r, base, light=None, deep=None, outline=OUTLINE, width=OUTLINE_W):
    """A shaded round button body: radial gradient lit from the upper left, outline, highlight."""
    light = light or lighten(base, 0.45)
    deep = deep or darken(base, 0.15)
    return [
        circle(cx, cy, r, radial(cx - r * 0.35, cy - r * 0.4, r * 1.45, light, (0.55, base), (1, deep)),
               outline, width),
        gloss(cx - r * 0.28, cy - r * 0.45, r * 0.45, r * 0.25, 0.6),
    ]


def union_outline(shapes, width=OUTLINE_W, color=OUTLINE):
    """Overlapping parts drawn as one silhouette with a single outline: every part first in the
    outline colour, widened by `width` all round, then every part's own fill on top."""
    under, over = [], []
    for s in shapes:
        u = {k: v for k, v in s.items() if k not in ("fill", "stroke", "width")}
        u.update(fill=color, stroke=color, width=num(2 * width))
        under.append(u)
        over.append({k: v for k, v in s.items() if k not in ("stroke", "width")})
    return under + over


# --- layers and symbols ---------------------------------------------------------------------

_PROPS = ("x", "y", "s", "sx", "sy", "r", "a", "visible")


def _place(d, props):
    for k in _PROPS:
        if k in props and props[k] is not None:
            d[k] = num(props[k])
    return d


def key(f, tween=None, **props):
    k = {"f": f}
    _place(k, props)
    if tween:
        k["tween"] = tween
    return k


def _layer(d, frames, keys, props):
    if frames is not None:
        d["frames"] = list(frames) if isinstance(frames, (tuple, list)) else frames
    if keys:
        d["keys"] = keys
    else:
        _place(d, props)
    return d


def art(shapes, frames=None, keys=None, **props):
    """An inline artwork layer."""
    flat = []
    for s in shapes:
        flat.extend(s if isinstance(s, list) else [s])
    return _layer({"art": flat}, frames, keys, props)


def inst(symbol, name=None, frames=None, keys=None, **props):
    """An instance layer of `symbol`, named `name` when the code looks it up."""
    d = {}
    if name:
        d["name"] = name
    d["symbol"] = symbol
    return _layer(d, frames, keys, props)


def sym(layers, cls=None, frames=None, labels=None, cache=False, stop_at=None, takes_input=True):
    d = {}
    if cls:
        d["class"] = cls
    if frames:
        d["frames"] = frames
    if labels:
        d["labels"] = labels
    if cache:
        d["cache"] = True
    if not takes_input:
        d["input"] = False
    if stop_at:
        d["stopAt"] = stop_at
    d["layers"] = layers
    return d


def write_symbols(out_path, symbols, palettes=None):
    """Writes {"symbols": ...} with one symbol field, layer and shape per line; palettes, when
    given, come first, one tone per line."""
    lines = ['{']
    if palettes:
        lines.append('  "palettes": {')
        for pi, (name, p) in enumerate(palettes.items()):
            lines.append('    %s: {' % json.dumps(name))
            lines.append('      "entries": %s,' % json.dumps(p["entries"]))
            lines.append('      "tones": [')
            for ti, tone in enumerate(p["tones"]):
                lines.append('        %s%s' % (json.dumps(tone), "," if ti + 1 < len(p["tones"]) else ""))
            lines.append('      ]')
            lines.append('    }' + ("," if pi + 1 < len(palettes) else ""))
        lines.append('  },')
    lines.append('  "symbols": {')
    names = list(symbols)
    for si, name in enumerate(names):
        s = symbols[name]
        lines.append('    %s: {' % json.dumps(name))
        fields = [k for k in s if k != "layers"]
        for k in fields:
            lines.append('      %s: %s,' % (json.dumps(k), json.dumps(s[k])))
        lines.append('      "layers": [')
        layers = s.get("layers", [])
        for li, layer in enumerate(layers):
            comma = "," if li + 1 < len(layers) else ""
            if "art" in layer:
                rest = {k: v for k, v in layer.items() if k != "art"}
                head = json.dumps(rest)[1:-1]
                lines.append('        { %s"art": [' % (head + ", " if head else ""))
                for ai, shape in enumerate(layer["art"]):
                    lines.append('          %s%s' % (json.dumps(shape), "," if ai + 1 < len(layer["art"]) else ""))
                lines.append('        ] }' + comma)
            else:
                lines.append('        %s%s' % (json.dumps(layer), comma))
        lines.append('      ]')
        lines.append('    }' + ("," if si + 1 < len(names) else ""))
    lines.append('  }')
    lines.append('}')
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    with open(out_path, "w") as f:
        f.write("\n".join(lines) + "\n")


def repo_path(*parts):
    """A path inside the repository, found from this file's place (tools/art/)."""
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", *parts)
