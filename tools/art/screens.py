"""Art of the title and instructions screens, the shared push buttons, the sound toggles, the
scene cover and the intro sparkle. Writes assets/art/screens.svg.

Buttons are centred: a round face of radius 36 (60 for the big title buttons) with the icon in
its upper part and a label plate across its lower edge; the words are set by the library in the
game's font. Screen pictures are in stage units (origin top left).
"""
import math

from svgkit import (Doc, HAIR, HAIR_LIGHT, HAIR_SHADOW, TEXT, TOOLS, WALL, circle, darker, ellipse, g,
                    heart_path, lighter, rect, shape, sparkle_path, star_path, stroke_path)

doc = Doc("screens")
PINK, BLUE, YELLOW, GREEN, LILAC = TOOLS
COLOURS = {"pink": PINK, "blue": BLUE, "yellow": YELLOW, "green": GREEN, "lilac": LILAC}
RADIUS, BIG_RADIUS = 36, 60
PRESS = 4  # how far a pressed button sinks


def arrow_path(dx):
    """A chunky arrow pointing right (dx 1) or left (dx -1), centred."""
    pts = [(-16, -7), (2, -7), (2, -17), (18, 0), (2, 17), (2, 7), (-16, 7)]
    return "M " + " L ".join("%g %g" % (dx * x, y) for x, y in pts) + " Z"


# ---------------------------------------------------------------------------------------------
# Button faces: up, over (lighter, with a white halo) and down (darker, sunk in, no drop).
# ---------------------------------------------------------------------------------------------


def face(colour, r, look):
    edge = darker(colour, 0.3)
    cy = -4 if r == RADIUS else -6
    if look == "down":
        fill = doc.gradient([(0, darker(colour, 0.12)), (1, colour)])
        return (circle(0, cy + PRESS, r, fill, stroke=edge, width=3) +
                ellipse(0, cy + PRESS - r * 0.55, r * 0.55, r * 0.2, "#FFFFFF", stroke="none", opacity=0.18))
    top = lighter(colour, 0.45 if look == "over" else 0.3)
    fill = doc.gradient([(0, top), (1, darker(colour, 0.05))])
    items = []
    if look == "over":
        items.append(circle(0, cy, r + 7, "#FFFFFF", stroke=lighter(colour, 0.2), width=3, opacity=0.95))
    items.append(circle(0, cy + PRESS, r, darker(colour, 0.25), stroke=edge, width=3))  # the drop under it
    items.append(circle(0, cy, r, fill, stroke=edge, width=3))
    items.append(ellipse(-r * 0.3, cy - r * 0.55, r * 0.42, r * 0.18, "#FFFFFF", stroke="none", opacity=0.55))
    return "".join(items)


for name, colour in COLOURS.items():
    for look in ("up", "over", "down"):
        doc.group("btn_%s_%s" % (name, look), face(colour, RADIUS, look))
        doc.group("btnbig_%s_%s" % (name, look), face(colour, BIG_RADIUS, look))

# Label plates across the lower edge of a face (the word is drawn by the library).
PLATES = {"s": 64, "m": 82, "l": 100}
for key, w in PLATES.items():
    doc.group("plate_%s" % key, rect(-w / 2, 14, w, 24, "#FFFFFF", rx=12, stroke="#E7B3C9", width=2.5))
doc.group("plate_big", rect(-56, 30, 112, 34, "#FFFFFF", rx=17, stroke="#E7B3C9", width=3))

# ---------------------------------------------------------------------------------------------
# Icons, centred, about 34 units across (white with a soft outline so they read on any face).
# ---------------------------------------------------------------------------------------------
ICON_LINE = "#5B2A4E"


def white(d, width=2.5):
    return shape(d, "#FFFFFF", stroke=ICON_LINE, width=width)


def icon_reset():
    d = "M -13 -6 A 15 15 0 1 1 -10 10"
    return (stroke_path(d, ICON_LINE, 9) + stroke_path(d, "#FFFFFF", 5) +
            white("M -21 -12 L -7 -16 L -11 -2 Z", 2))


