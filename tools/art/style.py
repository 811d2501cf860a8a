"""The cut-and-style station's tray, tools and hints: assets/art/style.svg.

Tools are drawn with their working point at the origin and the handle towards the lower right,
as a hand would hold them: the held-tool proxy hangs them on the pointer like that. The tray
icons are the same drawings, centred and smaller.

Ids: tool_<name> (held), icon_<name> (tray), btn_<state>_<n> (tray tiles), tray_panel,
blade_a / blade_b (the scissors' blades about their pivot, for the snip), snip_bit, home_N (where
a tool goes back: zone N, its box from 0,0),
bubble, hint arrows.

Run: python3 tools/art/style.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import HAIR, TEXT, TOOLS, WALL, Doc, circle, darker, ellipse, lighter, rect, shape, tool_home  # noqa: E402

PINK, BLUE, YELLOW, GREEN, PURPLE = TOOLS
STEEL, STEEL_LINE = "#DDE7EF", "#7D93A8"
LEAN = -32  # degrees the held tools lean
# The sizes of the zones that take a tool back (kZoneAreas in src/model/style_scene.h).
ZONES = [(95, 330), (112, 54), (112, 52), (50, 460)]


def blade(doc, sign):
    """One scissor blade and its handle ring, pivot at the origin, tip up."""
    b = shape("M%d 4 L %d -10 L %d -50 Q %d -62 %d -58 L %d -8 Z" % (-sign * 3, sign * 5, sign * 11, sign * 8, -sign * 1, -sign * 6),
              doc.gradient([(0, "#FFFFFF"), (1, STEEL)], 0, 0, 1, 0), STEEL_LINE, 2.2)
    arm = shape("M%d 2 L %d 26" % (-sign * 2, sign * 10), "none", darker(PINK), 6)
    ring = circle(sign * 14, 36, 11, "none", darker(PINK), 3.5)
    ring_fill = '<circle cx="%d" cy="36" r="11" fill="none" stroke="%s" stroke-width="6.5"/>' % (sign * 14, PINK)
    return [arm, ring_fill, ring, b]


def scissors(doc, open_deg=16):
    items = []
    for sign, rot in ((-1, -open_deg), (1, open_deg)):
        items.append('<g transform="rotate(%s)">%s</g>' % (rot, "".join(blade(doc, sign))))
    items.append(circle(0, 0, 4, "#FFFFFF", STEEL_LINE, 2))
    # pivot 52 below the tip: move so the tip meets the origin
    return ['<g transform="translate(0 56)">%s</g>' % "".join(items)]


def curling_iron(doc):
    barrel = rect(-9, 0, 18, 70, doc.gradient([(0, "#FFFFFF"), (0.5, lighter(BLUE, 0.3)), (1, BLUE)], 0, 0, 1, 0),
                  rx=9, stroke=darker(BLUE), width=2.4)
    clamp = rect(-13, 8, 8, 58, lighter(BLUE, 0.5), rx=4, stroke=darker(BLUE), width=2)
    handle = rect(-11, 70, 22, 56, doc.shade(PINK), rx=10, stroke=darker(PINK), width=2.5)
    lever = shape("M-11 74 Q -24 70 -20 60", "none", darker(PINK), 4)
    glow = '<path d="M-4 10 L -4 60" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.8"/>'
    dot = circle(0, 108, 4, YELLOW, darker(YELLOW), 1.5)
    cord = '<path d="M0 126 Q 8 150 -6 168" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % darker(PINK)
    swirl = '<path d="M-9 24 L 9 32 M -9 40 L 9 48" stroke="%s" stroke-width="2" opacity="0.5"/>' % darker(BLUE)
    return [cord, barrel, swirl, glow, clamp, lever, handle, dot]


def brush(doc):
    head = shape("M-26 -4 Q -28 -26 0 -28 Q 28 -26 26 -4 Q 24 22 0 26 Q -24 22 -26 -4 Z", doc.shade(YELLOW), darker(YELLOW), 2.6)
    pad = ellipse(0, -2, 18, 19, lighter(PINK, 0.45), darker(PINK, 0.2), 1.8)
    dots = "".join(circle(x, y, 2.2, PINK, "none", 0) for x in (-10, 0, 10) for y in (-12, -2, 8)
                   if not (x != 0 and y == -12 and False))
    neck = rect(-7, 24, 14, 16, darker(YELLOW, 0.1), rx=4, stroke=darker(YELLOW), width=2)
    handle = shape("M-9 38 L 9 38 L 12 112 Q 0 124 -12 112 Z", doc.shade(YELLOW), darker(YELLOW), 2.6)
    hole = circle(0, 104, 4, "#FFFFFF", darker(YELLOW), 1.8)
    return [handle, hole, neck, head, pad, dots]


def crimper(doc):
    items = []
    for sign in (-1, 1):
        plate = shape("M%d 0 L %d 0 L %d 70 L %d 70 Z" % (sign * 3, sign * 15, sign * 15, sign * 3),
                      lighter(GREEN, 0.35), darker(GREEN), 2.2)
        zig = "M%d 4 " % (sign * 3) + " ".join("L %d %d" % (sign * (3 + (4 if i % 2 else 0)), 4 + i * 6) for i in range(12))
        arm = shape("M%d 68 L %d 140 Q %d 148 %d 140 L %d 68 Z" % (sign * 2, sign * 6, sign * 14, sign * 20, sign * 16),
                    doc.shade(GREEN), darker(GREEN), 2.5)
        items += [arm, plate, '<path d="%s" fill="none" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (zig, darker(GREEN))]
    items.append(circle(0, 142, 7, YELLOW, darker(YELLOW), 2))
    return ['<g transform="rotate(4)">%s</g>' % "".join(items)]


def bun_tool(doc):
    donut = circle(0, 0, 24, doc.shade(PURPLE), darker(PURPLE), 2.6)
    hole = circle(0, 0, 9, "#FFFFFF", darker(PURPLE), 2.2)
    fuzz = "".join('<circle cx="%.1f" cy="%.1f" r="1.8" fill="%s"/>' % (16 * math.cos(a), 16 * math.sin(a), lighter(PURPLE, 0.5))
                   for a in [i * math.pi / 6 for i in range(12)])
    tie = '<ellipse cx="8" cy="44" rx="20" ry="12" fill="none" stroke="%s" stroke-width="9"/>' % PINK
    tie2 = '<ellipse cx="8" cy="44" rx="20" ry="12" fill="none" stroke="%s" stroke-width="2" stroke-dasharray="4 5"/>' % darker(PINK)
    pin = shape("M20 58 L 40 128 M 28 56 L 46 122", "none", darker(PURPLE), 3.5)
    pin_head = circle(24, 57, 5, YELLOW, darker(YELLOW), 1.8)
    return [pin, tie, tie2, pin_head, donut, fuzz, hole]


TOOLS_ART = {  # name: (drawing, centre of the drawing along its length, tray scale)
    "scissors": (scissors, 62, 0.74),
    "curler": (curling_iron, 84, 0.56),
    "brush": (brush, 46, 0.68),
    "crimper": (crimper, 72, 0.55),
    "bun": (bun_tool, 56, 0.66),
}

BUTTONS = [("item1MC", "scissors", PINK), ("item2MC", "curler", BLUE), ("item3MC", "brush", YELLOW),
           ("item4MC", "bun", PURPLE), ("item6MC", "crimper", GREEN)]


def tile(doc, state, accent):
    shadow = rect(-40, -36, 80, 80, darker(WALL[1], 0.2), rx=22, stroke="none", opacity=0.5)
    if state == "idle":
        face = rect(-40, -40, 80, 80, doc.gradient([(0, "#FFFFFF"), (1, lighter(accent, 0.7))]), rx=22,
                    stroke=accent, width=3.5)
        return [shadow, face]
    if state == "hover":
        ring = rect(-46, -46, 92, 92, "none", rx=26, stroke=YELLOW, width=6)
        face = rect(-42, -44, 84, 84, doc.gradient([(0, "#FFFFFF"), (1, lighter(accent, 0.45))]), rx=23,
                    stroke=darker(accent, 0.1), width=3.5)
        return [shadow, ring, face]
    face = rect(-40, -36, 80, 80, doc.gradient([(0, darker(accent, 0.05)), (1, lighter(accent, 0.35))]), rx=22,
                stroke=darker(accent), width=3.5)
    inset = rect(-33, -29, 66, 66, "none", rx=17, stroke="#FFFFFF", width=2, opacity=0.6)
    return [face, inset]


def main():
    doc = Doc("style")
    for name, (fn, mid, scale) in TOOLS_ART.items():
        body = "".join(fn(doc))
        doc.group("tool_" + name, '<g transform="rotate(%d)">%s</g>' % (LEAN, body))
        doc.group("icon_" + name, '<g transform="scale(%s) rotate(%d) translate(0 %d)">%s</g>' % (scale, LEAN, -mid, body))
    for i, (_, _, accent) in enumerate(BUTTONS):
        for state in ("idle", "hover", "inuse"):
            doc.group("btn_%s_%d" % (state, i + 1), *tile(doc, state, accent))
    doc.group("blade_a", *blade(doc, -1))
    doc.group("blade_b", *blade(doc, 1), circle(0, 0, 4, "#FFFFFF", STEEL_LINE, 2))
    doc.group("snip_bit", shape("M0 0 q 6 -8 12 -2 q -4 8 -12 2 Z", HAIR, darker(HAIR), 1.6))
    doc.group("tray_panel", rect(-52, -242, 104, 484, doc.gradient([(0, WALL[2]), (1, lighter(WALL[3], 0.2))]), rx=30,
                                 stroke=WALL[3], width=4),
              rect(-42, -232, 84, 464, "none", rx=24, stroke="#FFFFFF", width=2, opacity=0.7))
    # A tool cup where the zone stands tall, a tool tray with slots where it lies flat.
    for n, (w, h) in enumerate(ZONES):
        doc.group("home_%d" % n, *tool_home(doc, w, h, PINK if h >= w else PURPLE))
    doc.group("bubble", shape("M-150 -46 Q -150 -70 -126 -70 L 126 -70 Q 150 -70 150 -46 L 150 10 Q 150 34 126 34 "
                              "L 60 34 L 84 64 L 30 34 L -126 34 Q -150 34 -150 10 Z", "#FFFFFF", PINK, 4))
    arrow = "M0 0 L 34 -26 L 34 -11 L 80 -11 L 80 11 L 34 11 L 34 26 Z"
    doc.group("hint_left", shape(arrow, YELLOW, darker(YELLOW), 3))
    doc.group("hint_right", '<g transform="scale(-1 1)">%s</g>' % shape(arrow, YELLOW, darker(YELLOW), 3))
    print(doc.write())


if __name__ == "__main__":
    main()
