"""The grown-ups' check that stands before every link out of the game: assets/art/gate.svg.

  gateDim                the dimmed stage behind the check (0,0 - 800,600); it takes every tap
  gateCard               the card, its "grown-ups" band with a padlock and the three word plates,
                         in stage units
  gateKeyUp/Over/Down    one number key, centred on its origin (the digit is set by the game)
  gateDotOff/On          one progress dot, centred on its origin

The close button uses the house advert's big round one (finish.svg), so a child knows it.
Positions must match src/model/parents_gate_layout.h. Words are set by the game in the bundled
font (engine text items), not here.

Run: python3 tools/art/gate.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import TOOLS, WALL, Doc, circle, darker, lighter, rect, shape, sparkle_path  # noqa: E402

PINK, BLUE, YELLOW, GREEN, VIOLET = TOOLS

# parents_gate_layout.h
CARD = (110, 60, 580, 480)
BAND = (134, 80, 532, 68)
WORD_Y, WORD_XS, WORD_W, WORD_H = 226, (260, 400, 540), 128, 58
KEY = 80
PRESS = 4


def sparkle(cx, cy, r, fill="#FFFFFF", opacity=0.9):
    return shape(sparkle_path(cx, cy, r), fill, stroke="none", opacity=opacity)


def padlock(cx, cy):
    """A friendly padlock: the grown-ups' sign on the band."""
    shackle = ('<path d="M%.1f %.1f v-10 a12 12 0 0 1 24 0 v10" fill="none" stroke="%s" stroke-width="6" '
               'stroke-linecap="round"/>' % (cx - 12, cy - 4, darker(YELLOW, 0.45)))
    body = rect(cx - 18, cy - 6, 36, 28, "#FFE08A", rx=8, stroke=darker(YELLOW, 0.45), width=3)
    hole = circle(cx, cy + 6, 4, darker(YELLOW, 0.55), stroke="none")
    return shackle + body + hole


def card(doc):
    x, y, w, h = CARD
    shadow = rect(x + 6, y + 10, w, h, "#2A0F28", rx=40, stroke="none", opacity=0.35)
    face = rect(x, y, w, h, doc.gradient([(0, "#FFFFFF"), (0.5, WALL[0]), (1, WALL[1])]), rx=40,
                stroke=darker(VIOLET), width=5)
    bx, by, bw, bh = BAND
    band = rect(bx, by, bw, bh, doc.shade(VIOLET, 0.3), rx=28, width=3)
    locks = padlock(bx + 44, by + bh / 2 - 4) + padlock(bx + bw - 44, by + bh / 2 - 4)
    plates = "".join(rect(cx - WORD_W / 2, WORD_Y - WORD_H / 2, WORD_W, WORD_H, "#FFFFFF", rx=20,
                          stroke=darker(BLUE, 0.2), width=3) for cx in WORD_XS)
    commas = "".join(circle((a + b) / 2, WORD_Y + 14, 4, darker(BLUE, 0.3), stroke="none")
                     for a, b in zip(WORD_XS, WORD_XS[1:]))
    confetti = "".join(circle(cx, cy, r, c, stroke="none") for cx, cy, r, c in
                       ((140, 190, 5, YELLOW), (664, 200, 5, GREEN), (136, 510, 5, BLUE), (664, 508, 5, PINK)))
    doc.group("gateDim", rect(0, 0, 800, 600, "#3A1838", stroke="none", opacity=0.62))
    doc.group("gateCard", shadow, face, band, locks, plates, commas, confetti,
              sparkle(x + 40, y + 110, 9), sparkle(x + w - 40, y + 120, 8))


def keys(doc):
    r = KEY / 2
    for gid, look in (("gateKeyUp", "up"), ("gateKeyOver", "over"), ("gateKeyDown", "down")):
        edge = darker(BLUE, 0.3)
        dy = PRESS if look == "down" else 0
        base = "" if look == "down" else rect(-r, -r + 5, KEY, KEY, darker(BLUE, 0.35), rx=22, stroke="none")
        top = lighter(BLUE, 0.75 if look == "over" else 0.6)
        fill = doc.gradient([(0, top), (1, lighter(BLUE, 0.2) if look != "down" else BLUE)])
        key = rect(-r, -r + dy, KEY, KEY, fill, rx=22, stroke=edge, width=3)
        halo = (rect(-r - 4, -r - 4, KEY + 8, KEY + 8, "none", rx=26, stroke="#FFFFFF", width=3)
                if look == "over" else "")
        gloss = rect(-r + 12, -r + 8 + dy, KEY - 24, 14, "#FFFFFF", rx=7, stroke="none", opacity=0.45)
        doc.group(gid, base, key, halo, gloss)


def dots(doc):
    doc.group("gateDotOff", circle(0, 0, 9, "#FFFFFF", stroke=darker(VIOLET, 0.2), width=3))
    doc.group("gateDotOn", circle(0, 0, 10, doc.shade(GREEN, 0.3), width=3), sparkle(3, -3, 4))


def main():
    doc = Doc("gate", half=1000)
    card(doc)
    keys(doc)
    dots(doc)
    print(doc.write())


if __name__ == "__main__":
    main()
