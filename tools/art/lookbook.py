"""The look-book: the album the finished looks are kept in. Writes assets/art/lookbook.svg.

  lb_page              the scene's backdrop in stage units: the salon wall and an open album page
  lb_card              one photo card, centred: a white frame around a 200 x 150 picture, taped on
  lb_icon_album        the title's album button's picture: a photo album with a look on its cover
  lb_icon_return       the back arrow's picture: an arrow that turns back
  lb_icon_prev/next    the page turns' pictures: big arrow heads
  lb_icon_bin          the bin on a full-size look
  lb_empty_back/front  the empty book's photo card, behind and in front of the waving client
                       (stage units; the front covers her below the chest)
  lb_wave_body         her neck and her waving arm, in model units (origin at the base of the neck,
                       as the client model's pictures)

Positions must match src/model/look_book_layout.h. Faces of the round buttons are the house's
(screens.svg); no words are drawn: every control is a picture.

Run: python3 tools/art/lookbook.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (SKIN, SKIN_LINE, SKIN_SHADE, TOOLS, WALL, Doc, circle, darker, ellipse, heart_path,  # noqa: E402
                    lighter, rect, shape, sparkle_path, star_path, stroke_path)

PINK, BLUE, YELLOW, GREEN, LILAC = TOOLS
ICON_LINE = "#5B2A4E"
PAGE = (28, 92, 744, 500)      # the album page, look_book_layout.h kPage
CARD_W, CARD_H = 200, 150      # the picture in a card, LookBook::kThumbnail*
EMPTY = (235, 78, 330, 470)    # the empty book's photo card, kEmptyCard
EMPTY_WINDOW_BOTTOM = 372      # where its photo ends and the white strip begins (stage y)

doc = Doc("lookbook", half=1000)


def white(d, width=2.5):
    return shape(d, "#FFFFFF", stroke=ICON_LINE, width=width)


def sparkle(cx, cy, r, fill="#FFFFFF", opacity=0.9):
    return shape(sparkle_path(cx, cy, r), fill, stroke="none", opacity=opacity)


def page():
    items = [rect(0, 0, 800, 600, WALL[0], stroke="none")]
    for x in range(-10, 820, 64):
        items.append(rect(x, 0, 26, 600, WALL[1], stroke="none", opacity=0.55))
    x, y, w, h = PAGE
    # the album's cover peeking out under its page, then the page with photo corners' dots
    items.append(rect(x - 4, y + 8, w + 8, h, darker(PINK, 0.25), rx=34, stroke="none", opacity=0.35))
    items.append(rect(x - 4, y - 4, w + 8, h + 8, doc.shade(PINK, 0.25, 0.1), rx=34, width=4))
    items.append(rect(x + 10, y + 10, w - 20, h - 20, doc.gradient([(0, "#FFFDF7"), (1, "#FFF3E4")]), rx=26,
                      stroke="#F3C6A0", width=3))
    # rings of the album's spine along its top edge
    for k in range(9):
        cx = x + 90 + k * (w - 180) / 8
        items.append(stroke_path("M %g %g Q %g %g %g %g" % (cx - 9, y + 16, cx, y - 20, cx + 9, y + 16),
                                 "#B9A7C9", 7))
        items.append(stroke_path("M %g %g Q %g %g %g %g" % (cx - 9, y + 16, cx, y - 20, cx + 9, y + 16),
                                 "#F2ECF8", 3))
    # a few friendly things in the margins
    for cx, cy, c in ((60, 300, LILAC), (740, 300, BLUE), (400, 575, PINK)):
        items.append(shape(heart_path(cx, cy, 7), c, stroke=darker(c), width=1.5, opacity=0.8))
    for cx, cy, c in ((62, 470, YELLOW), (738, 140, GREEN)):
        items.append(shape(star_path(cx, cy, 10, 4.5), c, stroke=darker(c), width=1.5))
    return "".join(items)


def card():
    w, h = CARD_W + 16, CARD_H + 16
    shadow = rect(-w / 2 + 4, -h / 2 + 7, w, h, "#7A4A64", rx=12, stroke="none", opacity=0.25)
    frame = rect(-w / 2, -h / 2, w, h, "#FFFFFF", rx=12, stroke="#E7B3C9", width=3)
    hole = rect(-CARD_W / 2, -CARD_H / 2, CARD_W, CARD_H, WALL[2], rx=4, stroke="none")
    tape = rect(-30, -h / 2 - 12, 60, 22, YELLOW, rx=3, stroke="none", opacity=0.75)
    return shadow + frame + hole + tape


def icon_album():
    """A closed photo album: its cover, the pages' edge, a photo of a smiling face on it."""
    return (rect(-16, -17, 34, 36, "#FFFFFF", rx=5, stroke=ICON_LINE, width=2.5) +       # pages
            rect(-19, -20, 33, 36, doc.shade(LILAC, 0.3), rx=5, stroke=ICON_LINE, width=2.5) +  # cover
            stroke_path("M -13 -20 L -13 16", darker(LILAC, 0.2), 3) +                   # spine
            rect(-8, -13, 19, 17, "#FFFFFF", rx=2, stroke=ICON_LINE, width=1.8) +         # the photo
            circle(1.5, -5, 5, SKIN, stroke=SKIN_LINE, width=1.2) +
            shape("M -4 -7 Q 1.5 -14 7 -7 Q 1.5 -10 -4 -7 Z", "#A0522D", stroke="none") +
            stroke_path("M -0.5 -3.5 Q 1.5 -1.5 3.5 -3.5", ICON_LINE, 1.2) +
            shape(heart_path(5, 11, 3.2), PINK, stroke="none"))


