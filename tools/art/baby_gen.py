#!/usr/bin/env python3
"""Writes content/symbols/baby.json: the parts of the baby that the Spa and Hair stations share
(head, eyes that blink, mouth, cheeks, nose, a giggling face for animations), and the palette of
the baby's skin tones that every station's drawings of the baby are swapped through."""

from artlib import *
from baby_parts import *
import skin

S = {}

S["BabyHeadSkin"] = sym([art(head_skin())])
S["BabyCurl"] = sym([art(curl())])
S["BabyBlush"] = sym([art(cheeks())])
S["BabyNose"] = sym([art(nose())])
S["BabyEyes"] = eyes_symbol()
S["BabyMouth"] = mouth_symbol()
# Drawn over the head (at its centre) by animations: laughing eyes and a wide open mouth.
S["BabyGiggle"] = sym([art(giggle_face())])
# Asleep and content: shut eyes over skin, the smile stays.
S["BabyRelaxed"] = sym([art(eyelid_patches() + closed_eye(-1) + closed_eye(1))])
# Shut eyes alone, for drawing over something that already hides the open ones (a face mask).
S["BabyShutEyes"] = sym([art(closed_eye(-1) + closed_eye(1))])

if __name__ == "__main__":
    write_symbols(repo_path("content", "symbols", "baby.json"), S, skin.palette())
