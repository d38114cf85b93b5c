#!/usr/bin/env python3
"""Writes tests/content/symbols/kit_tests.json: the small test scenes the kit's tests play on
(a room and a baby, a salon scene with every kit control, a category strip and a tool strip with
their arrows and dots, the nine item panel members, the paint layers and a zone). Test content
only: the game never ships it. Python 3's standard library alone; running it again gives the
same bytes.
"""

import json
import os

OUTLINE = "#5a2a4a"
# The six tile and item colours, in the order of their symbols' numbers.
TONES = ["#ff7eb6", "#6cc4ff", "#ffd84d", "#5fd6a8", "#b79cff", "#ff6f6a"]

# Item panel members: (class name, items in the holder); each panel stands 140 to the right of
# the one before.
PANELS = [
    ("interfaceaccesories", 13),
    ("interfacedreses", 13),
    ("interfacetshirts", 12),
    ("interfacepants", 12),
    ("interfacehat", 6),
    ("interfaceeye1c", 10),
    ("interfaceeye2c", 10),
    ("interfaceiris", 6),
    ("interfatablush", 10),
]


def art(*shapes, **fields):
    return {**fields, "art": list(shapes)}


def inst(symbol, x, y, name=None):
    placed = {"name": name} if name else {}
    placed.update({"symbol": symbol, "x": x, "y": y})
    return placed


def outlined(shape, width):
    return {**shape, "stroke": OUTLINE, "width": width}


def room():
    return {"layers": [art(
        {"rect": [0, 0, 1280, 800],
         "fill": {"linear": [0, 0, 0, 800], "stops": [[0, "#fde7f3"], [1, "#e4f4ff"]]}},
        {"rect": [0, 560, 1280, 240], "fill": "#f7d9c4"})]}


def baby():
    skin = {"radial": [-40, -50, 220], "stops": [[0, "#ffe9dc"], [1, "#f6c6a8"]]}
    return {"layers": [art(
        outlined({"circle": [0, 0, 170], "fill": skin}, 5),
        {"circle": [-60, -20, 22], "fill": "#3b2a4a"},
        {"circle": [60, -20, 22], "fill": "#3b2a4a"},
        {"circle": [-52, -28, 7], "fill": "#ffffff"},
        {"circle": [68, -28, 7], "fill": "#ffffff"},
        {"circle": [-100, 40, 24], "fill": "#ff9bb866"},
        {"circle": [100, 40, 24], "fill": "#ff9bb866"},
        {"path": "M-40 60 Q0 95 40 60", "stroke": OUTLINE, "width": 6})]}


def salon_test():
    return {"layers": [
        inst("KitTestRoom", 0, 0),
        inst("KitTestBaby", 640, 380, "baby"),
        inst("HomeButton", 90, 90, "mcBackMeniu"),
        inst("HomeButton", 90, 230, "home"),
        inst("MusicButton", 1190, 90, "music_button"),
        inst("CheckButton", 1190, 560, "checkButton"),
        inst("PhotoButton", 1170, 700, "photoBut"),
        inst("Balloons", 0, 0, "endBalloons"),
        inst("EndPop", 640, 400, "endPop"),
        inst("CheckList10", 0, 0, "checkList"),
        inst("CameraFlash", 0, 0, "flash"),
    ]}


def dot():
    face = lambda fill: {"circle": [0, 0, 14], "fill": fill, "stroke": OUTLINE, "width": 3}
    return {"frames": 2, "layers": [art(face("#ffffff"), frames=1), art(face("#ff7eb6"), frames=2)]}


def tile(fill, shine):
    shapes = [{"rect": [-70, -70, 140, 140], "fill": fill, "radius": 30, "stroke": OUTLINE, "width": 4}]
    if shine:
        shapes.append({"circle": [-25, -25, 18], "fill": "#ffffff80"})
    return {"layers": [art(*shapes)]}


def category_strip():
    # Four pages of three categories, a page 1000 wide.
    xs = [page * 1000 + x for page in range(4) for x in (200, 500, 800)]
    tiles = [inst("KitTile%d" % (i % 6), x, 0, "cat_%d" % (i + 1)) for i, x in enumerate(xs)]
    return {"layers": [art({"rect": [0, -100, 4000, 200], "fill": "#ffffff55", "radius": 40})] + tiles}


def tool_strip():
    return {"layers": [inst("KitTile%d" % (i % 6), 200 + 330 * i, 0, "tool_%d" % (i + 1))
                       for i in range(9)]}


def pages_test():
    return {"layers": [
        inst("KitTestRoom", 0, 0),
        inst("KitStrip", 100, 130, "shelfCatH"),
        inst("ArrowLeft", 60, 130, "arrowRight"),
        inst("ArrowRight", 1130, 130, "arrowLeft"),
        inst("KitDot", 600, 230, "switchDotA"),
        inst("KitDot", 640, 230, "switchDotB"),
        inst("KitDot", 680, 230, "switchDotC"),
        inst("KitToolStrip", 0, 330, "buttons"),
        inst("ArrowLeft", 60, 330, "prevButton"),
        inst("ArrowRight", 1130, 330, "nextButton"),
        inst("KitPanel", 900, 580, "panelA"),
        inst("KitPanel", 900, 580, "panelB"),
        inst("KitPanel", 900, 580, "panelC"),
    ]}