def icon_return():
    d = "M 14 14 L 14 2 A 12 12 0 0 0 2 -10 L -8 -10"
    return stroke_path(d, ICON_LINE, 10) + stroke_path(d, "#FFFFFF", 6) + white("M -2 -22 L -20 -10 L -2 2 Z", 2.5)


def icon_turn(dx):
    return white("M %g -18 L %g 0 L %g 18 Z" % (-dx * 12, dx * 16, -dx * 12), 3) + white(
        "M %g -10 L %g 0 L %g 10 Z" % (-dx * 22, -dx * 12, -dx * 22), 2.5)


def icon_bin():
    lid = rect(-17, -17, 34, 7, "#FFFFFF", rx=3, stroke=ICON_LINE, width=2.5)
    handle = rect(-6, -22, 12, 6, "#FFFFFF", rx=2, stroke=ICON_LINE, width=2.2)
    body = shape("M -14 -8 L 14 -8 L 11 19 Q 10 22 7 22 L -7 22 Q -10 22 -11 19 Z", "#FFFFFF", stroke=ICON_LINE,
                 width=2.5)
    ribs = stroke_path("M -6 -2 L -5 16 M 0 -2 L 0 16 M 6 -2 L 5 16", "#C9B6D8", 2.5)
    return handle + lid + body + ribs


def empty_back():
    x, y, w, h = EMPTY
    shadow = rect(x + 6, y + 10, w, h, "#7A4A64", rx=16, stroke="none", opacity=0.25)
    frame = rect(x, y, w, h, "#FFFFFF", rx=16, stroke="#E7B3C9", width=3)
    photo = rect(x + 16, y + 16, w - 32, EMPTY_WINDOW_BOTTOM - y - 16,
                 doc.gradient([(0, "#F4FDFF"), (0.6, WALL[2]), (1, WALL[3])]), rx=6, stroke="none")
    glints = "".join(sparkle(cx, cy, r) for cx, cy, r in ((x + 50, y + 60, 12), (x + w - 46, y + 110, 9),
                                                          (x + 60, y + 220, 7)))
    return shadow + frame + photo + glints


def empty_front():
    """The card's white strip over her below the chest, with a row of hearts on it."""
    x, y, w, h = EMPTY
    strip = rect(x + 1.5, EMPTY_WINDOW_BOTTOM, w - 3, y + h - EMPTY_WINDOW_BOTTOM - 1.5, "#FFFFFF", rx=14,
                 stroke="none")
    squared = rect(x + 1.5, EMPTY_WINDOW_BOTTOM, w - 3, 20, "#FFFFFF", stroke="none")
    edge = rect(x, y, w, h, "none", rx=16, stroke="#E7B3C9", width=3)
    hearts = "".join(shape(heart_path(x + w / 2 + k * 44, EMPTY_WINDOW_BOTTOM + 50, 9), c, stroke=darker(c), width=2)
                     for k, c in ((-1, PINK), (0, YELLOW), (1, BLUE)))
    tape = rect(x + w / 2 - 40, y - 14, 80, 26, GREEN, rx=3, stroke="none", opacity=0.7)
    return strip + squared + edge + hearts + tape


def limb(d, width):
    return stroke_path(d, SKIN_LINE, width + 6) + stroke_path(d, SKIN, width)


def wave_body():
    """Her neck, her arm hanging on the left, and her right arm raised with an open hand, in
    model units. The dress goes over the shoulders, the head over the neck."""
    neck = (shape("M -20 -104 L -21 -34 Q 0 -28 21 -34 L 20 -104 Z", SKIN, stroke=SKIN_LINE, width=3) +
            shape("M -20 -100 Q 0 -74 20 -100 L 20 -84 Q 0 -64 -20 -84 Z", SKIN_SHADE, stroke="none", opacity=0.8))
    left = limb("M -60 -24 L -78 36 L -90 90", 21)
    # the raised arm: out from the shoulder, the forearm up beside her head
    right = limb("M 60 -24 L 140 -44 L 158 -146", 21)
    elbow = ellipse(140, -44, 6, 4, SKIN_SHADE, stroke="none", opacity=0.5)
    hx, hy = 160, -172
    palm = ellipse(hx, hy, 20, 22, SKIN, stroke=SKIN_LINE, width=3)
    fingers = "".join(limb("M %g %g L %g %g" % (hx + dx * 0.4, hy - 8, hx + dx, hy - 8 - length), 9)
                      for dx, length in ((-13, 17), (-5, 23), (5, 23), (13, 17)))
    thumb = limb("M %g %g L %g %g" % (hx - 14, hy + 4, hx - 30, hy - 8), 9)
    cover = ellipse(hx, hy + 1, 17, 18, SKIN, stroke="none")  # the palm over the fingers' roots
    motion = "".join(stroke_path("M %g %g Q %g %g %g %g" % (hx + s * r, hy - 30, hx + s * (r + 8), hy - 6,
                                                           hx + s * r, hy + 18), lighter(BLUE, 0.1), 4.5)
                     for s, r in ((1, 32), (1, 44)))
    return neck + left + right + elbow + fingers + thumb + palm + cover + motion


doc.group("lb_page", page())
doc.group("lb_card", card())
doc.group("lb_icon_album", icon_album())
doc.group("lb_icon_return", icon_return())
doc.group("lb_icon_prev", icon_turn(-1))
doc.group("lb_icon_next", icon_turn(1))
doc.group("lb_icon_bin", icon_bin())
doc.group("lb_empty_back", empty_back())
doc.group("lb_empty_front", empty_front())
doc.group("lb_wave_body", wave_body())
print(doc.write())