def icon_replay():
    d = "M 14 -8 A 16 16 0 1 0 12 10"
    return (stroke_path(d, ICON_LINE, 9) + stroke_path(d, "#FFFFFF", 5) + white("M 20 -17 L 18 -2 L 6 -10 Z", 2) +
            white("M -5 -8 L 8 0 L -5 8 Z", 2))


def icon_more():
    items = []
    for x, y, c in ((-9, -9, PINK), (9, -9, YELLOW), (-9, 9, GREEN), (9, 9, BLUE)):
        items.append(rect(x - 7.5, y - 7.5, 15, 15, c, rx=4, stroke=ICON_LINE, width=2))
    return "".join(items)


def icon_finish():
    return (shape(star_path(0, 0, 19, 8.5), "#FFE27A", stroke=ICON_LINE, width=2.5) +
            shape(sparkle_path(17, -15, 5), "#FFFFFF", stroke="none"))


def icon_save():
    """A picture with a download arrow."""
    return (rect(-17, -14, 34, 28, "#FFFFFF", rx=5, stroke=ICON_LINE, width=2.5) +
            shape("M -13 10 L -4 -2 L 2 5 L 7 0 L 13 10 Z", GREEN, stroke="none") +
            circle(-8, -6, 3.5, YELLOW, stroke="none") +
            shape("M 6 -4 L 6 6 L 1 6 L 10 16 L 19 6 L 14 6 L 14 -4 Z", PINK, stroke=ICON_LINE, width=2))


def icon_print():
    return (rect(-10, -18, 20, 12, "#FFFFFF", rx=2, stroke=ICON_LINE, width=2) +
            rect(-18, -8, 36, 18, "#FFFFFF", rx=5, stroke=ICON_LINE, width=2.5) +
            circle(12, -2, 2.2, GREEN, stroke="none") +
            rect(-11, 4, 22, 15, "#FFFFFF", rx=2, stroke=ICON_LINE, width=2) +
            stroke_path("M -6 10 L 6 10 M -6 14 L 3 14", "#E7B3C9", 2))


def icon_play(s=1):
    return shape("M %g %g L %g 0 L %g %g Z" % (-10 * s, -16 * s, 18 * s, -10 * s, 16 * s), "#FFFFFF",
                 stroke=ICON_LINE, width=3)


def icon_friends():
    items = []
    for x, c in ((-9, "#FFD7BA"), (9, "#FFD7BA")):
        items.append(circle(x, -4, 9, c, stroke="#E89A7B", width=2))
        items.append(circle(x - 3, -6, 1.4, ICON_LINE, stroke="none"))
        items.append(circle(x + 3, -6, 1.4, ICON_LINE, stroke="none"))
        items.append(stroke_path("M %g -2 Q %g 1 %g -2" % (x - 3, x, x + 3), ICON_LINE, 1.5))
    items.append(shape("M -20 -7 Q -18 -16 -9 -15 Q 0 -16 -1 -8 Q -8 -12 -20 -7 Z", HAIR, stroke=HAIR_SHADOW, width=1.5))
    items.append(shape("M 0 -8 Q 2 -17 10 -15 Q 19 -15 19 -6 Q 11 -12 0 -8 Z", "#E2A74C", stroke="#B57A2A", width=1.5))
    items.append(shape(heart_path(0, 12, 7), PINK, stroke="#C22F6A", width=2))
    return "".join(items)


ICONS = {"reset": icon_reset(), "next": white(arrow_path(1), 3), "back": white(arrow_path(-1), 3),
         "finish": icon_finish(), "more": icon_more(), "replay": icon_replay(), "save": icon_save(),
         "print": icon_print(), "friends": icon_friends(), "play": icon_play(1.7), "go": icon_play(1.5)}
for name, art in ICONS.items():
    doc.group("icon_%s" % name, art)

# ---------------------------------------------------------------------------------------------
# Sound toggles: a round plate with a note (music) or a speaker (effects); crossed out when off.
# ---------------------------------------------------------------------------------------------


