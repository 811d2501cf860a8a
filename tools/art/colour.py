"""The colour station: assets/art/colour.svg.

Each paint pot shows the colour its recipe gives the starting chestnut hair (highlight, base and
shadow through the same recipe), so the pot a child picks looks like the hair they will get.
The recipes here mirror the game's colour table (src/stations/colour/colour_recipes.h) and the
colour adjustment of the engine (brightness, contrast, saturation, then hue).

Ids:
  swatch_idle_K, swatch_hover_K, swatch_inuse_K   the pot of colour K (1..8), tile centred on 0,0
  brush_empty, brush_K                            the brush, bristle tip on 0,0, handle up-right
  shelf                                           the shelf behind the pots, in stage units
  home_N                                          where the brush goes back (zone N, its box from 0,0)

Run: python3 tools/art/colour.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import HAIR, HAIR_LIGHT, HAIR_SHADOW, TOOLS, WALL, Doc, circle, darker, ellipse, lighter, rect, shape, tool_home  # noqa: E402

PINK, BLUE, YELLOW, GREEN, PURPLE = TOOLS
STEEL, STEEL_LINE = "#DDE7EF", "#7D93A8"
BRUSH_LEAN = 35   # degrees the brush's handle leans to the right of straight up
TILE = 72         # pot tile, stage px: the pots stand 80 px apart on the shelf

# Colours 1..6: (brightness, contrast, saturation, hue); 7 and 8: (mult r g b, offset r g b).
ADJUST = [(0, -5, 15, -50), (0, -10, -20, -180), (0, 0, 60, 20), (0, 0, 45, 40), (0, 0, -30, 140),
          (-20, -10, -100, 0)]
TINT = [(1, 0.8, 0.4, 207, 158, -183), (1, 1, 1, 184, 127, -111)]


# --- the colour arithmetic (4x5 matrices on 0..255 channels) -------------------------------------

def identity():
    return [1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0]


def then(first, second):
    """The matrix that applies `second` after `first`."""
    out = [0.0] * 20
    for i in range(4):
        for j in range(5):
            v = sum(second[i * 5 + k] * first[k * 5 + j] for k in range(4))
            out[i * 5 + j] = v + (second[i * 5 + 4] if j == 4 else 0)
    return out


def brightness(b):
    o = 255 * b / 100
    return [1, 0, 0, 0, o, 0, 1, 0, 0, o, 0, 0, 1, 0, o, 0, 0, 0, 1, 0]


def contrast(c):
    if c > 0:
        raise ValueError("the recipes only flatten")
    s = 1 + c / 100
    o = 127.5 * (1 - s)
    return [s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0]


def saturation(s):
    x = 1 + (3 * s / 100 if s > 0 else s / 100)
    lr, lg, lb = 0.3086, 0.6094, 0.0820
    ir, ig, ib = lr * (1 - x), lg * (1 - x), lb * (1 - x)
    return [ir + x, ig, ib, 0, 0, ir, ig + x, ib, 0, 0, ir, ig, ib + x, 0, 0, 0, 0, 0, 1, 0]


def hue(h):
    a = math.radians(h)
    cs, sn = math.cos(a), math.sin(a)
    lr, lg, lb = 0.213, 0.715, 0.072
    return [lr + cs * (1 - lr) - sn * lr, lg - cs * lg - sn * lg, lb - cs * lb + sn * (1 - lb), 0, 0,
            lr - cs * lr + sn * 0.143, lg + cs * (1 - lg) + sn * 0.140, lb - cs * lb - sn * 0.283, 0, 0,
            lr - cs * lr - sn * (1 - lr), lg - cs * lg + sn * lg, lb + cs * (1 - lb) + sn * lb, 0, 0,
            0, 0, 0, 1, 0]


def adjusted(b, c, s, h):
    m = identity()
    for amount, make in ((b, brightness), (c, contrast), (s, saturation), (h, hue)):
        if amount:
            m = then(m, make(amount))
    return m


def rgb_of(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hex_of(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(v))) for v in rgb)


def recoloured(k, hex_colour):
    """What colour k makes of one colour of the hair art."""
    r, g, b = rgb_of(hex_colour)
    if k <= 6:
        m = adjusted(*ADJUST[k - 1])
        return hex_of(m[i * 5] * r + m[i * 5 + 1] * g + m[i * 5 + 2] * b + m[i * 5 + 3] * 255 + m[i * 5 + 4]
                      for i in range(3))
    mr, mg, mb, orr, og, ob = TINT[k - 7]
    return hex_of((r * mr + orr, g * mg + og, b * mb + ob))


def paint(k):
    """Highlight, base and shadow of colour k on the starting hair."""
    return recoloured(k, HAIR_LIGHT), recoloured(k, HAIR), recoloured(k, HAIR_SHADOW)


# --- pots ----------------------------------------------------------------------------------------

def pot(doc, k, lift=0.0, scale=1.0, dipped=False):
    """A glass paint pot, full to the brim and dripping down its front."""
    light, base, dark = paint(k)
    wet = doc.gradient([(0, light), (0.55, base), (1, dark)], 0, 0, 1, 1)
    line = darker(dark, 0.25) if k != 6 else "#2A2A2A"
    jar_fill = doc.gradient([(0, "#FFFFFF"), (1, lighter(WALL[3], 0.35))], 0, 0, 1, 0)
    jar = shape("M-22 -8 L -19 22 Q -18 28 -10 28 L 10 28 Q 18 28 19 22 L 22 -8 Z", jar_fill, STEEL_LINE, 2.4)
    inside = shape("M-20.5 0 L -18.5 21 Q -17.5 25 -10 25 L 10 25 Q 17.5 25 18.5 21 L 20.5 0 Z", wet, "none", 0)
    rim = ellipse(0, -8, 23, 7.5, lighter(WALL[3], 0.2), STEEL_LINE, 2.4)
    surface = ellipse(0, -8, 19.5, 5.5, wet, line, 1.6)
    drips = shape("M-17 -5 Q -16 6 -13 7 Q -10 7 -10 1 Q -9 -2 -5 -2 Q -3 12 1 12 Q 5 12 5 2 Q 7 -2 11 -2 "
                  "Q 12 4 15 4 Q 18 3 17 -5 Z", base, line, 1.4)
    shine = '<path d="M-16 6 L -14.5 20" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.75"/>'
    gloss = '<path d="M-10 -9.5 Q -4 -12 4 -11" fill="none" stroke="#FFFFFF" stroke-width="2" ' \
            'stroke-linecap="round" opacity="0.8"/>'
    items = [jar, inside, shine, rim, surface, drips, gloss]
    if dipped:
        # the brush has been in: a swirl in the paint
        items.append('<path d="M-9 -8 Q -2 -13 6 -9 Q 10 -6 3 -5 Q -3 -5 -1 -8" fill="none" stroke="%s" '
                     'stroke-width="1.8" stroke-linecap="round"/>' % line)
    return '<g transform="translate(0 %.1f) scale(%.3f)">%s</g>' % (2 - lift, 1.3 * scale, "".join(items))


def tile(doc, k, state):
    _, base, _ = paint(k)
    accent = lighter(base, 0.55)
    half = TILE / 2
    shadow = rect(-half, -half + 4, TILE, TILE, darker(WALL[1], 0.2), rx=20, stroke="none", opacity=0.5)
    if state == "idle":
        face = rect(-half, -half, TILE, TILE, doc.gradient([(0, "#FFFFFF"), (1, accent)]), rx=20,
                    stroke=darker(accent, 0.3), width=3)
        return [shadow, face, pot(doc, k)]
    if state == "hover":
        ring = rect(-half - 5, -half - 5, TILE + 10, TILE + 10, "none", rx=24, stroke=YELLOW, width=5)
        face = rect(-half - 2, -half - 3, TILE + 4, TILE + 4, doc.gradient([(0, "#FFFFFF"), (1, lighter(base, 0.35))]),
                    rx=21, stroke=darker(accent, 0.35), width=3)
        sparkle = shape("M0 -7 L 2 -2 L 7 0 L 2 2 L 0 7 L -2 2 L -7 0 L -2 -2 Z", "#FFFFFF", darker(YELLOW), 1.4)
        return [shadow, ring, face, pot(doc, k, lift=5, scale=1.1),
                '<g transform="translate(-22 -24)">%s</g>' % sparkle]
    # in use: the tile pressed down and filled with the colour, the pot dipped
    face = rect(-half, -half + 4, TILE, TILE, doc.gradient([(0, lighter(base, 0.2)), (1, lighter(base, 0.6))]),
                rx=20, stroke=darker(base, 0.3), width=3.5)
    inset = rect(-half + 6, -half + 10, TILE - 12, TILE - 12, "none", rx=15, stroke="#FFFFFF", width=2.5, opacity=0.8)
    tick = circle(half - 9, -half + 11, 10, GREEN, darker(GREEN), 2.2) + \
        '<path d="M%.1f %.1f l 4 4 l 7 -8" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" ' \
        'stroke-linejoin="round"/>' % (half - 15, -half + 11)
    return [face, inset, '<g transform="translate(0 4)">%s</g>' % pot(doc, k, scale=0.92, dipped=True), tick]


# --- brush ---------------------------------------------------------------------------------------

def brush(doc, k=None):
    """Drawn upright with the bristles' tip on the origin, then leant."""
    handle = shape("M-6 -66 L -8 -150 Q 0 -162 8 -150 L 6 -66 Z", doc.gradient([(0, lighter(PINK, 0.3)), (1, PINK)], 0, 0, 1, 0),
                   darker(PINK), 2.5)
    shine = '<path d="M-3 -140 L -2 -76" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" opacity="0.7"/>'
    ferrule = rect(-11, -68, 22, 20, doc.gradient([(0, "#FFFFFF"), (0.5, STEEL), (1, "#B9C8D6")], 0, 0, 1, 0),
                   rx=4, stroke=STEEL_LINE, width=2.2)
    grooves = '<path d="M-10 -61 L 10 -61 M -10 -55 L 10 -55" stroke="%s" stroke-width="1.4"/>' % STEEL_LINE
    tuft = "M-11 -48 Q -14 -24 -4 -6 Q 0 2 4 -6 Q 14 -24 11 -48 Z"
    clean = "#F7E7C6"
    bristles = shape(tuft, doc.gradient([(0, lighter(clean, 0.3)), (1, clean)]), darker(clean, 0.3), 2.2)
    hairs = '<path d="M-5 -46 L -2 -14 M 0 -46 L 0 -10 M 5 -46 L 2 -14" stroke="%s" stroke-width="1.2" opacity="0.6"/>' \
            % darker(clean, 0.25)
    items = [handle, shine, bristles, hairs]
    drop = ""
    if k is not None:
        light, base, dark = paint(k)
        line = darker(dark, 0.25) if k != 6 else "#2A2A2A"
        loaded = shape("M-12.5 -30 Q -12 -18 -4 -6 Q 0 2 4 -6 Q 12 -18 12.5 -30 Q 6 -25 0 -30 Q -6 -25 -12.5 -30 Z",
                       doc.gradient([(0, light), (0.6, base), (1, dark)]), line, 2)
        gloss = '<path d="M-6 -24 Q -5 -16 -2 -11" fill="none" stroke="#FFFFFF" stroke-width="2" ' \
                'stroke-linecap="round" opacity="0.7"/>'
        items += [loaded, gloss]
        drop = shape("M0 3 Q 5 10 4.5 13 Q 4 18 0 18 Q -4 18 -4.5 13 Q -5 10 0 3 Z", base, line, 1.6)
    items += [ferrule, grooves]
    # the drop hangs straight down from the tip whatever the lean
    return '<g transform="rotate(%d)">%s</g>%s' % (BRUSH_LEAN, "".join(items), drop)


