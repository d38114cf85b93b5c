#!/usr/bin/env python3
"""Writes content/symbols/splash.json, the document clip and the splash with everything of this
file that they place, and content/symbols/shell.json: the scene host with its pop-ups, the title
screen, the level select with its station cards, the music button, and the room backgrounds of
the stations that are not built yet."""

import math

from artlib import *
from shell_cards import CARDS
from shell_parts import *

S = {}
P = PALETTE

# --- small shared symbols --------------------------------------------------------------------

S["Holder"] = sym([])

S["ShellBabyHead"] = sym([
    art(baby_head(True), frames=[1, 140]),
    art(baby_head(False), frames=[141, 146]),
    art(baby_head(True), frames=[147, 160]),
], frames=160)
S["ShellBabyArm"] = sym([art(baby_arm(1), keys=[key(1, "inout", r=-8), key(24, "inout", r=14), key(48, r=-8)])],
                        frames=48)
S["ShellBaby"] = sym([
    art(baby_body("pink")),
    inst("ShellBabyArm", x=96, y=160),
    inst("ShellBabyHead", keys=[key(1, "inout", y=0, r=-2), key(60, "inout", y=-6, r=2), key(120, y=0, r=-2)]),
], frames=120)

S["ShellCloud"] = sym([art(cloud(1.0))])
S["ShellBubble"] = sym([art(bubble(30))])
S["ShellTwinkle"] = sym([art([path(star_d(0, 0, 24, 7, 4, -90, 3), radial(0, 0, 24, "#ffffff", (0.5, "#fffbd0"), (1, "#ffe680")))],
                             keys=[key(1, "inout", s=0.5, a=0.4), key(30, "inout", s=1.1, a=1, r=30), key(60, s=0.5, a=0.4, r=0)])],
                       frames=60)

for i, ch in enumerate("Pelloria"):
    nm = "ShellLetter%d" % i
    S[nm] = sym([art(letter_art(ch, 100, NAME_COLORS[i]))])


def name_word(size, cx, cy, period=90, amp=7):
    """The game's name in bouncing letters; each letter runs its own phase of one bob."""
    layers = []
    for i, x in enumerate(name_layout("Pelloria", size, cx)):
        keys = []
        for f in range(1, period + 1, 10):
            ph = 2 * math.pi * ((f - 1) / period - i / 8)
            first = {"x": x, "s": size / 100} if f == 1 else {}
            keys.append(key(f, y=cy - amp * math.sin(ph), r=2.5 * math.sin(ph + 1), **first))
        ph = 2 * math.pi * (1 - i / 8)
        keys.append(key(period, y=cy - amp * math.sin(ph), r=2.5 * math.sin(ph + 1)))
        layers.append(inst("ShellLetter%d" % i, keys=keys))
    return layers


