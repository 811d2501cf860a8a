"""Art of the steam and wash stations and their shared hint, caption and bar widgets.

Writes assets/art/steamwash.svg. Every group is drawn in its clip's own coordinates:
- steamer parts: origin at the floor under the wheels (base, pole) or the tank centre (head);
- towel: origin at the top of the trolley, where the folded towel lies;
- wash overlays, towel wrap and head effects: the client model's units (origin at the base
  of the neck, head spanning y -330..-90, face centre near (0, -187));
- tools, proxies and widgets: centred on their own registration point.
"""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
import svgkit as k  # noqa: E402
from svgkit import circle, darker, ellipse, lighter, rect, shape, star_path  # noqa: E402

PINK, BLUE, YELLOW, GREEN, LILAC = k.TOOLS
WHITE = "#FFFFFF"
WATER = "#5FB8F0"
FOAM_SHADE = "#D8ECFA"

doc = k.Doc("steamwash")


def g(inner, tx=0, ty=0, s=1, rot=0, opacity=1):
    """A nested group with a transform (for reusing an icon inside a bigger picture)."""
    t = "translate(%.2f %.2f)" % (tx, ty)
    if rot:
        t += " rotate(%.2f)" % rot
    if s != 1:
        t += " scale(%.3f)" % s
    o = ' opacity="%.3f"' % opacity if opacity != 1 else ""
    return '<g transform="%s"%s>%s</g>' % (t, o, inner)


def tube(d, colour, width):
    """A thick rounded tube: a darker outline stroke under a lighter core."""
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" opacity="0.55"/>'
            % (d, darker(colour), width + 5, d, colour, width, d, lighter(colour, 0.55), width * 0.25))


def shine(cx, cy, rx, ry, opacity=0.6):
    return ellipse(cx, cy, rx, ry, WHITE, stroke="none", opacity=opacity)


def heart_path(cx, cy, s):
    return ("M %.2f %.2f C %.2f %.2f %.2f %.2f %.2f %.2f C %.2f %.2f %.2f %.2f %.2f %.2f Z" %
            (cx, cy + 9 * s, cx - 14 * s, cy - 1 * s, cx - 10 * s, cy - 13 * s, cx, cy - 6 * s,
             cx + 10 * s, cy - 13 * s, cx + 14 * s, cy - 1 * s, cx, cy + 9 * s))


def drop_path(cx, cy, s):
    """A water drop with its point up."""
    return ("M %.2f %.2f C %.2f %.2f %.2f %.2f %.2f %.2f A %.2f %.2f 0 1 1 %.2f %.2f C %.2f %.2f %.2f %.2f %.2f %.2f Z" %
            (cx, cy - 12 * s, cx + 2 * s, cy - 7 * s, cx + 7 * s, cy - 2 * s, cx + 7 * s, cy + 3 * s,
             7 * s, 7 * s, cx - 7 * s, cy + 3 * s, cx - 7 * s, cy - 2 * s, cx - 2 * s, cy - 7 * s, cx, cy - 12 * s))


def water_drop(cx, cy, s=1, colour=WATER):
    return shape(drop_path(cx, cy, s), doc.shade(colour, 0.45, 0.05), width=1.6 * s) + \
        shine(cx - 2.5 * s, cy + 1 * s, 1.8 * s, 3 * s, 0.8)


def bubble(cx, cy, r, tint=FOAM_SHADE):
    return (circle(cx, cy, r, doc.gradient([(0, WHITE), (0.7, WHITE), (1, tint)], 0.4, 0.35, 0.75, radial=True),
                   stroke="#A9CDEB", width=max(1.0, r * 0.12)) +
            ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.28, r * 0.18, WHITE, stroke="none", opacity=0.95))


# --------------------------------------------------------------------------------------------
# Steamer
# --------------------------------------------------------------------------------------------
def steamer_base():
    base = shape("M -62 -20 C -62 -36 -44 -42 -24 -42 L 24 -42 C 44 -42 62 -36 62 -20 C 62 -14 56 -12 50 -12 "
                 "L -50 -12 C -56 -12 -62 -14 -62 -20 Z", doc.shade(LILAC, 0.2, 0.15))
    socket = rect(-13, -58, 26, 20, doc.shade("#9AA7C7", 0.3, 0.1), rx=6)
    wheels = "".join(circle(x, -10, 10, doc.shade("#6F6A8F", 0.3, 0.1)) + circle(x, -10, 3.5, "#D9D4F5", stroke="none")
                     for x in (-46, 0, 46))
    return base + shine(-26, -34, 18, 3.5, 0.5) + socket + wheels


def steamer_pole():
    fill = doc.gradient([(0, "#C9D3EA"), (0.4, "#F4F7FF"), (1, "#9AA7C7")], 0, 0, 1, 0)
    return ('<rect x="-7" y="-100" width="14" height="100" fill="%s"/>' % fill +
            '<path d="M -7 -100 L -7 0 M 7 -100 L 7 0" stroke="#7C88A8" stroke-width="2.5" fill="none"/>')