def toggle_plate(colour, on):
    fill = doc.gradient([(0, lighter(colour, 0.35)), (1, colour)]) if on else doc.gradient([(0, "#F1ECEF"), (1, "#D9D0D6")])
    edge = darker(colour, 0.3) if on else "#A89AA3"
    return (circle(0, 3, 28, edge, stroke=edge, width=2.5) + circle(0, 0, 28, fill, stroke=edge, width=2.5) +
            ellipse(-8, -15, 11, 5, "#FFFFFF", stroke="none", opacity=0.5))


def note():
    return (shape("M -4 -14 L 12 -18 L 12 6 Q 12 12 6 12 Q 0 12 0 7 Q 0 2 7 2 L 8 2 L 8 -11 L -2 -8 L -2 10 "
                  "Q -2 16 -8 16 Q -14 16 -14 11 Q -14 6 -8 6 L -4 6 Z", "#FFFFFF", stroke=ICON_LINE, width=2.2))


def speaker():
    return (shape("M -16 -6 L -8 -6 L 2 -15 L 2 15 L -8 6 L -16 6 Z", "#FFFFFF", stroke=ICON_LINE, width=2.2) +
            stroke_path("M 8 -7 Q 13 0 8 7", ICON_LINE, 4) + stroke_path("M 8 -7 Q 13 0 8 7", "#FFFFFF", 2) +
            stroke_path("M 12 -13 Q 21 0 12 13", ICON_LINE, 4) + stroke_path("M 12 -13 Q 21 0 12 13", "#FFFFFF", 2))


def cross():
    return stroke_path("M -18 -18 L 18 18", "#FFFFFF", 9) + stroke_path("M -18 -18 L 18 18", "#E8253F", 5)


doc.group("snd_music_on", toggle_plate(PINK, True), note())
doc.group("snd_music_off", toggle_plate(PINK, False), g(note(), opacity=0.55), cross())
doc.group("snd_fx_on", toggle_plate(BLUE, True), speaker())
doc.group("snd_fx_off", toggle_plate(BLUE, False), g(speaker(), opacity=0.55), cross())

# ---------------------------------------------------------------------------------------------
# The scene cover (an 800x600 pink cover with the salon badge in the middle) and the intro sparkle.
# ---------------------------------------------------------------------------------------------


def scissors(cx, cy, s, colour=BLUE, rot=0):
    blade = darker(colour, 0.1)
    items = [shape("M 0 0 L 34 -6 Q 40 -4 34 -1 Z", "#E6EEF4", stroke="#8FA4B4", width=2),
             shape("M 0 0 L 34 6 Q 40 4 34 1 Z", "#E6EEF4", stroke="#8FA4B4", width=2),
             circle(-10, -9, 8, "none", stroke=blade, width=5), circle(-10, 9, 8, "none", stroke=blade, width=5),
             circle(0, 0, 2.5, "#8FA4B4", stroke="none")]
    return g(*items, transform="translate(%g %g) rotate(%g) scale(%g)" % (cx, cy, rot, s))


def comb(cx, cy, s, colour=PINK, rot=0):
    items = [rect(-30, -8, 60, 12, colour, rx=5, stroke=darker(colour), width=2)]
    for i in range(11):
        items.append(rect(-27 + i * 5.2, 2, 3, 12, colour, rx=1.5, stroke="none"))
    return g(*items, transform="translate(%g %g) rotate(%g) scale(%g)" % (cx, cy, rot, s))


def badge(cx, cy, r):
    items = [circle(cx, cy, r + 10, "#FFFFFF", stroke="#F6C9D9", width=4),
             circle(cx, cy, r, doc.gradient([(0, lighter(PINK, 0.35)), (1, PINK)]), stroke=darker(PINK), width=4)]
    items.append(scissors(cx - 4, cy - 6, r / 40.0, colour="#FFFFFF", rot=-35))
    items.append(comb(cx + 8, cy + r * 0.35, r / 60.0, colour=YELLOW, rot=20))
    for a in range(0, 360, 45):
        t = math.radians(a)
        items.append(shape(sparkle_path(cx + (r + 28) * math.cos(t), cy + (r + 28) * math.sin(t), 7), "#FFFFFF",
                           stroke="#FFE27A", width=1.5))
    return "".join(items)


