"""The salon tree's art: the three backdrops, the salon chair and the six hand-held things.

Writes assets/art/salon.svg and src/model/hand_things.h. Backdrops are drawn in bgMc units (the
800x600 stage, origin top left); the chair around its place in the chair's own units; each hand
thing centred on (0, 0) (its box measured by artbounds), with the offset from the hand's grip to
its centre written to the header so the library can put the grip into the client's hand.
"""
import math
import os

from artbounds import bounds
from svgkit import (Doc, TOOLS, WALL, circle, darker, ellipse, flower, g, heart_path, lighter, rect, shape,
                    sparkle_path, star_path, stroke_path)

doc = Doc("salon")
PINK, BLUE, YELLOW, GREEN, LILAC = TOOLS


def bottle(x, base, w, h, colour, cap=None):
    """A salon bottle standing on `base`."""
    cap = cap or darker(colour, 0.1)
    body = rect(x - w / 2, base - h, w, h, doc.shade(colour, 0.3, 0.1), rx=w * 0.3)
    neck = rect(x - w * 0.18, base - h - 10, w * 0.36, 12, lighter(colour, 0.4), rx=3)
    top = rect(x - w * 0.26, base - h - 18, w * 0.52, 10, cap, rx=4)
    label = rect(x - w * 0.32, base - h * 0.62, w * 0.64, h * 0.3, "#FFFFFF", rx=4, stroke="none", opacity=0.8)
    shine = rect(x - w * 0.36, base - h + 6, w * 0.12, h * 0.5, "#FFFFFF", rx=3, stroke="none", opacity=0.45)
    return body + neck + top + label + shine


# ---------------------------------------------------------------------------------------------
# Backdrop 1: the salon.
# ---------------------------------------------------------------------------------------------
FLOOR_Y = 470


def wall_stripes(colour, top=0, bottom=FLOOR_Y):
    return "".join(rect(x, top, 26, bottom - top, colour, stroke="none", opacity=0.55) for x in range(-10, 820, 64))


def checker_floor(a, b, top=FLOOR_Y):
    items = [rect(0, top, 800, 600 - top, a, stroke="none")]
    rows = [(top, top + 50), (top + 50, 600)]
    for r, (y0, y1) in enumerate(rows):
        size = 60 if r == 0 else 80
        shift = -20 if r == 0 else -60
        for i, x in enumerate(range(shift, 820, size)):
            if (i + r) % 2 == 0:
                items.append(rect(x, y0, size, y1 - y0, b, stroke="none"))
    items.append(rect(0, top - 6, 800, 10, "#FFFFFF", stroke="#E7B3C9", width=2))
    return "".join(items)


def mirror(cx, cy, rx, ry):
    glass = doc.gradient([(0, "#F4FDFF"), (0.6, "#CDEFF2"), (1, "#9ADBE3")], 0.2, 0, 0.8, 1)
    items = [ellipse(cx, cy, rx + 16, ry + 16, doc.shade(PINK, 0.2, 0.1), stroke=darker(PINK), width=3),
             ellipse(cx, cy, rx, ry, glass, stroke="#7FC6D1", width=3)]
    for k in range(3):  # glare
        x0 = cx - rx * 0.6 + k * 26
        items.append(stroke_path("M %g %g L %g %g" % (x0, cy - ry * 0.45 + k * 10, x0 + 40, cy - ry * 0.75 + k * 10),
                          "#FFFFFF", 10 - k * 3, opacity=0.7))
    for i in range(16):  # little bulbs around the frame
        a = math.radians(i * 360 / 16)
        items.append(circle(cx + (rx + 8) * math.cos(a), cy + (ry + 8) * math.sin(a), 4.5, "#FFF4C2",
                            stroke="#E8B82E", width=1.5))
    return "".join(items)