def steamer_head():
    tank_fill = doc.gradient([(0, lighter(BLUE, 0.45)), (0.55, BLUE), (1, darker(BLUE, 0.15))])
    nozzle = tube("M 8 -66 C 8 -112 -26 -124 -58 -106", "#E6ECFA", 20)
    mouth = shape("M -56 -120 L -86 -112 C -92 -104 -92 -90 -86 -82 L -56 -92 Z", doc.shade("#E6ECFA", 0.2, 0.15))
    mouth += ellipse(-88, -97, 6, 15, "#B8C4E0", stroke="#7C88A8", width=2)
    cap = rect(-26, -82, 52, 18, doc.shade(PINK, 0.3, 0.1), rx=9)
    tank = rect(-58, -70, 116, 140, tank_fill, rx=42, width=3)
    window = (rect(-46, -44, 22, 70, "#E9F7FF", rx=11, stroke="#4F9CCB", width=2) +
              shape("M -46 -6 C -40 -10 -32 -2 -24 -6 L -24 15 C -24 22 -46 22 -46 15 Z", "#8FD3FF", stroke="none"))
    face = (circle(4, -34, 5, "#2F5D80", stroke="none") + circle(30, -34, 5, "#2F5D80", stroke="none") +
            circle(5.5, -35.5, 1.6, WHITE, stroke="none") + circle(31.5, -35.5, 1.6, WHITE, stroke="none") +
            '<path d="M 8 -20 Q 17 -12 26 -20" fill="none" stroke="#2F5D80" stroke-width="3" stroke-linecap="round"/>' +
            circle(-2, -22, 5, "#FFB3CC", stroke="none", opacity=0.7) + circle(36, -22, 5, "#FFB3CC", stroke="none", opacity=0.7))
    bezel = circle(0, 28, 36, doc.shade("#E6ECFA", 0.2, 0.2), stroke="#4F9CCB", width=3)
    return nozzle + mouth + cap + tank + shine(-30, -52, 12, 6, 0.55) + window + face + bezel