def cover():
    items = [rect(0, 0, 800, 600, doc.gradient([(0, "#FFD1E2"), (1, "#FFB3CF")]), stroke="none")]
    for row in range(9):
        for col in range(12):
            x, y = col * 72 + (36 if row % 2 else 0), row * 72 + 20
            if row % 2:
                items.append(shape(heart_path(x, y, 9), "#FFFFFF", stroke="none", opacity=0.35))
            else:
                items.append(circle(x, y, 5, "#FFFFFF", stroke="none", opacity=0.35))
    return "".join(items)


doc.group("cover", cover())
doc.group("cover_badge", badge(400, 260, 70))
doc.group("cover_ribbon", shape("M 190 360 L 610 360 L 590 392 L 610 424 L 190 424 L 210 392 Z", "#FFFFFF",
                                 stroke="#F6C9D9", width=4))
doc.group("intro_veil", rect(0, 0, 800, 600, "#FFF3F8", stroke="none"))
doc.group("intro_star", shape(sparkle_path(0, 0, 16), "#FFFFFF", stroke="#FFD166", width=2),
          circle(0, 0, 3, "#FFF6C8", stroke="none"))

# ---------------------------------------------------------------------------------------------
# Title screen.
# ---------------------------------------------------------------------------------------------


def title_bg():
    items = [rect(0, 0, 800, 600, WALL[0], stroke="none")]
    for x in range(-10, 820, 64):
        items.append(rect(x, 0, 26, 470, WALL[1], stroke="none", opacity=0.55))
    items.append(rect(0, 470, 800, 130, WALL[2], stroke="none"))
    for i, x in enumerate(range(-20, 820, 60)):
        if i % 2 == 0:
            items.append(rect(x, 470, 60, 50, WALL[3], stroke="none"))
        else:
            items.append(rect(x, 520, 60, 80, WALL[3], stroke="none"))
    items.append(rect(0, 464, 800, 10, "#FFFFFF", stroke="#E7B3C9", width=2))
    # confetti
    for i in range(26):
        x, y = (i * 137) % 800, 150 + (i * 71) % 300
        c = TOOLS[i % 5]
        if i % 3 == 0:
            items.append(shape(heart_path(x, y, 6), c, stroke="none", opacity=0.7))
        else:
            items.append(circle(x, y, 4, c, stroke="none", opacity=0.6))
    return "".join(items)


def title_mirror(cx, cy, rx, ry):
    glass = doc.gradient([(0, "#F4FDFF"), (0.6, "#CDEFF2"), (1, "#9ADBE3")], 0.2, 0, 0.8, 1)
    items = [ellipse(cx, cy, rx + 18, ry + 18, doc.shade(PINK, 0.2, 0.1), stroke=darker(PINK), width=4),
             ellipse(cx, cy, rx, ry, glass, stroke="#7FC6D1", width=3)]
    for k in range(3):
        x0 = cx - rx * 0.65 + k * 24
        items.append(stroke_path("M %g %g L %g %g" % (x0, cy - ry * 0.35 + k * 10, x0 + 36, cy - ry * 0.7 + k * 10),
                          "#FFFFFF", 9 - k * 3, opacity=0.7))
    for i in range(18):
        a = math.radians(i * 20)
        items.append(circle(cx + (rx + 9) * math.cos(a), cy + (ry + 9) * math.sin(a), 5, "#FFF4C2",
                            stroke="#E8B82E", width=1.5))
    return "".join(items)