def drift(symbol, x, y, dx, frames, s=1.0, a=1.0):
    return inst(symbol, keys=[key(1, "inout", x=x, y=y, s=s, a=a), key(frames // 2, "inout", x=x + dx),
                              key(frames, x=x)])


def rise(symbol, x, y0, y1, frames, offset, s=1.0):
    """A bubble rising from y0 to y1 on a loop of `frames`, starting `offset` frames in."""
    speed = (y0 - y1) / frames

    def y_at(f):
        return y0 - speed * ((f - 1 + offset) % frames)
    keys = [key(1, x=x, y=y_at(1), s=s)]
    if offset > 0:
        keys += [key(frames - offset, "none", y=y_at(frames - offset)), key(frames - offset + 1, y=y0)]
    keys.append(key(frames, y=y_at(frames)))
    return inst(symbol, keys=keys)


def sky(top, bottom, sun=(1080, 120)):
    return [rect(0, 0, 1280, 800, vgrad(0, 800, top, bottom)),
            circle(sun[0], sun[1], 220, radial(sun[0], sun[1], 220, alpha("#fff8c8", 0.9), (0.45, alpha("#fff2a8", 0.45)),
                                             (1, alpha("#fff2a8", 0))))]


def rainbow(cx, cy, r):
    out = []
    for i, c in enumerate(["#ffb3c7", "#ffd8a8", "#fff2a8", "#c8f2c0", "#bfe3ff", "#dccbff"]):
        out.append(path(arc_d(cx, cy, r - i * 18, 180, 360), None, alpha(c, 0.75), 18))
    return out


# --- splash ----------------------------------------------------------------------------------

# The pop-ups' rays (KitRays), of the splash's own file: the first frame reads no other.
S["ShellRays"] = sym([art(light_rays())], cls="PassThroughClip")

splash = [
    art(sky("#bfe6ff", "#ffe4f1", (1100, 110)) + rainbow(640, 640, 560) + hills(650, "#c8f0c0", "#a6e39c")),
    drift("ShellCloud", 200, 150, 24, 180, 1.1),
    drift("ShellCloud", 1040, 250, -30, 180, 0.8),
    drift("ShellCloud", 560, 90, 18, 180, 0.6, 0.9),
    inst("ShellRays", x=640, y=250, s=1.1, a=0.6),
]
splash += name_word(190, 640, 300)
splash += [inst("ShellBaby", x=640, y=590, s=0.9)]
for i, (x, off, sc) in enumerate([(150, 0, 1.0), (330, 50, 0.6), (920, 25, 0.8), (1120, 75, 1.1), (1000, 100, 0.5),
                                  (250, 130, 0.7), (1220, 150, 0.6), (60, 90, 0.5)]):
    splash.append(rise("ShellBubble", x, 880, -80, 180, off, sc))
for x, y, s in ((120, 420, 1.2), (1170, 420, 1.0), (380, 120, 0.8), (900, 110, 0.9), (820, 520, 0.8), (450, 540, 0.7)):
    splash.append(inst("ShellTwinkle", x=x, y=y, s=s))
S["Splash"] = sym(splash, "SelfScalingClip", frames=180)

S["Main"] = sym([inst("Splash", "splash", frames=1)], "Main", frames=2)

# --- pop-ups of the host ---------------------------------------------------------------------

S["ShellPillYes"] = sym([art(pill(0, 0, 240, 96, "green", "Rate", 40,
                                  [path(star_d(-72, 0, 24, 12), "#fff6b0", OUTLINE, 3)]))])
S["ShellPillLater"] = sym([art(pill(0, 0, 210, 96, "lilac", "Later", 40))])

# The exit and rate prompts dim the screen without taking its taps: only their panels do, so the
# screen under them stays playable.
S["ShellDim"] = sym([art([backdrop()])], takes_input=False)

rate = panel(640, 400, 660, 470)
rate += outlined_text("Rate us", 640, 260, 72, vgrad(200, 260, "#fff0a0", P["peach"][1]), OUTLINE, 5)
for i in range(5):
    x = 640 + (i - 2) * 96
    y = 360 + abs(i - 2) * 10
    rate += [path(star_d(x, y, 42, 21), radial(x - 8, y - 14, 50, "#ffffff", (0.3, "#fff3a0"), (1, P["lemon"][2])),
                  OUTLINE, OUTLINE_W), gloss(x - 10, y - 12, 10, 6, 0.85)]
rate += [path(heart_d(640, 440, 18), P["pink"][1], OUTLINE, 3)]
S["RatePop"] = sym([
    inst("ShellDim"),
    art(rate),
    inst("ShellPillYes", "rate", x=515, y=540),
    inst("ShellPillLater", "later", x=775, y=540),
    inst("CloseButton", "close", x=950, y=185),
])

exitp = panel(640, 400, 560, 380, "#fffaf2", "#e8f4ff", P["sky"][1])
exitp += outlined_text("Exit?", 640, 330, 88, vgrad(260, 330, "#ffffff", P["sky"][1]), OUTLINE, 5)
S["ExitPop"] = sym([
    inst("ShellDim"),
    art(exitp),
    inst("OkButton", "yes", x=530, y=470, s=1.25),
    inst("CloseButton", "no", x=750, y=470, s=1.45),
])


# Promotions are set apart from the game's own controls: a cool slate frame around the picture
# (the game's own art is warm pastel with plum outlines) and an "Ad" tag on its corner.
PROMO_SLATE = "#56657f"


def ad_badge(x, y, s=1.0):
    """The "Ad" tag, centred on (x, y)."""
    return [crect(x, y + 3 * s, 76 * s, 42 * s, alpha(OUTLINE, 0.2), 12 * s),
            crect(x, y, 76 * s, 42 * s, vgrad(y - 21 * s, y + 21 * s, "#7d8aa3", PROMO_SLATE), 12 * s, "#ffffff",
                  3 * s),
            text("Ad", x, y + 10 * s, 28 * s, "#ffffff")]


def picture_frame(x, y, w, h):
    """The slate frame a promotion picture is fitted into (x, y, w, h: the picture's box)."""
    return [rect(x - 8, y - 8, w + 16, h + 16, "#eef1f6", 16, PROMO_SLATE, 4),
            rect(x - 1, y - 1, w + 2, h + 2, None, 8, alpha(PROMO_SLATE, 0.35), 2)]


def promo_pop(name, hx, hy, w, h):
    """A framed picture pop-up: the picture is placed by code at the holder's origin."""
    pad = 26
    art_ = [backdrop()] + panel(hx + w / 2, hy + h / 2, w + 2 * pad + 20, h + 2 * pad + 20, "#fffaf2", "#fff0d8",
                                P["lemon"][1])
    art_ += picture_frame(hx, hy, w, h)
    S[name] = sym([art(art_), inst("Holder", "image", x=hx, y=hy), art(ad_badge(hx + 34, hy + 26)),
                   inst("CloseButton", "close", x=hx + w + pad + 4, y=hy - pad - 4)])


promo_pop("PromoPop", 340, 190, 600, 420)
promo_pop("PromoPop2", 244, 137, 792, 525)

S["MainMenu"] = sym([
    inst("PromoPop", "xmlAd"),
    inst("PromoPop2", "xmlAd2"),
    inst("RatePop", "ratePop"),
    inst("ExitPop", "exitPop"),
    inst("ParentsGate", "parentsGate"),
], "MainMenu", frames=11,
    labels={"LevelScreen": 3, "Cleaning": 4, "Spa": 5, "Hair": 6, "Makeup": 7, "Nails": 8, "Dressup": 9, "none": 11})

# --- music button ----------------------------------------------------------------------------


def note_icon():
    return [
        path("M-6 22 L-6 -26 L26 -34 L26 14", None, OUTLINE, 13),
        path("M-6 22 L-6 -26 L26 -34 L26 14", None, WHITE, 6),
        path("M-6 -26 L26 -34 L26 -20 L-6 -12 Z", WHITE, OUTLINE, 3),
        ellipse(-16, 24, 14, 11, WHITE, OUTLINE, 3.5),
        ellipse(16, 16, 14, 11, WHITE, OUTLINE, 3.5),
    ]


S["MusicButton"] = sym([
    art([soft_shadow(0, 50, 46, 11, 0.25)] + ball(0, 0, 54, P["lilac"][1]) + note_icon(), frames=[1, 2]),
    art([path("M-34 -34 L34 34", None, OUTLINE, 21), path("M-34 -34 L34 34", None, P["coral"][1], 12)], frames=2),
], frames=2, stop_at=[1, 2])

# --- title screen ----------------------------------------------------------------------------


def awning(x0, x1, y, h, c1, c2, n):
    w = (x1 - x0) / n
    out = []
    for i in range(n):
        c = c1 if i % 2 == 0 else c2
        xa = x0 + i * w
        out.append(path("M%s %s L%s %s L%s %s A%s %s 0 0 1 %s %s Z" % (
            num(xa + w * 0.12), y, num(xa + w * 0.88), y, num(xa + w), y + h, num(w / 2), num(w / 2 * 0.6), num(xa), y + h), c))
    out.append(rect(x0 + 10, y - 14, x1 - x0 - 20, 18, c1, 9))
    return out


def potted_plant(cx, by, s=1.0):
    out = [soft_shadow(cx, by, 70 * s, 12 * s, 0.25)]
    for dx, dy, r in ((-34, -120, 38), (30, -130, 40), (0, -160, 44), (-10, -110, 34), (20, -100, 30)):
        out.append(circle(cx + dx * s, by + dy * s, r * s, "#7fd17a"))
    for dx, dy, r in ((-26, -140, 12), (14, -168, 14), (34, -120, 10)):
        out.append(circle(cx + dx * s, by + dy * s, r * s, alpha(WHITE, 0.35)))
    out.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (cx - 48 * s, by - 80 * s, cx + 48 * s, by - 80 * s,
                                                       cx + 36 * s, by, cx - 36 * s, by), "#ff9d7a"))
    out.append(rect(cx - 54 * s, by - 92 * s, 108 * s, 22 * s, "#ffb596", 10 * s))
    return out