def power_symbol(colour):
    return ('<path d="M -9 -7 A 13 13 0 1 0 9 -7" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
            '<path d="M 0 -15 L 0 -1" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (colour, colour))


def switch(on):
    colour = GREEN if on else PINK
    glow = circle(0, 0, 37, "#E8FFD9", stroke="none", opacity=0.9) if on else ""
    # The pressed look: the cap sits lower and darker in its ring.
    top = doc.gradient([(0, darker(colour, 0.1)), (1, lighter(colour, 0.35))]) if on else doc.shade(colour, 0.4, 0.1)
    cap = circle(0, 2 if on else 0, 29, top, width=3)
    return glow + cap + (shine(-9, -11, 9, 5, 0.65) if not on else "") + g(power_symbol(WHITE), 0, 2 if on else 0)


def steam_puff():
    parts = [(0, 0, 16), (-14, 4, 11), (13, 5, 12), (2, -10, 11)]
    outline = "".join(circle(x, y, r + 2.2, "#CFE3F2", stroke="none") for x, y, r in parts)
    body = "".join(circle(x, y, r, WHITE, stroke="none") for x, y, r in parts)
    return outline + body + shine(-4, -8, 6, 3, 0.9)


doc.group("steamer_base", steamer_base())
doc.group("steamer_pole", steamer_pole())
doc.group("steamer_head", steamer_head())
doc.group("steam_switch_off", switch(False))
doc.group("steam_switch_on", switch(True))
doc.group("steam_puff", steam_puff())


# --------------------------------------------------------------------------------------------
# Towel and trolley
# --------------------------------------------------------------------------------------------
TOWEL = "#FFB3CC"
TOWEL_STRIPE = "#FFFFFF"


def folded_towel(y, colour):
    body = rect(-42, y, 84, 20, doc.shade(colour, 0.35, 0.08), rx=9)
    stripe = rect(-42, y + 12, 84, 4, TOWEL_STRIPE, stroke="none", opacity=0.85)
    fold = shape("M 24 %.1f C 40 %.1f 42 %.1f 42 %.1f" % (y + 2, y + 2, y + 18, y + 18), "none", stroke=darker(colour), width=2)
    return body + stripe + fold


def warm_wisp(x, y, s=1):
    d = "M %.1f %.1f c -6 -6 6 -12 0 -18 c -6 -6 6 -12 0 -18" % (x, y)
    return '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="%.1f" stroke-linecap="round" opacity="0.85"/>' % (d, 4 * s) + \
        '<path d="%s" fill="none" stroke="#F6C9D9" stroke-width="%.1f" stroke-linecap="round" opacity="0.6" transform="translate(1.5 1)"/>' % (d, 1.5 * s)


def towel_folded():
    """A warm stack of three towels, to the left of the trolley's top, away from the client."""
    return g(folded_towel(-62, TOWEL) + folded_towel(-42, "#FFFFFF") + folded_towel(-22, "#FFD9E6") +
             warm_wisp(-22, -68) + warm_wisp(2, -72) + warm_wisp(26, -68), -12, 0)


def towel_turban():
    """A towel turban over the top of the head (model units)."""
    col = TOWEL
    body = shape("M -118 -238 C -132 -300 -86 -352 0 -354 C 86 -352 132 -300 118 -238 "
                 "C 96 -262 54 -274 0 -274 C -54 -274 -96 -262 -118 -238 Z", doc.shade(col, 0.4, 0.1), width=3)
    folds = "".join('<path d="%s" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>'
                    % (d, darker(col, 0.25)) for d in (
                        "M -96 -262 C -80 -310 -30 -336 20 -338",
                        "M -70 -268 C -50 -300 -10 -318 40 -322",
                        "M 96 -262 C 84 -296 60 -318 30 -328"))
    band = shape("M -112 -248 C -90 -270 -50 -282 0 -282 C 50 -282 90 -270 112 -248 "
                 "C 108 -240 104 -236 100 -234 C 80 -252 44 -262 0 -262 C -44 -262 -80 -252 -100 -234 C -104 -236 -108 -240 -112 -248 Z",
                 doc.shade(lighter(col, 0.35), 0.3, 0.05), width=2.5)
    knot = shape("M -10 -352 C -30 -378 6 -392 20 -372 C 34 -388 58 -370 38 -350 C 22 -340 4 -340 -10 -352 Z",
                 doc.shade(col, 0.45, 0.05), width=3)
    return body + folds + band + knot + shine(-50, -320, 26, 7, 0.55)


def towel_shoulders():
    """A warm towel round her neck and over her shoulders, below the chin (model units)."""
    col = TOWEL
    drape = shape("M -178 54 C -176 -4 -146 -46 -92 -62 C -70 -70 -50 -74 -34 -74 C -20 -62 20 -62 34 -74 "
                  "C 50 -74 70 -70 92 -62 C 146 -46 176 -4 178 54 C 120 70 -120 70 -178 54 Z",
                  doc.shade(col, 0.35, 0.12), width=3)
    # The rolled collar snug round her neck, and the two ends crossing in front.
    collar = shape("M -62 -70 C -40 -84 40 -84 62 -70 C 58 -52 30 -44 0 -44 C -30 -44 -58 -52 -62 -70 Z",
                   doc.shade(lighter(col, 0.3), 0.4, 0.08), width=2.5)
    left_end = shape("M -40 -52 C -20 -20 -4 10 6 60 C -20 66 -44 66 -66 62 C -62 20 -56 -20 -40 -52 Z",
                     doc.shade(lighter(col, 0.15), 0.35, 0.1), width=2.5)
    right_end = shape("M 40 -52 C 22 -24 10 8 2 60 C 26 66 50 66 70 62 C 64 20 56 -20 40 -52 Z",
                      doc.shade(col, 0.3, 0.1), width=2.5)
    stripes = "".join('<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" fill-opacity="0.85" '
                      'stroke-opacity="0.85"/>' % d for d in ("M -166 40 C -130 52 -100 56 -72 56", "M 74 56 C 102 56 132 52 166 40",
                                                              "M -60 50 C -40 54 -16 54 2 52", "M 4 52 C 24 54 46 54 64 50"))
    return drape + right_end + left_end + collar + stripes + shine(-120, -30, 22, 7, 0.45) + shine(-20, -70, 16, 4, 0.6)


def towel_hung():
    """The used towel draped over the trolley's top after the wrap (towel coordinates)."""
    col = TOWEL
    drape = shape("M -48 -4 C -28 -12 28 -12 48 -4 L 44 50 C 28 58 -28 58 -44 50 Z", doc.shade(col, 0.35, 0.12), width=2.5)
    stripe = '<path d="M -44 38 C -28 44 28 44 44 38" fill="none" stroke="#FFFFFF" stroke-width="5" opacity="0.85"/>'
    fold = '<path d="M -10 -10 C -6 10 -14 30 -8 54" fill="none" stroke="%s" stroke-width="2"/>' % darker(col, 0.25)
    return drape + stripe + fold + shine(-26, 4, 12, 4, 0.5)


doc.group("towel_folded", towel_folded())
doc.group("towel_turban", towel_turban())
doc.group("towel_shoulders", towel_shoulders())
doc.group("towel_hung", towel_hung())
# The flying towel between the trolley and the client: the folded pink towel alone.
doc.group("towel_flying", folded_towel(-10, TOWEL))


# --------------------------------------------------------------------------------------------
# Little effects around the client (towel, intro, laugh)
# --------------------------------------------------------------------------------------------
doc.group("fx_sparkle", shape("M 0 -16 C 2 -4 4 -2 16 0 C 4 2 2 4 0 16 C -2 4 -4 2 -16 0 C -4 -2 -2 -4 0 -16 Z",
                                doc.shade(YELLOW, 0.6, 0.0), stroke="#E0A500", width=1.8) +
          circle(0, 0, 3, WHITE, stroke="none"))
doc.group("fx_heart", shape(heart_path(0, 0, 1.3), doc.shade(PINK, 0.35, 0.05), width=2) + shine(-6, -6, 3.5, 2.2, 0.8))
doc.group("fx_star", shape(star_path(0, 0, 13, 6), doc.shade(YELLOW, 0.5, 0.05), stroke="#E0A500", width=1.8))
doc.group("fx_curl", warm_wisp(0, 18, 1.3))
doc.group("fx_note", '<path d="M -4 10 L -4 -14 L 12 -18 L 12 6" fill="none" stroke="#7A5CE0" stroke-width="3.5" stroke-linejoin="round"/>' +
          ellipse(-8, 10, 6, 4.5, "#B69CFF", stroke="#7A5CE0", width=2) + ellipse(8, 6, 6, 4.5, "#B69CFF", stroke="#7A5CE0", width=2))
doc.group("fx_bubble", bubble(0, 0, 10))


# --------------------------------------------------------------------------------------------
# Widgets: hint arrow, exit button, caption panel, progress bars
# --------------------------------------------------------------------------------------------
def hint_arrow():
    body = shape("M -15 -74 C -15 -80 15 -80 15 -74 L 15 -36 L 32 -36 C 37 -36 39 -31 36 -27 L 4 -2 "
                 "C 2 0 -2 0 -4 -2 L -36 -27 C -39 -31 -37 -36 -32 -36 L -15 -36 Z",
                 doc.shade(YELLOW, 0.45, 0.08), stroke="#D9822B", width=3.5)
    return body + shine(-6, -58, 3.5, 12, 0.7)


def exit_button():
    ring = circle(0, 0, 48, "#FFFFFF", stroke="#5FA84E", width=4)
    disc = circle(0, 0, 41, doc.shade(GREEN, 0.35, 0.15), width=3)
    arrow = shape("M -20 -8 L 2 -8 L 2 -22 L 26 0 L 2 22 L 2 8 L -20 8 Z", WHITE, stroke="#4A8C3C", width=3)
    return ring + disc + shine(-14, -22, 14, 7, 0.5) + arrow


def caption_panel():
    # Wide enough that the longest caption (410 units) keeps clear of the end dots.
    shadow = rect(-254, -24, 508, 60, "#E8B7CB", rx=30, stroke="none", opacity=0.55)
    panel = rect(-256, -30, 512, 60, doc.gradient([(0, "#FFFFFF"), (1, "#FFF4F8")]), rx=30, stroke="#F3A6C4", width=4)
    dots = circle(-234, 0, 7, PINK, stroke="none", opacity=0.7) + circle(234, 0, 7, PINK, stroke="none", opacity=0.7)
    return shadow + panel + dots


def bar_track():
    panel = rect(-170, -26, 340, 52, "#FFFFFF", rx=26, stroke="#F3A6C4", width=4)
    track = rect(-128, -13, 284, 26, "#EAF2FB", rx=13, stroke="#B9CCE3", width=2.5)
    return panel + track


def icon_disc(colour, inner):
    return circle(-142, 0, 24, doc.shade(colour, 0.45, 0.1), width=3) + g(inner, -142, 0)


doc.group("hint_arrow", hint_arrow())
doc.group("exit_button", exit_button())
doc.group("caption_panel", caption_panel())
doc.group("bar_track", bar_track())
doc.group("bar_icon_wet", icon_disc(BLUE, water_drop(0, 2, 1.3, "#3E9FE0")))
doc.group("bar_icon_shampoo", icon_disc(PINK, bubble(-5, 3, 8) + bubble(6, -4, 6) + bubble(7, 8, 4)))
doc.group("bar_icon_rinse", icon_disc("#9ADBE3", water_drop(-6, 4, 0.8, "#3E9FE0") + water_drop(6, -2, 0.8, "#3E9FE0")))
doc.group("bar_icon_dry", icon_disc(YELLOW, "".join(
    '<path d="M -12 %d C -4 %d 4 %d 12 %d" fill="none" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round"/>'
    % (y, y - 5, y + 5, y) for y in (-7, 0, 7))))
doc.group("bar_icon_steam", icon_disc(LILAC, g(steam_puff(), 0, 2, 0.7)))


# --------------------------------------------------------------------------------------------
# Wash tools: icons, tray buttons, held pictures
# --------------------------------------------------------------------------------------------
def shower_icon():
    hose = tube("M 14 26 C 20 10 18 -4 8 -10", "#C9D3EA", 8)
    handle = tube("M 16 30 L 26 40", "#9AA7C7", 10)
    head = shape("M -26 -30 C -10 -38 16 -30 18 -14 L -8 8 C -24 2 -34 -16 -26 -30 Z", doc.shade(BLUE, 0.4, 0.12), width=3)
    face = ellipse(-5, -3, 18, 8, "#E9F7FF", stroke="#4F9CCB", width=2)
    face = g(face, 0, 0, rot=-45)
    holes = "".join(circle(x, y, 1.8, "#4F9CCB", stroke="none") for x, y in ((-12, -4), (-6, 2), (-2, -8), (2, -2), (-8, -10)))
    return hose + handle + head + face + holes + shine(-14, -26, 7, 3, 0.6)


# The held tools hang up and to the right of the work point (the proxy's origin, under the
# finger) and aim at it along this diagonal; what they pour out lands round the point and never on
# it, so the finger's own point stays clear and a tap there reaches what lies under it.
AIM = (-0.7071, 0.7071)  # from the tool towards the work point
CLEAR = 9                # nothing is drawn nearer the work point than this


def along(d, side=0.0):
    """The point d before the work point on the aiming line, side to its right."""
    return (-AIM[0] * d + AIM[1] * side, -AIM[1] * d - AIM[0] * side)


def shower_water(spread=1.0, phase=0):
    """Jets and drops from the shower face down to the work point, splashing round it."""
    out = []
    for k, side in enumerate((-12, -4, 4, 12)):
        x0, y0 = along(52, side * 0.5 * spread)
        x1, y1 = along(CLEAR + 3 + abs(side) * 0.5, side * 1.2 * spread)
        out.append('<path d="M %.1f %.1f L %.1f %.1f" stroke="#7CC6F5" stroke-width="3.5" stroke-linecap="round" '
                   'opacity="0.85"/>' % (x0, y0, x1, y1))
    for i, side in enumerate((-10, -3, 5, 11, -6, 8)):
        t = (i * 0.37 + phase) % 1.0
        x, y = along(50 - 34 * t, side * spread * (0.6 + 0.6 * t))
        out.append(water_drop(x, y, 0.7 + 0.25 * (1 - t)))
    for i, a in enumerate((100, 150, 200, 250, 300)):  # the splash round the point
        t = (i * 0.29 + phase) % 1.0
        r = CLEAR + 7 + 10 * t
        out.append(water_drop(r * math.cos(math.radians(a)), r * math.sin(math.radians(a)), 0.6 * (1.2 - t)))
    return "".join(out)


def spray_icon():
    bottle = shape("M -14 -6 C -14 -14 14 -14 14 -6 L 16 30 C 16 36 -16 36 -16 30 Z", doc.shade(PINK, 0.4, 0.1), width=3)
    label = rect(-11, 4, 22, 16, WHITE, rx=5, stroke="#E26A95", width=1.5) + \
        bubble(-4, 12, 3.5) + bubble(4, 10, 2.5) + bubble(3, 16, 2)
    neck = rect(-7, -18, 14, 12, doc.shade("#E6ECFA", 0.2), rx=3)
    head = shape("M -10 -30 L 8 -30 C 14 -30 14 -18 8 -18 L -10 -18 Z", doc.shade(LILAC, 0.3), width=2.5)
    nozzle = rect(-22, -28, 13, 7, doc.shade("#E6ECFA", 0.2), rx=3, width=2)
    trigger = shape("M 6 -18 C 12 -14 14 -8 12 -2", "none", stroke="#7A5CE0", width=4)
    return bottle + label + neck + trigger + head + nozzle + shine(-8, 2, 3, 10, 0.5)


def spray_mist():
    """A puff of shampoo mist round the work point, clear in its middle."""
    dots = ((0, 13, 3), (40, 15, 2.5), (80, 12, 2.2), (120, 16, 2.6), (160, 13, 2), (200, 17, 1.8), (240, 14, 2.4),
            (280, 16, 2), (320, 13, 2.2), (20, 22, 1.8), (140, 22, 2), (260, 22, 1.8))
    out = "".join(circle(r * math.cos(math.radians(a)), r * math.sin(math.radians(a)), d, WHITE, stroke="#9FD8FF",
                         width=1.2, opacity=0.9) for a, r, d in dots)
    bx, by = along(20, -3)
    return out + bubble(bx, by, 5) + bubble(-14, 10, 3.5)


def dryer_icon():
    body = shape("M -30 -22 C -30 -38 10 -40 22 -30 C 34 -20 34 -2 22 6 C 10 14 -30 12 -30 -4 Z",
                 doc.shade(YELLOW, 0.45, 0.1), stroke="#D9A21B", width=3)
    nozzle = shape("M -30 -20 L -44 -24 C -48 -18 -48 -6 -44 -2 L -30 -6 Z", doc.shade("#FFB84D", 0.3), stroke="#C77F12", width=2.5)
    vent = circle(14, -14, 11, "#FFF3C4", stroke="#D9A21B", width=2) + \
        '<path d="M 6 -14 L 22 -14 M 14 -22 L 14 -6" fill="none" stroke="#D9A21B" stroke-width="2"/>'
    handle = shape("M 0 8 L 10 8 L 16 40 C 16 46 6 46 4 40 Z", doc.shade(PINK, 0.3, 0.1), width=2.5)
    button = circle(9, 20, 3.2, WHITE, stroke="#C94F7C", width=1.5)
    return handle + button + body + nozzle + vent + shine(-14, -28, 12, 4, 0.6)


def dryer_air(phase=0):
    """Warm air blowing from the dryer's nozzle down the aiming line to the work point."""
    out = []
    for i, y in enumerate((-11, 0, 11)):
        off = ((i * 0.3 + phase) % 1.0) * 8
        x0, x1 = 44 - off, 18 - off + abs(y) * 0.3
        d = "M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f" % (x0, y, x0 - 9, y - 6, x1 + 9, y + 6, x1, y)
        out.append('<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" '
                   'opacity="0.95"/>' % d)
        out.append('<path d="%s" fill="none" stroke="#9ADBE3" stroke-width="1.5" stroke-linecap="round" '
                   'opacity="0.9" transform="translate(0 2.5)"/>' % d)
    return g("".join(out), 0, 0, rot=-45)


def duck_icon():
    body = shape("M -26 6 C -30 -8 -16 -14 -2 -10 C 6 -8 16 -10 22 -18 C 28 -6 28 14 10 22 C -4 28 -24 24 -26 6 Z",
                 doc.shade("#FFD84A", 0.45, 0.08), stroke="#D9A21B", width=3)
    head = circle(-10, -20, 14, doc.shade("#FFD84A", 0.5, 0.05), stroke="#D9A21B", width=3)
    beak = shape("M -24 -20 C -32 -22 -38 -18 -34 -14 C -30 -12 -26 -14 -22 -14 Z", doc.shade("#FF9F43", 0.3), stroke="#D96A12", width=2)
    eye = circle(-14, -24, 3, "#3A2A1A", stroke="none") + circle(-13, -25, 1, WHITE, stroke="none")
    cheek = circle(-6, -16, 3.5, "#FFB3CC", stroke="none", opacity=0.8)
    wing = shape("M -6 2 C 0 -6 12 -4 14 4 C 8 10 -2 10 -6 2 Z", doc.shade("#FFC93A", 0.2), stroke="#D9A21B", width=2)
    return body + wing + head + beak + eye + cheek + shine(-16, -28, 4, 2.5, 0.7)


ICONS = {1: shower_icon, 2: spray_icon, 3: dryer_icon, 4: duck_icon}
PADS = {1: BLUE, 2: PINK, 3: YELLOW, 4: GREEN}


# The wash station's tool cabinet, one slot with each tool: it stands at the left of the wash
# scene and goes away with the tools in every other scene. In stage units (the tools stand at
# x 70, y 150..450); each slot ends under its shelf board, the next one starts below it.
CABINET_LEFT, CABINET_RIGHT, CABINET_TOP, CABINET_BOTTOM = 14, 126, 92, 510


def cabinet_slot(n):
    top = CABINET_TOP if n == 1 else 208 + 100 * (n - 2)
    bottom = CABINET_BOTTOM if n == 4 else 208 + 100 * (n - 1)
    left, right, r = CABINET_LEFT, CABINET_RIGHT, 14
    if n == 1:
        sides = "M %g %g L %g %g Q %g %g %g %g L %g %g Q %g %g %g %g L %g %g" % (
            left, bottom, left, top + r, left, top, left + r, top, right - r, top, right, top, right, top + r, right, bottom)
    elif n == 4:
        sides = "M %g %g L %g %g Q %g %g %g %g L %g %g Q %g %g %g %g L %g %g" % (
            left, top, left, bottom - r, left, bottom, left + r, bottom, right - r, bottom, right, bottom, right,
            bottom - r, right, top)
    else:
        sides = "M %g %g L %g %g M %g %g L %g %g" % (left, top, left, bottom, right, top, right, bottom)
    body = sides if n in (1, 4) else "M %g %g L %g %g L %g %g L %g %g" % (left, top, left, bottom, right, bottom, right, top)
    items = [shape(body + " Z", doc.shade("#FFFFFF", 0, 0.06), stroke="none"),
             rect(22, max(top, 100), 96, min(bottom, 502) - max(top, 100), "#FDEFF4", rx=10 if n in (1, 4) else 0,
                  stroke="none"),
             '<path d="%s" fill="none" stroke="#E7B3C9" stroke-width="3" stroke-linejoin="round"/>' % sides,
             rect(16, 198 + 100 * (n - 1), 108, 10, doc.shade(PINK, 0.2, 0.1), rx=5)]
    if n == 1:
        items.append(rect(20, 70, 100, 28, doc.shade(PINK, 0.2, 0.1), rx=10))
        items.append(shape(k.heart_path(70, 84, 8), "#FFFFFF", stroke="none"))
    return g("".join(items), -70, -(150 + 100 * (n - 1)))


def tool_button(n, look):
    return cabinet_slot(n) + tool_pad(n, look)


def tool_pad(n, look):
    colour = PADS[n]
    icon = ICONS[n]()
    if look == "idle":
        pad = circle(0, 0, 42, doc.gradient([(0, "#FFFFFF"), (1, lighter(colour, 0.55))]), stroke=darker(colour, 0.2), width=4)
        return pad + shine(-16, -24, 14, 6, 0.7) + g(icon, 2, 2, 1.0)
    if look == "hover":
        glow = circle(0, 0, 49, "#FFFFFF", stroke=colour, width=5, opacity=0.95)
        pad = circle(0, 0, 42, doc.shade(lighter(colour, 0.25), 0.45, 0.05), stroke=darker(colour, 0.25), width=4)
        sparks = g(doc_sparkle_small(), 36, -36) + g(doc_sparkle_small(), -38, 30, 0.7)
        return glow + pad + shine(-16, -24, 14, 6, 0.6) + g(icon, 2, 0, 1.15) + sparks
    # In use: the tool is gone from its seat; its outline waits there, dimmed.
    pad = circle(0, 0, 42, "#EDE6EE", stroke="#CDBFD0", width=4)
    ghost = g(icon, 2, 2, 1.0) + circle(0, 0, 40, "#EDE6EE", stroke="none", opacity=0.72)
    dashes = circle(0, 0, 34, "none", stroke="#B8A8BC", width=2.5)
    return pad + ghost + dashes.replace("/>", ' stroke-dasharray="6 6"/>')


def doc_sparkle_small():
    return shape("M 0 -9 C 1 -2 2 -1 9 0 C 2 1 1 2 0 9 C -1 2 -2 1 -9 0 C -2 -1 -1 -2 0 -9 Z", "#FFF3A8",
                 stroke="#E0A500", width=1.5)


for n in range(1, 5):
    for look in ("idle", "hover", "inuse"):
        doc.group("wash_tool%d_%s" % (n, look), tool_button(n, look))

# Held pictures: the work point of each tool sits at the proxy's origin (under the finger); the
# tool hangs up and to the right of it, its nozzle aimed at it.
for i, ph in enumerate((0.0, 0.33, 0.66)):
    doc.group("proxy_water_%d" % (i + 1), shower_water(1.0, ph))
doc.group("proxy_shower", g(shower_icon(), 58, -50, 1.5))
doc.group("proxy_rinse", g(shower_icon(), 58, -50, 1.5) + g(bubble(0, 0, 7), 78, -84) + g(bubble(0, 0, 5), 90, -66))
doc.group("proxy_spray", g(spray_icon(), 69, -17, 1.5, rot=-45))
doc.group("proxy_mist", g(spray_mist(), 0, 0))
doc.group("proxy_dryer", g(dryer_icon(), 87, -59, 1.5, rot=-45))
for i, ph in enumerate((0.0, 0.33, 0.66)):
    doc.group("proxy_air_%d" % (i + 1), dryer_air(ph))
doc.group("proxy_duck", g(duck_icon(), 58, -52, 1.6))


# --------------------------------------------------------------------------------------------
# Wash overlays on the hair (model units)
# --------------------------------------------------------------------------------------------
# The wash overlays follow the client's starting hair: a crown and fringe, and a long fall of
# hair down each side past her shoulders.
WET_SHINES = {
    1: ["M -100 -316 C -70 -338 -30 -344 10 -344", "M 60 -336 C 90 -326 118 -308 134 -288"],
    2: ["M -172 -200 C -178 -140 -180 -80 -178 -20", "M -150 0 C -152 40 -152 70 -150 96"],
    3: ["M 172 -200 C 178 -140 180 -80 178 -20", "M 150 0 C 152 40 152 70 150 96"],
}
WET_DROPS = {
    1: [(-120, -270), (-50, -276), (40, -278), (118, -270), (-80, -322), (80, -324)],
    2: [(-160, -230), (-176, -120), (-150, -40), (-170, 40), (-140, 100)],
    3: [(160, -230), (176, -120), (150, -40), (170, 40), (140, 100)],
}


def polygon(d):
    """The points of a closed path of absolute M, L, Q, C and Z commands, its curves in steps."""
    tokens = re.findall(r"[MLQCZ]|-?[0-9.]+", d)
    pts, i, cmd = [], 0, None
    while i < len(tokens):
        if tokens[i] in "MLQCZ":
            cmd = tokens[i]
            i += 1
            if cmd == "Z":
                continue
        n = {"M": 1, "L": 1, "Q": 2, "C": 3}[cmd]
        ctrl = [(float(tokens[i + 2 * j]), float(tokens[i + 2 * j + 1])) for j in range(n)]
        i += 2 * n
        if n == 1:
            pts.append(ctrl[0])
            continue
        p0 = pts[-1]
        for step in range(1, 13):
            t = step / 12
            if n == 2:
                (x1, y1), (x2, y2) = ctrl
                pts.append(((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * x1 + t * t * x2,
                            (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * y1 + t * t * y2))
            else:
                (x1, y1), (x2, y2), (x3, y3) = ctrl
                pts.append(((1 - t) ** 3 * p0[0] + 3 * (1 - t) ** 2 * t * x1 + 3 * (1 - t) * t * t * x2 + t ** 3 * x3,
                            (1 - t) ** 3 * p0[1] + 3 * (1 - t) ** 2 * t * y1 + 3 * (1 - t) * t * t * y2 + t ** 3 * y3))
    return pts


def simplified(pts, tolerance=0.8):
    """The points with those dropped that lie within `tolerance` of the line through their
    neighbours kept (Douglas-Peucker): a clip with fewer points costs less to apply, and
    within the hair's 2.5-unit outline the difference never shows."""
    if len(pts) < 3:
        return pts
    (x0, y0), (x1, y1) = pts[0], pts[-1]
    dx, dy = x1 - x0, y1 - y0
    length = (dx * dx + dy * dy) ** 0.5
    far, at = -1.0, 0
    for i, (x, y) in enumerate(pts[1:-1], 1):
        dist = abs(dy * (x - x0) - dx * (y - y0)) / length if length else ((x - x0) ** 2 + (y - y0) ** 2) ** 0.5
        if dist > far:
            far, at = dist, i
    if far <= tolerance:
        return [pts[0], pts[-1]]
    return simplified(pts[:at + 1], tolerance)[:-1] + simplified(pts[at:], tolerance)


def winding(pts, turn, dy=0):
    """A closed path through the points turning the given way (+1 or -1): in one path filled
    with the nonzero rule, parts turning the same way add up and an opposite one cuts a hole."""
    pts = simplified(pts)
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]))
    if (area > 0) != (turn > 0):
        pts = pts[::-1]
    return "M" + " L".join("%.1f %.1f" % (x, y + dy) for x, y in pts) + " Z"