def hair_back():
    fill = doc.gradient([(0, HAIR_LIGHT), (0.45, HAIR), (1, darker(HAIR, 0.15))])
    d = ("M -114 -210 C -134 -306 -60 -344 0 -342 C 60 -344 134 -306 114 -210 C 126 -150 134 -90 124 -40 "
         "Q 104 -26 88 -44 Q 70 -28 56 -60 L -56 -60 Q -70 -28 -88 -44 Q -104 -26 -124 -40 "
         "C -134 -90 -126 -150 -114 -210 Z")
    return shape(d, fill, stroke=HAIR_SHADOW, width=3)


def hair_front():
    fill = doc.gradient([(0, HAIR_LIGHT), (0.45, HAIR), (1, darker(HAIR, 0.1))])
    d = ("M -106 -196 C -118 -292 -52 -338 0 -338 C 52 -338 118 -292 106 -196 L 104 -112 Q 94 -92 84 -112 "
         "C 86 -168 80 -210 68 -238 Q 50 -226 34 -244 Q 16 -228 0 -248 Q -16 -228 -34 -244 Q -50 -226 -68 -238 "
         "C -80 -210 -86 -168 -84 -112 Q -94 -92 -104 -112 Z")
    return (shape(d, fill, stroke=HAIR_SHADOW, width=3) +
            stroke_path("M -64 -300 Q -10 -328 44 -310", lighter(HAIR_LIGHT, 0.35), 7, opacity=0.7) +
            stroke_path("M -90 -240 Q -96 -190 -94 -140", darker(HAIR, 0.2), 2.5, opacity=0.6) +
            stroke_path("M 90 -240 Q 96 -190 94 -140", darker(HAIR, 0.2), 2.5, opacity=0.6))


def title_bow():
    return (shape("M 70 -300 C 40 -336 28 -284 52 -278 Z", PINK, stroke="#D94A7F", width=2.5) +
            shape("M 70 -300 C 102 -340 124 -292 90 -278 Z", PINK, stroke="#D94A7F", width=2.5) +
            ellipse(70, -298, 10, 11, "#FF5C9A", stroke="#D94A7F", width=2.5))


def title_deco():
    """Salon things around the play button, clear of the banner below it and the album button."""
    items = [scissors(478, 196, 1.4, rot=-30)]
    for x, y, r in ((470, 290, 13), (500, 318, 8), (520, 150, 7), (744, 140, 11), (770, 110, 7), (540, 300, 6)):
        items.append(circle(x, y, r, doc.gradient([(0, "#FFFFFF", 0.9), (1, "#CDEFF2", 0.6)], 0.3, 0.3, 0.7, radial=True),
                            stroke="#9ADBE3", width=2))
    for x, y, c in ((700, 320, PINK), (460, 250, LILAC)):
        items.append(shape(heart_path(x, y, 10), c, stroke=darker(c), width=2))
    return "".join(items)


doc.group("title_bg", title_bg())
doc.group("title_mirror", title_mirror(240, 330, 175, 200))
doc.group("title_hair_back", hair_back())
doc.group("title_hair_front", hair_front(), title_bow())
doc.group("title_deco", title_deco())
doc.group("title_plate", shape("M 40 30 Q 400 -4 680 30 L 668 80 L 684 130 Q 400 100 40 130 L 54 80 Z",
                                "#FFFFFF", stroke="#F6C9D9", width=4))

# ---------------------------------------------------------------------------------------------
# Instructions: a card per station with its picture (the words are drawn by the library).
# ---------------------------------------------------------------------------------------------


def inst_card():
    return (rect(-92, -78, 184, 156, "#FFFFFF", rx=22, stroke="#F6C9D9", width=4) +
            rect(-80, -66, 160, 100, "#FFF5F9", rx=16, stroke="none"))


def pic_steam():
    items = [shape("M -34 10 Q -34 -30 0 -30 Q 34 -30 34 10 Z", doc.shade(LILAC, 0.3, 0.1)),
             rect(-38, 6, 76, 10, darker(LILAC, 0.1), rx=5), rect(-4, 16, 8, 22, "#C9D3EA", rx=3)]
    for x, y, r in ((-40, -40, 11), (-22, -52, 14), (0, -46, 10), (22, -54, 12), (38, -40, 9)):
        items.append(circle(x, y, r, "#FFFFFF", stroke="#CDEFF2", width=2))
    return "".join(items)