title_bg = sky("#a8dcff", "#ffe9f3", (1100, 120)) + hills(560, "#cdeec6", "#b6e3ad")
bx0, bx1, by0 = 250, 1030, 230
title_bg += [
    rect(bx0 + 18, by0 + 30, bx1 - bx0, 560, alpha("#b06a8e", 0.18), 40),
    rect(bx0, by0, bx1 - bx0, 560, vgrad(by0, 800, "#ffd9e8", "#ffbcd6"), 40),
    rect(bx0, by0, bx1 - bx0, 30, "#ffe7f0", 15),
]
for x in range(bx0 + 40, bx1 - 20, 70):
    for y in range(by0 + 60, 760, 70):
        title_bg.append(circle(x + (35 if (y // 70) % 2 else 0), y, 5, alpha(WHITE, 0.45)))
title_bg += [
    rect(bx0 + 40, 236, bx1 - bx0 - 80, 120, vgrad(236, 356, "#fff9ee", "#ffeede"), 40),
    rect(bx0 + 52, 248, bx1 - bx0 - 104, 96, None, 32, alpha(P["pink"][1], 0.6), 4),
]
title_bg += awning(bx0 - 10, bx1 + 10, 370, 70, "#ff8cbf", "#ffffff", 12)
title_bg += [
    path("M300 760 L300 560 A100 100 0 0 1 500 560 L500 760 Z", vgrad(460, 760, "#e9f8ff", "#b9e2fb")),
    path("M300 760 L300 560 A100 100 0 0 1 500 560 L500 760 Z", None, "#ffffff", 14),
    path("M400 470 L400 760 M300 620 L500 620", None, "#ffffff", 10),
    path("M330 560 L370 520 M340 600 L420 520", None, alpha(WHITE, 0.8), 10),
    path("M780 760 L780 580 A100 100 0 0 1 980 580 L980 760 Z", vgrad(480, 760, "#ffeaa0", "#ffc768")),
    path("M780 760 L780 580 A100 100 0 0 1 980 580 L980 760 Z", None, "#ffffff", 14),
    circle(880, 560, 36, "#e9f8ff"), circle(880, 560, 36, None, "#ffffff", 8),
    circle(950, 670, 10, "#fff4c8"),
    rect(0, 740, 1280, 60, vgrad(740, 800, "#f8e6d8", "#f0d4c0")),
    rect(0, 740, 1280, 8, "#fff1e6"),
]
title_bg += potted_plant(1120, 760, 1.2)
S["TitleBackground"] = sym([art(title_bg)])

S["StartButton"] = sym([
    art([soft_shadow(0, 108, 96, 20, 0.3)], keys=[key(1, "inout", s=1), key(30, "inout", s=0.9), key(60, s=1)]),
    art([circle(0, 0, 106, vgrad(-106, 106, "#ffc1dc", P["pink"][2]), OUTLINE, 5)] +
        ball(0, 0, 84, P["green"][1]) +
        [path(round_poly_d([(-26, -44), (50, 0), (-26, 44)], 14), WHITE, OUTLINE, OUTLINE_W),
         circle(0, 0, 106, None, alpha(WHITE, 0.5), 3)],
        keys=[key(1, "inout", y=0, s=1), key(30, "inout", y=-10, s=1.05), key(60, y=0, s=1)]),
], frames=60)

S["RateButton"] = sym([art([soft_shadow(0, 50, 46, 11, 0.25)] + ball(0, 0, 54, P["lemon"][1]) + [
    path(star_d(0, 3, 34, 16), WHITE, OUTLINE, 3.5)])])

S["ForParentsButton"] = sym([art(
    [soft_shadow(0, 50, 116, 10, 0.22),
     crect(0, 0, 240, 96, vgrad(-48, 48, "#ffffff", "#e9e1f7"), 48, OUTLINE, OUTLINE_W),
     crect(10, -22, 190, 16, alpha(WHITE, 0.8), 8)] + lock_icon(-78, -4, 0.95) +
    [text("For", 30, -6, 30, OUTLINE), text("parents", 30, 26, 30, OUTLINE)])])

S["ShellPillPrivacy"] = sym([art(pill(0, 0, 340, 96, "sky", "Privacy policy", 36))])
parents = [backdrop()] + panel(640, 400, 660, 580, "#fffaf2", "#ece6ff", P["lilac"][1])
parents += lock_icon(640, 172, 1.2)
parents += [text("For parents", 640, 270, 60, OUTLINE),
            text("A calm salon game for little ones.", 640, 332, 30, alpha(OUTLINE, 0.85), bold=False),
            text("How we look after your privacy:", 640, 376, 28, alpha(OUTLINE, 0.75), bold=False)]
S["ForParentsPop"] = sym([
    art(parents),
    inst("ShellPillPrivacy", "linkTerms", x=640, y=460),
    inst("GateSwitch", "gateSwitch", x=640, y=586),
    inst("CloseButton", "close", x=950, y=130),
])

title = [inst("TitleBackground")]
title += name_word(128, 640, 340, amp=5)
title += [inst("ShellBaby", "baby", x=190, y=540, s=0.9),
          inst("ShellTwinkle", x=1010, y=300, s=1.0), inst("ShellTwinkle", x=300, y=280, s=0.8),
          inst("StartButton", "btnStart", x=640, y=600),
          inst("RateButton", "rateButton", x=1190, y=86),
          inst("ForParentsButton", "mcForParents", x=150, y=80),
          inst("ForParentsPop", "forParentsPop")]
S["TitleScreen"] = sym(title, "TitleScreen")

# --- level select ----------------------------------------------------------------------------

lv = sky("#9fd8ff", "#fff0f7", (200, 110)) + rainbow(640, 900, 720)
lv += hills(600, "#c6efbf", "#ace3a2")
for i, x in enumerate(range(40, 1280, 150)):
    y = 770 - (i % 2) * 24
    lv += [circle(x - 40, y, 46, "#95d98a"), circle(x, y - 24, 56, "#a3e096"), circle(x + 44, y, 44, "#95d98a"),
           circle(x - 10, y - 46, 14, alpha(WHITE, 0.3))]
for i, x in enumerate(range(110, 1280, 150)):
    c = P[["pink", "lemon", "lilac", "coral", "sky", "peach", "pink", "lemon", "lilac"][i % 9]][1]
    y = 712 + (i % 3) * 14
    lv += [path("M%s %s L%s %s" % (x, y, x, y + 40), None, "#5fb85a", 6)]
    lv += [circle(x + 12 * math.cos(math.radians(a)), y + 12 * math.sin(math.radians(a)), 10, c) for a in range(0, 360, 72)]
    lv += [circle(x, y, 7, "#ffe36e")]
S["LevelBackground"] = sym([
    art(lv),
    drift("ShellCloud", 240, 130, 40, 720, 0.9),
    drift("ShellCloud", 980, 90, -50, 720, 0.7),
    drift("ShellCloud", 640, 200, 30, 720, 0.5, 0.8),
], frames=720)

for i, (name, draw) in enumerate(CARDS.items()):
    period = 110 + i * 9
    S["Card" + name] = sym([
        art([soft_shadow(0, 236, 150, 20, 0.28)], keys=[key(1, "inout", s=1), key(period // 2, "inout", s=0.94),
                                                         key(period, s=1)]),
        art(draw(), keys=[key(1, "inout", y=0), key(period // 2, "inout", y=-10), key(period, y=0)]),
    ], frames=period)

S["StationStrip"] = sym([inst("Card" + name, name, x=240 + 400 * i, y=420) for i, name in enumerate(CARDS)])

apps = [soft_shadow(0, 58, 52, 11, 0.25),
        crect(0, 0, 112, 112, vgrad(-56, 56, "#ffffff", "#e6ddf5"), 30, OUTLINE, OUTLINE_W)]
for i, c in enumerate(["pink", "lemon", "mint", "sky", "lilac", "peach", "green", "coral", "pink"]):
    x, y = (i % 3 - 1) * 30, (i // 3 - 1) * 30
    apps += [crect(x, y, 24, 24, P[c][1], 7), crect(x - 3, y - 5, 12, 6, alpha(WHITE, 0.6), 3)]
S["MoreAppsButton"] = sym([art(apps)])

frame_art = [crect(0, 0, 150, 150, vgrad(-75, 75, "#e3e8f1", "#b7c1d3"), 36, PROMO_SLATE, 5),
             crect(0, 0, 124, 124, "#ffffff", 24, alpha(PROMO_SLATE, 0.5), 3)]
bow = [path(round_poly_d([(0, -74), (-34, -96), (-34, -56)], 8), P["pink"][1], OUTLINE, OUTLINE_W),
       path(round_poly_d([(0, -74), (34, -96), (34, -56)], 8), P["pink"][1], OUTLINE, OUTLINE_W),
       circle(0, -74, 11, P["pink"][2], OUTLINE, OUTLINE_W),
       path(star_d(66, -62, 20, 9), "#ffffff", OUTLINE, 3)]
wobble = [key(1, "inout", r=-5, s=1), key(30, "inout", r=5, s=1.05), key(60, r=-5, s=1)]
S["PromoButton"] = sym([
    art([soft_shadow(0, 86, 70, 12, 0.25)]),
    art(frame_art, keys=wobble),
    inst("Holder", "butImage", keys=[dict(k, x=-60, y=-60) for k in wobble]),
    art(bow + ad_badge(-52, -62, 0.8), keys=wobble),
], frames=60)

S["DownloadButton"] = sym([art(pill(0, 0, 240, 100, "green", icon=[
    path("M0 -30 L0 10", None, OUTLINE, 22), path("M0 -30 L0 10", None, WHITE, 12),
    path(round_poly_d([(-26, 0), (26, 0), (0, 28)], 6), WHITE, OUTLINE, 3.5),
    path("M-40 18 L-40 32 L40 32 L40 18", None, OUTLINE, 16), path("M-40 18 L-40 32 L40 32 L40 18", None, WHITE, 7)]))])

ing = [backdrop()] + panel(640, 390, 700, 560, "#fffaf2", "#ffeede", P["peach"][1])
ing += picture_frame(360, 170, 560, 340)
S["INGPop"] = sym([
    art(ing),
    inst("Holder", "imageAd", x=360, y=170),
    art(ad_badge(394, 196)),
    inst("DownloadButton", "downloadB", x=640, y=594),
    inst("CloseButton", "close", x=980, y=130),
])

# The in-scene banner: hidden until its picture (300 x 100, placed at the holder) has arrived.
banner_bob = [key(1, "inout", y=0), key(45, "inout", y=-5), key(90, y=0)]
S["BannerAdIngame"] = sym([
    art([soft_shadow(0, 74, 170, 10, 0.22)]),
    art([crect(0, 0, 328, 128, "#eef1f6", 22, PROMO_SLATE, 4),
         crect(0, 0, 304, 104, None, 10, alpha(PROMO_SLATE, 0.35), 2)], keys=banner_bob),
    inst("Holder", "image", keys=[dict(k, x=-150, y=k["y"] - 50) for k in banner_bob]),
    art(ad_badge(-130, -52, 0.75), keys=banner_bob),
], "BannerAdIngame", frames=90)

S["LevelSelect"] = sym([
    inst("LevelBackground"),
    inst("BannerAdIngame", "bannerAd", x=640, y=96),
    inst("StationStrip", "mcLevelSelectChar"),
    inst("MoreAppsButton", "moreApps", x=90, y=90),
    inst("MusicButton", "music_button", x=1190, y=90),
    inst("PromoButton", "XMLButton", x=1190, y=712, s=0.85),
    inst("INGPop", "INGPop"),
], "LevelSelect")

# The game's first frame waits only for the files of what the document clip places: the splash's
# symbols go in a small file of their own.
first, todo = set(), ["Main"]
while todo:
    name = todo.pop()
    if name in S and name not in first:
        first.add(name)
        todo += [layer["symbol"] for layer in S[name].get("layers", []) if "symbol" in layer]
write_symbols(repo_path("content", "symbols", "splash.json"), {n: s for n, s in S.items() if n in first})
write_symbols(repo_path("content", "symbols", "shell.json"), {n: s for n, s in S.items() if n not in first})