def starting_hair_outlines():
    """The outlines of the client's starting hair (straight and uncut), each as points: the
    nine sections in front of her head, and the back hair, which is behind it."""
    import hair  # noqa: E402 (the style station's hair generator: the same sections)
    scratch = k.Doc("scratch")
    front = []
    for sec in range(1, 10):
        if sec == 1:
            items = hair.curtain_paths(scratch, hair.FRINGE, 0, 1, 3, "none")
            pts = polygon(re.search(r' d="([^"]+)"', items[0]).group(1))
        else:
            lock = hair.LOCKS[sec]
            pts = polygon(re.search(r' d="([^"]+)"', hair.lock_paths(scratch, lock, 0, 1, 5, "none")[0]).group(1))
            # A lock's outline ends with the round cap of its root, drawn the other way round
            # (the fill does not mind, a sum of windings does): turned back, it joins the lock.
            (rx, ry), r = lock.samples[0][0], lock.width(0) / 2
            cap = pts[-11:]
            assert all(abs(((x - rx) ** 2 + (y - ry) ** 2) ** 0.5 - r) < 0.2 for x, y in cap), "not a root cap"
            pts = pts[:-11] + cap[::-1]
        front.append(pts)
    back = hair.curtain_paths(scratch, hair.BACK, 0, 1, 5, "none")[0]
    return front, polygon(re.search(r' d="([^"]+)"', back).group(1))


