"""The baby's skin: five tones from light to deep, each shaded by hand rather than one tone
scaled, so that every baby looks as cared for as the others.

Every drawing of the baby uses the first tone's colours through the names below; the content
holds the whole table as the palette "skin" (written into baby.json), and the game swaps the
first tone's colours for the chosen tone's wherever the baby is drawn. So these colours mean
"skin" and nothing else: a drawing that is not the baby must not use them.
"""

ENTRIES = ["light", "base", "shadow", "deep", "line", "blush", "lip"]

# light: where the light falls; base: the skin itself; shadow: the turning edge; deep: the nose
# and the inside of folds; line: creases of the hand; blush: cheeks and ear (drawn see-through);
# lip: the mouth. Deeper tones get warmer, stronger blush and lips so that cheeks still read.
TONES = [
    ("light",  ["#fff1e6", "#ffdcc4", "#f2b995", "#e9a37f", "#d08a6a", "#ff7fa6", "#d6506e"]),
    ("fair",   ["#ffe5cb", "#f6cba1", "#dea373", "#cd8b5b", "#b57248", "#ff7390", "#cc4862"]),
    ("medium", ["#f5d0a5", "#dca777", "#c0804c", "#a96c3e", "#925631", "#f2647a", "#b84256"]),
    ("brown",  ["#d9a67a", "#b17750", "#8f5733", "#7b4829", "#683c21", "#e55e6f", "#973a4b"]),
    ("deep",   ["#a9734f", "#7e4f33", "#5f3823", "#4f2e1c", "#432615", "#d95a6c", "#843243"]),
]

SKIN = tuple(TONES[0][1][0:3])
SKIN_DEEP = TONES[0][1][3]
SKIN_LINE = TONES[0][1][4]
BLUSH = TONES[0][1][5]
LIP = TONES[0][1][6]


def palette():
    """The palette as the content writes it."""
    return {"skin": {"entries": ENTRIES, "tones": [{"name": n, "colors": c} for n, c in TONES]}}