def pic_wash():
    items = [shape("M -30 -40 L 6 -40 Q 20 -40 20 -26 L 20 -14", "none", stroke="#9DB4C2", width=8),
             shape("M 4 -14 L 36 -14 L 28 -2 L 12 -2 Z", doc.shade(BLUE, 0.3, 0.1))]
    for i, x in enumerate((14, 20, 26, 32)):
        items.append(ellipse(x - 4 + i * 0, 10 + (i % 2) * 8, 2.5, 4.5, BLUE, stroke="none"))
    for x, y, r in ((-26, 16, 10), (-10, 28, 8), (-32, 34, 6), (40, 30, 7)):
        items.append(circle(x, y, r, doc.gradient([(0, "#FFFFFF"), (1, "#CDEFF2")], 0.3, 0.3, 0.7, radial=True),
                            stroke="#9ADBE3", width=2))
    return "".join(items)


def pic_style():
    return scissors(-10, -10, 1.3, rot=-30) + comb(14, 22, 0.9, colour=YELLOW, rot=10)


def pic_colour():
    items = [ellipse(-8, 4, 38, 28, doc.shade("#F3D9B1", 0.2, 0.1), stroke="#C9A373", width=2.5),
             ellipse(6, 12, 7, 6, "#FFF5F9", stroke="#C9A373", width=2)]
    for x, y, c in ((-28, -4, PINK), (-12, -14, YELLOW), (6, -12, GREEN), (-30, 14, BLUE), (-14, 20, LILAC)):
        items.append(circle(x, y, 7, c, stroke=darker(c, 0.2), width=1.5))
    items.append(g(rect(-3, -44, 6, 46, "#C98A58", rx=3, stroke="#8A5530", width=1.5) +
                   shape("M -5 -44 L 5 -44 L 3 -58 Q 0 -64 -3 -58 Z", PINK, stroke="#C22F6A", width=1.5),
                   transform="translate(30 6) rotate(25)"))
    return "".join(items)


def pic_makeup():
    return (g(rect(-8, -6, 16, 34, doc.shade(YELLOW, 0.3, 0.1), rx=3) + rect(-6, -24, 12, 20, "#F0506E", rx=4),
              transform="translate(-24 4) rotate(-12)") +
            circle(18, 6, 24, doc.shade(PINK, 0.2, 0.1)) + circle(18, 6, 16, "#FFE3EE", stroke="#E98AAE", width=2) +
            circle(12, 2, 5, "#FF8FB1", stroke="none") + circle(24, 10, 5, "#B69CFF", stroke="none") +
            shape(sparkle_path(40, -22, 7), "#FFFFFF", stroke="#FFD166", width=1.5))


def pic_dress():
    return (stroke_path("M 0 -46 Q 0 -54 6 -52 Q 10 -48 4 -42 L 0 -38", "#9DB4C2", 3) +
            stroke_path("M -30 -28 L 0 -38 L 30 -28", "#9DB4C2", 4) +
            shape("M -14 -32 Q 0 -24 14 -32 L 20 -6 L 40 36 Q 0 46 -40 36 L -20 -6 Z", doc.shade(PINK, 0.25, 0.1)) +
            shape("M -20 -8 Q 0 0 20 -8 L 20 -2 Q 0 6 -20 -2 Z", YELLOW, stroke="#D8A22E", width=1.5) +
            shape(star_path(0, 18, 7, 3), "#FFFFFF", stroke="none"))


doc.group("inst_bg", title_bg())
doc.group("inst_card", inst_card())
for k, pic in enumerate((pic_steam, pic_wash, pic_style, pic_colour, pic_makeup, pic_dress), 1):
    doc.group("inst_%d" % k, pic())
doc.group("inst_plate", rect(-330, -26, 660, 52, "#FFFFFF", rx=26, stroke="#F6C9D9", width=4))

if __name__ == "__main__":
    print(doc.write())