def wet_hair_clips():
    """Clips of the hair that shows in the wash, where the wet layers darken it: the front
    sections, and of the back hair what her face, neck and cape leave in view. librsvg clips
    with all of a clip's paths as one path, so each clip is one path of parts that all turn
    one way, holes the other; groups inside one another take what is in all of their clips:
    (front or back) and, for each piece of her, (front or outside that piece)."""
    import client  # noqa: E402 (her face, neck and cape)
    front, back = starting_hair_outlines()
    sections = " ".join(winding(pts, 1) for pts in front)
    everywhere = winding([(-220, -380), (220, -380), (220, 140), (-220, 140)], 1)  # round all the hair
    pieces = {"face": winding(polygon(client.FACE), -1), "neck": winding(polygon(client.NECK), -1),
              "cape": winding(polygon(client.CAPE_OUTLINE), -1, dy=-client.UPPER)}
    doc.defs.append('<clipPath id="steamwash_wet_hair"><path d="%s %s"/></clipPath>' % (sections, winding(back, 1)))
    doc.defs.append('<clipPath id="steamwash_wet_front"><path d="%s"/></clipPath>' % sections)
    clips = ["steamwash_wet_hair"]
    for name, hole in pieces.items():
        doc.defs.append('<clipPath id="steamwash_wet_%s"><path d="%s %s %s"/></clipPath>' % (name, sections, everywhere, hole))
        clips.append("steamwash_wet_" + name)
    return clips


