"""The grown-ups' check that stands before every link out of the game: assets/art/gate.svg.

  gateDim                the dimmed stage behind the check (0,0 - 800,600); it takes every tap
  gateCard               the card and its "grown-ups" band with two padlocks, in stage units
  gatePlates             the question's two word plates, in stage units
  gateAnswerBox          one box of the answer, centred on its origin (the digit is set by the game)
  gateKeyUp/Over/Down    one number key, centred on its origin (the digit is set by the game)
  gateOkUp/Over/Down     the tick key that hands the answer in, centred on its origin
  gateLock1 … gateLock12 the shut padlock of a locked check, centred on its origin, with a ring
                         of twelve steps round it: gateLockN has N steps still lit, going out
                         one by one as the lock runs down

The close button uses the house advert's big round one (finish.svg), so a child knows it.
Positions must match src/model/parents_gate_layout.h. Words are set by the game in the bundled
font (engine text items), not here.

Run: python3 tools/art/gate.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import TOOLS, WALL, Doc, circle, darker, lighter, rect, shape, sparkle_path, stroke_path  # noqa: E402

PINK, BLUE, YELLOW, GREEN, VIOLET = TOOLS

# parents_gate_layout.h
CARD = (110, 60, 580, 480)
BAND = (134, 80, 532, 68)
WORD_Y, WORD_XS, WORD_W, WORD_H = 212, (262, 538), 150, 58
ANSWER_BOX = 52
KEY = 80
OK = 64
LOCK_STEPS = 12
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
    confetti = "".join(circle(cx, cy, r, c, stroke="none") for cx, cy, r, c in
                       ((140, 190, 5, YELLOW), (664, 200, 5, GREEN), (136, 510, 5, BLUE), (664, 508, 5, PINK)))
    doc.group("gateDim", rect(0, 0, 800, 600, "#3A1838", stroke="none", opacity=0.62))
    doc.group("gateCard", shadow, face, band, locks, confetti,
              sparkle(x + 40, y + 110, 9), sparkle(x + w - 40, y + 120, 8))
    plates = "".join(rect(cx - WORD_W / 2, WORD_Y - WORD_H / 2, WORD_W, WORD_H, "#FFFFFF", rx=20,
                          stroke=darker(BLUE, 0.2), width=3) for cx in WORD_XS)
    doc.group("gatePlates", plates)
    b = ANSWER_BOX
    doc.group("gateAnswerBox", rect(-b / 2, -b / 2 - 2, b, b + 4, "#FFFFFF", rx=14, stroke=darker(VIOLET, 0.2), width=3),
              rect(-b / 2 + 10, b / 2 - 12, b - 20, 4, lighter(VIOLET, 0.4), rx=2, stroke="none"))


def key_looks(doc, name, colour, size, mark=None):
    """A round-cornered key in its up, over and down looks; mark(dy) draws on its face."""
    r = size / 2
    corner = size * 0.275
    for gid, look in ((name + "Up", "up"), (name + "Over", "over"), (name + "Down", "down")):
        edge = darker(colour, 0.3)
        dy = PRESS if look == "down" else 0
        base = "" if look == "down" else rect(-r, -r + 5, size, size, darker(colour, 0.35), rx=corner, stroke="none")
        top = lighter(colour, 0.75 if look == "over" else 0.6)
        fill = doc.gradient([(0, top), (1, lighter(colour, 0.2) if look != "down" else colour)])
        key = rect(-r, -r + dy, size, size, fill, rx=corner, stroke=edge, width=3)
        halo = (rect(-r - 4, -r - 4, size + 8, size + 8, "none", rx=corner + 4, stroke="#FFFFFF", width=3)
                if look == "over" else "")
        gloss = rect(-r + 12, -r + 8 + dy, size - 24, 14, "#FFFFFF", rx=7, stroke="none", opacity=0.45)
        doc.group(gid, base, key, halo, gloss, mark(dy) if mark else "")


def tick_mark(dy):
    d = "M-15 %.1f L-4 %.1f L16 %.1f" % (1 + dy, 12 + dy, -11 + dy)
    return (stroke_path(d, darker(GREEN, 0.5), 13) + stroke_path(d, "#FFFFFF", 7))


def keys(doc):
    key_looks(doc, "gateKey", BLUE, KEY)
    key_looks(doc, "gateOk", GREEN, OK, tick_mark)


def ring_step(i, r_in, r_out):
    """Step i of the padlock's ring, clockwise from the top, as a closed path."""
    gap = 3.0
    a0 = math.radians(-90 + i * 360 / LOCK_STEPS + gap)
    a1 = math.radians(-90 + (i + 1) * 360 / LOCK_STEPS - gap)
    p = lambda r, a: (r * math.cos(a), r * math.sin(a))  # noqa: E731
    (x0, y0), (x1, y1) = p(r_out, a0), p(r_out, a1)
    (x2, y2), (x3, y3) = p(r_in, a1), p(r_in, a0)
    return ("M%.2f %.2f A%.1f %.1f 0 0 1 %.2f %.2f L%.2f %.2f A%.1f %.1f 0 0 0 %.2f %.2f Z" %
            (x0, y0, r_out, r_out, x1, y1, x2, y2, r_in, r_in, x3, y3))


def big_padlock():
    """A shut padlock, large enough to read at a glance: the check is locked."""
    metal = darker(YELLOW, 0.45)
    shackle = ('<path d="M-30 -8 v-26 a30 30 0 0 1 60 0 v26" fill="none" stroke="%s" stroke-width="14" '
               'stroke-linecap="round"/>' % metal)
    shine = ('<path d="M-30 -8 v-26 a30 30 0 0 1 60 0 v26" fill="none" stroke="%s" stroke-width="5" '
             'stroke-linecap="round" opacity="0.8"/>' % lighter(YELLOW, 0.5))
    body = rect(-46, -14, 92, 74, "#FFD166", rx=18, stroke=metal, width=4)
    face = rect(-38, -6, 76, 20, "#FFFFFF", rx=10, stroke="none", opacity=0.35)
    hole = circle(0, 16, 9, darker(YELLOW, 0.6), stroke="none")
    slot = rect(-4, 18, 8, 22, darker(YELLOW, 0.6), rx=4, stroke="none")
    return shackle + shine + body + face + hole + slot


def locks(doc):
    for lit in range(1, LOCK_STEPS + 1):
        steps = "".join(shape(ring_step(i, 78, 104), PINK if i < lit else "#FFFFFF",
                              stroke=darker(PINK, 0.25) if i < lit else lighter(VIOLET, 0.2), width=3)
                        for i in range(LOCK_STEPS))
        doc.group("gateLock%d" % lit, circle(0, 0, 76, lighter(VIOLET, 0.75), stroke="none"), steps,
                  big_padlock())




def main():
    doc = Doc("gate", half=1000)
    card(doc)
    keys(doc)
    locks(doc)
    print(doc.write())


if __name__ == "__main__":
    main()