def shelves():
    items = []
    for y in (150, 262):
        items.append(rect(640, y, 150, 12, doc.shade(YELLOW, 0.2, 0.1), rx=5))
        items.append(shape("M 650 %g L 662 %g L 662 %g Z" % (y + 12, y + 12, y + 30), darker(YELLOW, 0.2), stroke="none"))
        items.append(shape("M 780 %g L 768 %g L 768 %g Z" % (y + 12, y + 12, y + 30), darker(YELLOW, 0.2), stroke="none"))
    items.append(bottle(662, 150, 26, 44, PINK))
    items.append(bottle(698, 150, 22, 54, BLUE))
    items.append(bottle(732, 150, 28, 38, LILAC))
    items.append(bottle(766, 150, 20, 48, GREEN))
    items.append(bottle(668, 262, 24, 52, YELLOW, cap=PINK))
    items.append(bottle(704, 262, 30, 40, PINK, cap=BLUE))
    # a little potted plant
    items.append(shape("M 736 262 L 742 232 L 776 232 L 782 262 Z", doc.shade(BLUE, 0.2, 0.1)))
    for a in (-40, -10, 20, 50):
        r = math.radians(a - 90)
        items.append(ellipse(759 + 18 * math.cos(r), 218 + 18 * math.sin(r), 7, 15, GREEN))
    return "".join(items)


def backdrop_salon():
    items = [rect(0, 0, 800, FLOOR_Y, WALL[0], stroke="none"), wall_stripes(WALL[1])]
    items.append(rect(0, 378, 800, FLOOR_Y - 378, WALL[1], stroke="none"))
    items.append(rect(0, 372, 800, 10, "#FFFFFF", stroke="#E7B3C9", width=2))
    for x in range(20, 800, 100):
        items.append(rect(x, 396, 70, 58, "none", rx=8, stroke="#EFB3C8", width=2.5))
    items.append(checker_floor(WALL[2], WALL[3]))
    items.append(mirror(408, 210, 170, 185))
    items.append(shelves())
    return "".join(items)


doc.group("backdrop_1", backdrop_salon())

# ---------------------------------------------------------------------------------------------
# Backdrop 2: the dress-up and finish stage, with curtains and a sparkly spotlight.
# ---------------------------------------------------------------------------------------------


def curtain(x0, x1, side):
    fold = doc.gradient([(0, "#E2457E"), (0.5, PINK), (1, "#E2457E")], 0, 0, 1, 0)
    items = []
    n = 4
    w = (x1 - x0) / n
    for i in range(n):
        xa = x0 + i * w
        sway = side * (18 + i * 6)
        d = ("M %g 0 L %g 0 C %g 200 %g 330 %g 600 L %g 600 C %g 330 %g 200 %g 0 Z" %
             (xa, xa + w, xa + w, xa + w + sway, xa + w + sway * 0.4, xa + sway * 0.4, xa + sway, xa, xa))
        items.append(shape(d, fold, stroke="#C22F6A", width=2))
    return "".join(items)


def backdrop_stage():
    wall = doc.gradient([(0, "#E9DDFF"), (1, "#FBE3EC")])
    items = [rect(0, 0, 800, 600, wall, stroke="none")]
    for x in range(40, 800, 90):  # soft wallpaper diamonds
        for y in range(50, 470, 90):
            items.append(shape("M %d %d L %d %d L %d %d L %d %d Z" % (x, y - 14, x + 10, y, x, y + 14, x - 10, y),
                               "#FFFFFF", stroke="none", opacity=0.55))
    floor = doc.gradient([(0, "#D9C8FF"), (1, "#B69CFF")])
    items.append(rect(0, 480, 800, 120, floor, stroke="none"))
    for x in range(-40, 840, 70):
        items.append(stroke_path("M %d 480 L %d 600" % (x, x - 30 + (x - 400) * 0.25), "#C6B2FF", 2))
    # spotlight
    beam = doc.gradient([(0, "#FFFBE0", 0.85), (1, "#FFF4B8", 0.15)])
    items.append(shape("M 300 0 L 400 0 L 520 590 L 180 590 Z", beam, stroke="none"))
    items.append(ellipse(350, 584, 170, 30, doc.gradient([(0, "#FFF6C8"), (1, "#FFD166")]), stroke="#E8B82E", width=3))
    items.append(ellipse(350, 580, 140, 20, "#FFFBE6", stroke="none", opacity=0.7))
    for x, y, r in ((250, 120, 10), (450, 90, 14), (230, 300, 8), (480, 260, 11), (290, 440, 7), (430, 420, 9),
                    (350, 40, 9), (600, 160, 8), (120, 200, 8)):
        items.append(shape(sparkle_path(x, y, r), "#FFFFFF", stroke="#FFE27A", width=1.5))
    items.append(curtain(0, 120, 1))
    items.append(curtain(680, 800, -1))
    # valance with gold fringe
    val = "M 0 0 L 800 0 L 800 46 " + " ".join("Q %d 76 %d 46" % (x - 40, x - 80) for x in range(800, 0, -80)) + " Z"
    items.append(shape(val, doc.shade("#E2457E", 0.15, 0.1), stroke="#C22F6A", width=2))
    for x in range(40, 800, 80):
        items.append(circle(x, 70, 6, YELLOW, stroke="#D8A22E", width=1.5))
    for x in (110, 690):  # tie-backs
        items.append(ellipse(x, 330, 16, 10, YELLOW, stroke="#D8A22E", width=2))
    return "".join(items)


