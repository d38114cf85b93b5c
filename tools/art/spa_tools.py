"""Shared builders for the tools of the Spa and Hair strips: a tool is a clip whose frame 1 is the
tool at rest (breathing a little), frame 2 the tool in the hand, and further frames what the tool
shows as a rubbing step goes on. Its child "hitZone" is a small invisible square at the working tip.

A held tool's origin sits under the finger, so every tool is drawn with its grip at the origin and
its working end above it, where the child can see it.
"""

from artlib import *

CLEAR = "#ffffff00"


def stop_at(symbol, *frames):
    """Marks frames on which the symbol's timeline stops when it enters them."""
    symbol["stopAt"] = list(frames) if len(frames) > 1 else frames[0]
    return symbol


def hit_zone_symbol(w, h):
    """An invisible rectangle centred on the origin: the part of a tool that touches zones."""
    return sym([art([crect(0, 0, w, h, CLEAR)])])


def tool_symbol(S, name, rest, held=None, more=(), tip=(0, -60), hit="HitZone44", breathe=True, scale=1.0):
    """Adds the tool `name` and its idle clip to S.

    rest: shapes of the tool at rest; held: shapes in the hand; more: shape lists of frames 3, 4,
    ...; tip: where the hit zone sits (before `scale`, which enlarges the drawing). Without `held` and `more` the tool has one frame (a tapping
    tool, which nothing holds still)."""
    idle = name + "Idle"
    if breathe:
        S[idle] = sym([art([rest], keys=[key(1, "inout", s=scale, r=0), key(45, "inout", s=scale * 1.05, r=-3),
                                         key(90, s=scale, r=0)])], frames=90)
    else:
        S[idle] = sym([art([rest], s=scale if scale != 1 else None)])
    tip = (tip[0] * scale, tip[1] * scale)
    big = scale if scale != 1 else None
    if held is None and not more:
        # A tapping tool: one frame, since nothing holds it still.
        S[name] = sym([art([soft_shadow(0, 62, 52, 12, 0.22)]), inst(idle),
                       inst(hit, "hitZone", x=tip[0], y=tip[1])])
        return S[name]
    held = held if held is not None else rest
    layers = [
        art([soft_shadow(0, 62, 52, 12, 0.22)], frames=1),
        inst(idle, frames=1),
        art([held], frames=2, s=big),
    ]
    for i, shapes in enumerate(more):
        layers.append(art([shapes], frames=3 + i, s=big))
    layers.append(inst(hit, "hitZone", x=tip[0], y=tip[1], frames=[1, 2 + len(more)]))
    # Tools rest on frame 1 until the scene moves them on.
    S[name] = stop_at(sym(layers, frames=2 + len(more)), 1)
    return S[name]