# Each wet layer darkens the hair in its part of the head: 1 the crown and the fringe, 2 and 3
# below them on her left and right. Where they meet, across the hair beside her temples, one
# fades out as the other fades in, so all three wet darken the whole head evenly and no seam
# shows (parts cut edge to edge leave a light line where their edge pixels meet).
WET_FADE = (-238, -214)
WET_PARTS = {
    1: (-400, -420, 800, 420 + WET_FADE[1]),
    2: (-400, WET_FADE[0], 400, 420),
    3: (0, WET_FADE[0], 400, 420),
}
WET_CLIPS = wet_hair_clips()
for n, (x, y, w, h) in WET_PARTS.items():
    doc.defs.append('<clipPath id="steamwash_wet_part%d"><rect x="%d" y="%d" width="%d" height="%d"/></clipPath>' %
                    (n, x, y, w, h))


def wet_gradient(gid, colours, fade_out):
    """A fill over the hair's height (y -360 to 120) from colours[0] to colours[1], each
    (colour, opacity), faded out below WET_FADE (fade_out) or above it."""
    top, bottom = -360, 120
    def at(y, opacity_scale):
        t = (y - top) / (bottom - top)
        (c0, a0), (c1, a1) = colours
        rgb = [int(c0[i:i + 2], 16) * (1 - t) + int(c1[i:i + 2], 16) * t for i in (1, 3, 5)]
        return '<stop offset="%.4f" stop-color="#%02X%02X%02X" stop-opacity="%.3f"/>' % (
            t, *[round(v) for v in rgb], (a0 * (1 - t) + a1 * t) * opacity_scale)
    ends = [(top, 1), (WET_FADE[0], 1), (WET_FADE[1], 0)] if fade_out else [(WET_FADE[0], 0), (WET_FADE[1], 1), (bottom, 1)]
    doc.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="%d" x2="0" y2="%d">%s</linearGradient>' %
                    (gid, top, bottom, "".join(at(y, o) for y, o in ends)))
    return "url(#%s)" % gid