doc.group("backdrop_2", backdrop_stage())

# ---------------------------------------------------------------------------------------------
# Backdrop 3: the make-up vanity with lights.
# ---------------------------------------------------------------------------------------------


def backdrop_vanity():
    items = [rect(0, 0, 800, 600, WALL[0], stroke="none")]
    for x in range(30, 800, 70):
        for y in range(40, 480, 70):
            items.append(shape(heart_path(x + (35 if (y // 70) % 2 else 0), y, 7), WALL[1], stroke="none"))
    # the mirror with bulbs, behind the client
    items.append(rect(436, 24, 352, 430, doc.shade("#FFFFFF", 0, 0.05), rx=28, stroke="#E7B3C9", width=4))
    glass = doc.gradient([(0, "#F4FDFF"), (0.7, "#CDEFF2"), (1, "#9ADBE3")], 0.1, 0, 0.9, 1)
    items.append(rect(462, 50, 300, 378, glass, rx=18, stroke="#7FC6D1", width=3))
    for k in range(3):
        items.append(stroke_path("M %d %d L %d %d" % (490 + k * 30, 150, 560 + k * 30, 70), "#FFFFFF", 12 - k * 3, opacity=0.6))
    for i in range(7):
        x = 452 + i * 53.3
        for y in (36, 442):
            items.append(circle(x, y, 9, "#FFF6C8", stroke="#E8B82E", width=2))
    for j in range(1, 7):
        y = 36 + j * 58
        for x in (448, 776):
            items.append(circle(x, y, 9, "#FFF6C8", stroke="#E8B82E", width=2))
    # the vanity table
    items.append(rect(0, 470, 800, 22, doc.shade(PINK, 0.2, 0.1), rx=6))
    items.append(rect(10, 490, 780, 110, doc.shade("#FFFFFF", 0, 0.08), stroke="#E7B3C9", width=3))
    for x in (30, 280):
        items.append(rect(x, 506, 220, 80, "none", rx=10, stroke="#EFB3C8", width=3))
        items.append(circle(x + 110, 546, 7, YELLOW, stroke="#D8A22E", width=2))
    # things on the table, left of the client
    items.append(bottle(60, 472, 34, 44, LILAC, cap=YELLOW))
    items.append(ellipse(128, 466, 26, 8, doc.shade(PINK, 0.2, 0.1)))
    items.append(rect(170, 430, 14, 40, "#F0506E", rx=4))
    items.append(rect(168, 448, 18, 24, YELLOW, rx=3))
    items.append(rect(200, 440, 14, 30, BLUE, rx=7))
    items.append(bottle(246, 472, 26, 34, PINK))
    return "".join(items)


doc.group("backdrop_3", backdrop_vanity())

# ---------------------------------------------------------------------------------------------
# The salon chair, around its place (it stands under the client).
# ---------------------------------------------------------------------------------------------


def chair():
    items = []
    items.append(rect(-14, 120, 28, 70, "#D8E6EE", rx=6, stroke="#9DB4C2", width=3))
    items.append(ellipse(0, 196, 90, 16, "#B9CAD6", stroke="#8A9EAE", width=3))
    items.append(rect(-130, 80, 260, 50, doc.shade(PINK, 0.15, 0.12), rx=22))
    back = doc.shade(PINK, 0.3, 0.12)
    items.append(rect(-120, -116, 240, 210, back, rx=60))
    items.append(rect(-92, -92, 184, 160, doc.shade(lighter(PINK, 0.25), 0.2, 0.05), rx=46, stroke=darker(PINK, 0.2), width=2))
    for x, y in ((-46, -40), (0, -40), (46, -40), (-46, 10), (0, 10), (46, 10)):
        items.append(circle(x, y, 5, darker(PINK, 0.15), stroke="none"))
    for side in (-1, 1):  # armrests
        items.append(rect(side * 112 - 40, 40, 80, 30, doc.shade(PINK, 0.2, 0.12), rx=15))
        items.append(rect(side * 130 - 8, 66, 16, 40, "#D8E6EE", rx=5, stroke="#9DB4C2", width=2))
    return "".join(items)


doc.group("chair", chair())

# ---------------------------------------------------------------------------------------------
# Hand things, drawn around the grip (0, 0) and then centred; sized for the client at 0.8.
# ---------------------------------------------------------------------------------------------


def handbag():
    items = [stroke_path("M -18 12 Q -18 -6 0 -6 Q 18 -6 18 12", "#C22F6A", 5)]
    items.append(shape("M -32 14 L 32 14 L 38 62 Q 0 72 -38 62 Z", doc.shade(PINK, 0.2, 0.12)))
    items.append(shape("M -32 14 L 32 14 L 30 30 Q 0 40 -30 30 Z", doc.shade("#FF9EC2", 0.2, 0.05), stroke=darker(PINK), width=2))
    items.append(shape(heart_path(0, 46, 9), "#FFFFFF", stroke="none", opacity=0.9))
    items.append(circle(0, 30, 4, YELLOW, stroke="#D8A22E", width=1.5))
    return "".join(items)


def teddy():
    fur, line_c = "#C98A58", "#8A5530"
    items = []
    items.append(ellipse(0, 44, 26, 28, fur, stroke=line_c, width=2.5))
    items.append(ellipse(0, 48, 15, 17, "#F0C9A0", stroke="none"))
    for sx in (-1, 1):
        items.append(ellipse(sx * 16, 70, 10, 8, fur, stroke=line_c, width=2.5))
        items.append(circle(sx * 16, -6, 9, fur, stroke=line_c, width=2.5))
        items.append(circle(sx * 16, -6, 4.5, "#F0C9A0", stroke="none"))
    items.append(ellipse(-22, 24, 9, 12, fur, stroke=line_c, width=2.5))   # the paw held up in the hand
    items.append(ellipse(24, 36, 8, 11, fur, stroke=line_c, width=2.5))
    items.append(circle(0, 10, 22, fur, stroke=line_c, width=2.5))
    items.append(ellipse(0, 17, 10, 7, "#F0C9A0", stroke="none"))
    items.append(ellipse(0, 14, 4, 3, "#5A3316", stroke="none"))
    for sx in (-1, 1):
        items.append(circle(sx * 8, 4, 3, "#3E2418", stroke="none"))
    items.append(stroke_path("M -4 20 Q 0 23 4 20", "#5A3316", 1.8))
    items.append(shape("M 0 33 L -12 27 L -12 39 Z M 0 33 L 12 27 L 12 39 Z", "#FF5C9A", stroke="#C22F6A", width=1.5))
    return g("".join(items), transform="translate(22 -12)")


def lollipop():
    items = [rect(-3, -70, 6, 82, "#FFFFFF", rx=3, stroke="#D0C4CC", width=2)]
    items.append(circle(0, -92, 30, "#FF9EC2", stroke="#D94A7F", width=3))
    swirl = "M 0 -92 " + " ".join("L %.1f %.1f" % (math.cos(t / 6.0) * t * 0.9, -92 + math.sin(t / 6.0) * t * 0.9)
                                   for t in range(0, 31))
    items.append(stroke_path(swirl, "#FFFFFF", 5))
    items.append(stroke_path("M -18 -110 Q -8 -118 4 -116", "#FFFFFF", 4, opacity=0.7))
    items.append(shape("M 0 -64 L -14 -56 L -14 -72 Z M 0 -64 L 14 -56 L 14 -72 Z", BLUE, stroke="#2E86DE", width=1.5))
    return "".join(items)


def bouquet():
    items = []
    for dx in (-8, 0, 8):
        items.append(stroke_path("M %g 14 L %g -40" % (dx * 0.3, dx * 2), "#5DA64F", 3.5))
    for x, y, r in ((-22, -44, 7), (24, -46, 7), (0, -62, 6)):
        items.append(ellipse(x, y + 8, r * 0.7, r * 1.4, GREEN, stroke="#5DA64F", width=1.5))
    for x, y, col in ((-16, -54, PINK), (16, -56, YELLOW), (0, -74, LILAC), (-24, -72, BLUE), (24, -76, "#FF9EC2"),
                      (0, -46, "#FFFFFF")):
        items.append(flower(x, y, 14, col, centre="#FFFFFF" if col == YELLOW else YELLOW))
    items.append(shape("M -20 -14 L 20 -14 L 8 16 L -8 16 Z", doc.shade(LILAC, 0.3, 0.1), stroke=darker(LILAC), width=2))
    items.append(shape("M 0 -6 L -14 -14 L -14 2 Z M 0 -6 L 14 -14 L 14 2 Z", PINK, stroke="#D94A7F", width=1.5))
    return "".join(items)


def wand():
    items = [stroke_path("M 0 16 L 0 -64", "#B69CFF", 6), stroke_path("M 0 16 L 0 -64", "#E9E0FF", 2)]
    items.append(shape(star_path(0, -84, 26, 11), doc.shade(YELLOW, 0.3, 0.1), stroke="#D8A22E", width=2.5))
    items.append(circle(-6, -90, 3.5, "#FFFFFF", stroke="none"))
    for x, y, r in ((-28, -112, 7), (30, -104, 6), (24, -62, 5), (-30, -70, 5)):
        items.append(shape(sparkle_path(x, y, r), "#FFFFFF", stroke="#FFE27A", width=1.2))
    return "".join(items)


def balloon():
    items = [stroke_path("M 0 10 C -8 -40 30 -70 38 -118", "#9DA7B8", 2)]
    items.append(shape("M 38 -116 L 32 -108 L 44 -108 Z", "#F0506E", stroke="#B8324B", width=1.5))
    items.append(ellipse(38, -150, 30, 36, doc.gradient([(0, "#FF8FA3"), (1, "#E8253F")], 0.35, 0.3, 0.75, radial=True),
                         stroke="#B8324B", width=2.5))
    items.append(ellipse(28, -162, 7, 11, "#FFFFFF", stroke="none", opacity=0.6))
    items.append(shape(heart_path(42, -146, 10), "#FFFFFF", stroke="none", opacity=0.35))
    return "".join(items)


HAND_THINGS = [("handbag", handbag), ("teddy", teddy), ("lollipop", lollipop), ("bouquet", bouquet), ("wand", wand),
               ("balloon", balloon)]
CENTRES = []  # where each centred picture's centre stands from the grip
for k, (name, draw) in enumerate(HAND_THINGS, 1):
    markup = draw()
    x0, y0, x1, y1 = bounds(markup)
    cx, cy = round((x0 + x1) / 2, 1), round((y0 + y1) / 2, 1)
    CENTRES.append((name, cx, cy))
    doc.group("handthing_%d" % k, g(markup, transform="translate(%g %g)" % (-cx, -cy)))


def write_header():
    path = os.path.join(os.path.dirname(__file__), "..", "..", "src", "model", "hand_things.h")
    rows = "\n".join("    {%g, %g},  // %d %s" % (cx, cy, k, name) for k, (name, cx, cy) in enumerate(CENTRES, 1))
    text = ("// Generated by tools/art/salon.py: where each hand thing's picture (handthing_1..6 of salon.svg,\n"
            "// drawn centred) stands relative to the client's grip. Do not edit by hand.\n"
            "#pragma once\n\n#include <array>\n\nnamespace model::salon {\n\n"
            "struct Offset {\n    double x, y;\n};\n\n"
            "inline constexpr std::array<Offset, 6> kHandThingCentre{{\n%s\n}};\n\n}  // namespace model::salon\n" % rows)
    with open(path, "w") as f:
        f.write(text)
    return path


if __name__ == "__main__":
    print(doc.write())
    print(write_header())
