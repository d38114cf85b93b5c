#!/usr/bin/env python3
"""Writes content/symbols/gate.json: the grown-ups' check that stands before every link out of the
game (three numbers written in words, tapped on a keypad of digits), and the switch for it in the
pop-up for parents."""

from artlib import *
from shell_parts import backdrop, lock_icon, panel

S = {}
P = PALETTE

ONES = ["", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]
TEENS = ["ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
         "nineteen"]
TENS = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"]

# The numbers asked for run from 10 to 99: two digits each, six taps for the three of them.
FIRST_NUMBER, LAST_NUMBER = 10, 99


def words(n):
    if n < 20:
        return TEENS[n - 10]
    tens, ones = divmod(n, 10)
    return TENS[tens] + ("-" + ONES[ones] if ones else "")


# One frame per number, frame 1 showing FIRST_NUMBER; the code stops on the number it asks for.
S["GateNumber"] = sym([
    art([text(words(n), 0, 12, 34, OUTLINE)], frames=[n - FIRST_NUMBER + 1, n - FIRST_NUMBER + 1])
    for n in range(FIRST_NUMBER, LAST_NUMBER + 1)
], frames=LAST_NUMBER - FIRST_NUMBER + 1, stop_at=1)

# A place for one tapped digit: an empty ring, then a star once the digit is in.
S["GateSlot"] = sym([
    art([circle(0, 0, 13, alpha(WHITE, 0.9), alpha(OUTLINE, 0.45), 3)], frames=[1, 1]),
    art([circle(0, 0, 15, vgrad(-15, 15, lighten(P["lemon"][1], 0.3), P["lemon"][2]), OUTLINE, 3),
         path(star_d(0, 1, 9, 4), WHITE)], frames=[2, 2]),
], frames=2, stop_at=1)

# The keys, each its own soft square in a colour of the palette; the digit is the key's.
KEY_COLORS = ["sky", "pink", "lemon", "mint", "lilac", "peach", "green", "coral", "sky", "pink"]
for digit in range(10):
    lt, base, deep = P[KEY_COLORS[digit]]
    S["GateKey%d" % digit] = sym([art([
        soft_shadow(0, 54, 46, 9, 0.22),
        crect(0, 0, 104, 104, vgrad(-52, 52, lighten(base, 0.45), base), 30, OUTLINE, OUTLINE_W),
        crect(0, -32, 66, 18, alpha(WHITE, 0.6), 9),
        text(str(digit), 0, 22, 62, alpha(OUTLINE, 0.35)),
        text(str(digit), 0, 19, 62, WHITE),
        crect(0, 0, 96, 96, None, 26, alpha(deep, 0.35), 2),
    ])])

PANEL_CX, PANEL_CY, PANEL_W, PANEL_H = 640, 390, 820, 640
NUMBER_XS = [382, 640, 898]
NUMBER_Y = 282
KEY_XS = [400, 520, 640, 760, 880]
KEY_YS = [452, 572]

gate = [backdrop()] + panel(PANEL_CX, PANEL_CY, PANEL_W, PANEL_H, "#fffaf2", "#eaf4ff", P["sky"][1])
gate += lock_icon(470, 150, 1.0)
gate += [text("For grown-ups", 660, 168, 50, OUTLINE),
         text("Tap these numbers in digits:", 640, 222, 28, alpha(OUTLINE, 0.8), bold=False)]
for x in NUMBER_XS:
    gate += [crect(x, NUMBER_Y + 4, 248, 72, alpha(OUTLINE, 0.12), 36),
             crect(x, NUMBER_Y, 248, 72, vgrad(NUMBER_Y - 36, NUMBER_Y + 36, "#ffffff", "#fff1dc"), 36,
                   alpha(OUTLINE, 0.6), 3)]
layers = [art(gate)]
for i, x in enumerate(NUMBER_XS):
    layers.append(inst("GateNumber", "number_%d" % (i + 1), x=x, y=NUMBER_Y))
for i, x in enumerate(NUMBER_XS):
    for j, dx in enumerate((-20, 20)):
        layers.append(inst("GateSlot", "slot_%d" % (2 * i + j + 1), x=x + dx, y=NUMBER_Y + 66))
for i, digit in enumerate([1, 2, 3, 4, 5, 6, 7, 8, 9, 0]):
    layers.append(inst("GateKey%d" % digit, "key_%d" % digit, x=KEY_XS[i % 5], y=KEY_YS[i // 5]))
layers.append(inst("CloseButton", "close", x=PANEL_CX + PANEL_W / 2 - 22, y=PANEL_CY - PANEL_H / 2 + 22))
S["ParentsGate"] = sym(layers)

# The switch in the pop-up for parents: frame 1 off, frame 2 on. Its words are part of it, so that
# the whole row takes the tap.
row = [crect(0, 0, 440, 92, alpha(WHITE, 0.7), 46, alpha(OUTLINE, 0.35), 3)]
row += lock_icon(-180, -6, 0.8)
row += [text("Grown-up check", -40, 10, 30, OUTLINE)]
off = [crect(150, 0, 112, 60, vgrad(-30, 30, "#e8e2ee", "#cfc6da"), 30, OUTLINE, OUTLINE_W),
       circle(122, 0, 24, vgrad(-24, 24, WHITE, "#ece6f2"), OUTLINE, 3.5)]
on = [crect(150, 0, 112, 60, vgrad(-30, 30, lighten(P["green"][1], 0.3), P["green"][2]), 30, OUTLINE, OUTLINE_W),
      path("M118 0 L128 10 L144 -10", None, WHITE, 6),
      circle(178, 0, 24, vgrad(-24, 24, WHITE, "#e9f8e4"), OUTLINE, 3.5)]
S["GateSwitch"] = sym([
    art(row),
    art(off, frames=[1, 1]),
    art(on, frames=[2, 2]),
], frames=2, stop_at=[1, 2])

write_symbols(repo_path("content", "symbols", "gate.json"), S)