def over(top, under):
    """One (colour, opacity) that paints as `top` laid over `under` does."""
    (ct, at), (cu, au) = top, under
    a = at + au * (1 - at)
    rgb = [(int(ct[i:i + 2], 16) * at + int(cu[i:i + 2], 16) * au * (1 - at)) / a for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(round(v) for v in rgb), a


def clipped(markup, clips):
    for c in clips:
        markup = '<g clip-path="url(#%s)">%s</g>' % (c, markup)
    return markup


# The wet look: the hair darker, with a cool sheen (one fill, so the clips apply once), and
# shine strokes and drops on the front sections.
COOL = ("#5FB8F0", 0.16)
WET_FILL = [over(COOL, ("#2A1206", 0.62)), over(COOL, ("#3E1C0C", 0.5))]
for n in (1, 2, 3):
    wet_box = "M -200 -360 L 200 -360 L 200 120 L -200 120 Z"  # the hair's box
    wet = shape(wet_box, wet_gradient("steamwash_wet_fill%d" % n, WET_FILL, n == 1), stroke="none")
    shines = "".join('<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.75"/>' % d
                     for d in WET_SHINES[n])
    drops = "".join(water_drop(x, y, 0.8) for x, y in WET_DROPS[n])
    doc.group("wet_%d" % n, clipped(clipped(wet, WET_CLIPS) + clipped(shines + drops, ["steamwash_wet_front"]),
                                    ["steamwash_wet_part%d" % n]))

FOAM_CENTRES = {
    1: [(-130, -280), (-86, -318), (-36, -338), (20, -340), (74, -322), (124, -286), (-50, -290), (4, -300), (56, -292)],
    2: [(-150, -236), (-166, -180), (-150, -126), (-172, -70), (-150, -14), (-170, 40), (-146, 92), (-124, -200), (-130, -70)],
    3: [(150, -236), (166, -180), (150, -126), (172, -70), (150, -14), (170, 40), (146, 92), (124, -200), (130, -70)],
}
for n in (1, 2, 3):
    for i, (cx, cy) in enumerate(FOAM_CENTRES[n]):
        r = 13 + (i * 7) % 6
        cluster = (bubble(cx, cy, r) + bubble(cx - r * 0.9, cy + r * 0.5, r * 0.65) + bubble(cx + r * 0.85, cy + r * 0.45, r * 0.6) +
                   bubble(cx + r * 0.2, cy - r * 0.9, r * 0.45, "#FBE3EC"))
        doc.group("foam_%d_%d" % (n, i + 1), cluster)

# Drying: an air swoosh and a lifted strand, centred on a section.
doc.group("wind_swoosh", '<path d="M -34 4 C -20 -14 4 -16 14 -4 C 22 6 12 16 4 8" fill="none" stroke="#FFFFFF" stroke-width="5" '
          'stroke-linecap="round" opacity="0.95"/>'
          '<path d="M -30 18 C -14 8 6 8 24 14" fill="none" stroke="#CDEFF2" stroke-width="4" stroke-linecap="round"/>')
doc.group("wind_strand", '<path d="M -6 20 C -14 4 6 -4 -2 -20 C -6 -28 2 -34 8 -32" fill="none" stroke="%s" stroke-width="6" '
          'stroke-linecap="round"/><path d="M -6 20 C -14 4 6 -4 -2 -20 C -6 -28 2 -34 8 -32" fill="none" stroke="%s" '
          'stroke-width="2" stroke-linecap="round"/>' % (k.HAIR_SHADOW, k.HAIR_LIGHT))

# The client's tears (model units: her eyes are at (+-40, -182), 24 high; her mouth smiles
# around (0, -124) on a face shaded like hers, so a patch of the same shading can hide it).
doc.defs.append('<radialGradient id="steamwash_face" gradientUnits="userSpaceOnUse" cx="0" cy="-202" r="122">'
                '<stop offset="0" stop-color="#FFE2CC"/><stop offset="0.7" stop-color="%s"/>'
                '<stop offset="1" stop-color="#FBC6A4"/></radialGradient>' % k.SKIN)
for side, sx in (("l", -1), ("r", 1)):
    x = 40 * sx
    stream = shape("M %.1f -162 C %.1f -150 %.1f -132 %.1f -112 C %.1f -106 %.1f -106 %.1f -112 C %.1f -132 %.1f -150 %.1f -162 Z" %
                   (x - 8 * sx, x - 10 * sx, x - 6 * sx, x - 4 * sx, x + 1 * sx, x + 7 * sx, x + 9 * sx,
                    x + 10 * sx, x + 10 * sx, x + 8 * sx), doc.gradient([(0, "#BFE6FF", 0.95), (1, "#7CC8F8", 0.9)]),
                   stroke="#4F9CCB", width=1.6)
    pool = ellipse(x, -160, 14, 4, "#BFE6FF", stroke="#4F9CCB", width=1.4, opacity=0.9)
    doc.group("tear_stream_%s" % side, pool + stream + shine(x + 1 * sx, -146, 1.6, 6, 0.9))
doc.group("tear_drop", water_drop(0, 0, 0.9, "#7CC8F8"))
doc.group("sob_mouth",
          ellipse(0, -124, 27, 17, "url(#steamwash_face)", stroke="none") +
          shape("M -19 -113 C -21 -134 21 -134 19 -113 C 10 -118 -10 -118 -19 -113 Z", "#B8405F", stroke="#8E2F4B", width=2.2) +
          ellipse(0, -118, 8, 3, "#FF8FA3", stroke="none"))
doc.group("laugh_cloud", shape("M -60 -14 C -66 -34 -40 -44 -26 -34 C -18 -50 12 -50 18 -36 C 34 -46 60 -36 56 -16 "
                                "C 70 -4 56 18 38 14 C 30 28 0 30 -8 18 C -26 30 -56 22 -52 8 C -70 6 -72 -10 -60 -14 Z",
                                "#FFFFFF", stroke="#F3A6C4", width=3.5) +
          shape("M -30 18 L -44 40 L -16 22 Z", "#FFFFFF", stroke="#F3A6C4", width=3.5))
doc.group("duck", duck_icon())

# The intro sparkle burst uses fx_sparkle; the bar fills are drawn in code.


def flatten_opacity(markup):
    """Opacity on a shape becomes fill and stroke opacity: librsvg renders a whole-element
    opacity through an offscreen layer the size of the document, which is slow."""
    return re.sub(r'<(path|circle|ellipse|rect)([^>]*?) opacity="([0-9.]+)"',
                  r'<\1\2 fill-opacity="\3" stroke-opacity="\3"', markup)


doc.groups = [flatten_opacity(gr) for gr in doc.groups]
assert not any(' opacity="' in gr for gr in doc.groups), "a group opacity is left"
print(doc.write())