# --- shelf ---------------------------------------------------------------------------------------

# The sizes of the zones that take the brush back (kZoneAreas in src/model/colour_scene.h).
ZONES = [(124, 282), (156, 64), (150, 46), (124, 282)]


def shelf(doc):
    board = rect(2, 88, 170, 346, doc.gradient([(0, WALL[2]), (1, lighter(WALL[3], 0.2))]), rx=26,
                 stroke=WALL[3], width=4)
    inner = rect(10, 96, 154, 330, "none", rx=20, stroke="#FFFFFF", width=2, opacity=0.7)
    ledges = "".join(rect(12, y, 150, 7, lighter(WALL[3], 0.1), rx=3.5, stroke="none", opacity=0.8)
                     for y in (172, 258, 344))
    return [board, inner, ledges]


def main():
    doc = Doc("colour")
    for k in range(1, 9):
        for state in ("idle", "hover", "inuse"):
            doc.group("swatch_%s_%d" % (state, k), *tile(doc, k, state))
        doc.group("brush_%d" % k, brush(doc, k))
    doc.group("brush_empty", brush(doc))
    doc.group("shelf", *shelf(doc))
    # A water jar where the zone stands tall, a water tray where it lies flat.
    for n, (w, h) in enumerate(ZONES):
        doc.group("home_%d" % n, *tool_home(doc, w, h, TOOLS[1] if h >= w else TOOLS[2], WALL[3]))
    print(doc.write())


if __name__ == "__main__":
    main()