def holder(items):
    # A column of items 100 apart on a backing as tall as the column.
    backing = {"rect": [-55, 0, 110, 100 * items], "fill": "#ffffff40", "radius": 20}
    return {"layers": [art(backing)] + [inst("KitItem%d" % (i % 6), 0, 50 + 100 * i, "item_%d" % (i + 1))
                                        for i in range(items)]}


def panel(name):
    return {"class": name, "layers": [
        inst("KitPanelFrame", 0, 0),
        inst("KitHolder_" + name, 0, 75, "holder"),
        inst("KitArrowUp", 0, 40, "arrowUp"),
        inst("KitArrowDown", 0, 700, "arrowDown"),
    ]}


def item(fill):
    return {"layers": [art({"rect": [-45, -40, 90, 80], "fill": fill, "radius": 20, "stroke": OUTLINE,
                            "width": 3})]}


def arrow(path):
    return {"layers": [art({"path": path, "fill": "#ffd84d", "stroke": OUTLINE, "width": 4})]}


def symbols():
    out = {
        "KitTestRoom": room(),
        "KitTestBaby": baby(),
        "KitSalonTest": salon_test(),
        "KitDot": dot(),
        "KitTile": tile("#ffffff", False),
    }
    for i, tone in enumerate(TONES):
        out["KitTile%d" % i] = tile(tone, True)
    out["KitStrip"] = category_strip()
    out["KitToolStrip"] = tool_strip()
    out["KitPanel"] = {"layers": [art(
        {"rect": [-150, -260, 300, 520], "fill": "#fff6fb", "radius": 40, "stroke": OUTLINE, "width": 5},
        {"rect": [-110, -200, 220, 400], "fill": "#ffd8ea", "radius": 30})]}
    out["KitPagesTest"] = pages_test()
    out["KitPanelFrame"] = {"layers": [art(
        {"rect": [-62, -10, 124, 640], "fill": "#fff6fb", "radius": 30, "stroke": OUTLINE, "width": 4})]}
    for name, items in PANELS:
        out["KitHolder_" + name] = holder(items)
        out["KitPanel_" + name] = panel(name)
    for i, tone in enumerate(TONES):
        out["KitItem%d" % i] = item(tone)
    out["KitArrowUp"] = arrow("M-40 20 L0 -25 L40 20 Z")
    out["KitArrowDown"] = arrow("M-40 -20 L0 25 L40 -20 Z")
    out["KitPanelsTest"] = {"layers": [inst("KitTestRoom", 0, 0)] + [
        inst("KitPanel_" + name, 80 + 140 * i, 40, name) for i, (name, _) in enumerate(PANELS)]}
    out["KitMaskArt"] = {"layers": [art(
        {"rect": [0, 0, 400, 300], "fill": {"linear": [0, 0, 400, 300], "stops": [[0, "#7fd4ff"], [1, "#b79cff"]]},
         "radius": 60},
        {"circle": [120, 110, 40], "fill": "#ffffff99"},
        {"circle": [280, 190, 55], "fill": "#ffffff66"})]}
    out["KitRemoveArt"] = {"layers": [art(
        {"rect": [0, 0, 300, 200], "fill": "#8a5a3a", "radius": 40},
        {"circle": [80, 70, 30], "fill": "#6b4026"},
        {"circle": [210, 130, 40], "fill": "#6b4026"})]}
    out["KitMaskLayer"] = {"class": "MaskColor", "layers": [inst("KitMaskArt", 0, 0, "pShape")]}
    out["KitRemoveLayer"] = {"class": "MaskRemove", "layers": [inst("KitRemoveArt", 0, 0, "pShape")]}
    out["KitNailPaint"] = {"layers": [art(
        {"path": "M-70 120 L-70 -40 Q-70 -120 0 -120 Q70 -120 70 -40 L70 120 Z", "fill": "#fff1ec",
         "stroke": OUTLINE, "width": 5})]}
    out["KitNailHolder"] = {"layers": [inst("KitNailPaint", 0, 0, "colorMC")]}
    out["KitNail"] = {"class": "NailColor", "layers": [
        art({"rect": [-110, -40, 220, 260], "fill": "#f6c6a8", "radius": 90, "stroke": OUTLINE, "width": 5}),
        inst("KitNailHolder", 0, 0, "colorHolder")]}
    out["KitZone"] = {"class": "FaceObject", "frames": 2, "layers": [art(
        {"circle": [0, 0, 40], "fill": "#ffd84d80", "stroke": OUTLINE, "width": 3})]}
    out["KitPaintTest"] = {"layers": [
        inst("KitTestRoom", 0, 0),
        inst("KitMaskLayer", 100, 150, "maskA"),
        inst("KitRemoveLayer", 640, 150, "removeA"),
        inst("KitNail", 1000, 520, "nail"),
        inst("KitZone", 200, 650, "over_1_1"),
        inst("KitZone", 400, 650, "maskZone"),
    ]}
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "symbols", "kit_tests.json")
    with open(path, "w") as out:
        out.write(json.dumps({"symbols": symbols()}, indent=1) + "\n")


if __name__ == "__main__":
    main()
