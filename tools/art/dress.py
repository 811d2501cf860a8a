"""The dress-up station's art: the wardrobe panel (closed and open, with a tongue joining it to
the open drawer's button), the drawer cabinet and its category buttons, the item cells and
the close button.

Writes assets/art/dress.svg. The items themselves are the client's own clothing layers
(client.svg) and the salon's hand things (salon.svg), so what the child drags is what the
client wears.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import SKIN, SKIN_LINE, SKIN_SHADE, Doc, TOOLS, circle, darker, lighter, panel_card, rect, shape  # noqa: E402

PINK, BLUE, YELLOW, GREEN, LILAC = TOOLS
PANEL = "#F3FBFC"
PANEL_LINE = darker("#9ADBE3", 0.25)
WOOD = "#FFC9A3"

# Geometry in stage units, kept in step with dress_scene.cpp: the panel's origin is its centre.
PANEL_X, PANEL_Y = 592, 292
PANEL_L, PANEL_T, PANEL_R, PANEL_B = -110, -185, 110, 185
CAT_X, CAT_Y0, CAT_STEP = 745, 132, 80

doc = Doc("dress")


def panel():
    doc.group("dr_panel", panel_card(doc, (PANEL_L, PANEL_T, PANEL_R, PANEL_B), PANEL, PANEL_LINE, BLUE, "#8FB9C4",
                                     rx=26, shadow_opacity=0.4, band_inset=8, band_height=52))
    # The closed wardrobe: two doors with knobs, waiting for a drawer to be picked.
    door = doc.gradient([(0, lighter(WOOD, 0.3)), (1, WOOD)])
    doc.group("dr_panel_closed",
              rect(-88, -112, 84, 250, door, rx=16, stroke=darker(WOOD), width=3),
              rect(4, -112, 84, 250, door, rx=16, stroke=darker(WOOD), width=3),
              circle(-16, 14, 6, YELLOW), circle(16, 14, 6, YELLOW),
              shape("M-70,-90 Q-46,-100 -22,-90", "none", stroke=lighter(WOOD, 0.6), width=4),
              shape("M22,-90 Q46,-100 70,-90", "none", stroke=lighter(WOOD, 0.6), width=4))
    for k in range(1, 6):
        ty = CAT_Y0 + CAT_STEP * (k - 1) - PANEL_Y
        tx = CAT_X - PANEL_X
        doc.group("dr_tongue_%d" % k,
                  rect(PANEL_R - 30, ty - 44, tx + 44 - (PANEL_R - 30), 88, PANEL, rx=40, stroke=PANEL_LINE,
                       width=3),
                  rect(PANEL_R - 8, ty - 41, 14, 82, PANEL, stroke="none"))


def cabinet():
    wood = doc.gradient([(0, lighter(WOOD, 0.15)), (1, darker(WOOD, 0.05))], 0, 0, 1, 0)
    # centred on its origin, which stands at the middle of the category column
    half = 2 * CAT_STEP + 50
    doc.group("dr_cabinet",
              rect(-46, -half + 6, 92, 2 * half, "#C9906C", rx=30, stroke="none", opacity=0.35),
              rect(-46, -half, 92, 2 * half, wood, rx=30, stroke=darker(WOOD), width=3))


def rounded_cell(prefix, half, fill, line):
    up = doc.gradient([(0, "#FFFFFF"), (1, fill)])
    down = doc.gradient([(0, fill), (1, darker(fill, 0.1))])
    doc.group(prefix + "_up", rect(-half + 2, -half + 5, 2 * half, 2 * half, darker(line, 0.2), rx=18,
                                   stroke="none", opacity=0.3),
              rect(-half, -half, 2 * half, 2 * half, up, rx=18, stroke=line, width=3))
    doc.group(prefix + "_over", rect(-half - 5, -half - 5, 2 * half + 10, 2 * half + 10, YELLOW, rx=22,
                                     stroke=darker(YELLOW), width=2.5),
              rect(-half, -half, 2 * half, 2 * half, up, rx=18, stroke=line, width=3))
    doc.group(prefix + "_down", rect(-half + 3, -half + 4, 2 * half - 6, 2 * half - 6, down, rx=16,
                                     stroke=darker(line, 0.2), width=3.5))


def disc(prefix, r, fill, line):
    up = doc.gradient([(0, "#FFFFFF"), (0.55, lighter(fill, 0.1)), (1, fill)], 0.4, 0.3, 0.75, radial=True)
    down = doc.gradient([(0, lighter(fill, 0.1)), (1, darker(fill, 0.12))], 0.5, 0.6, 0.8, radial=True)
    doc.group(prefix + "_up", circle(0, 4, r, darker(line, 0.2), stroke="none", opacity=0.35),
              circle(0, 0, r, up, stroke=line, width=3))
    doc.group(prefix + "_over", circle(0, 0, r + 5, YELLOW, stroke=darker(YELLOW), width=2.5),
              circle(0, 0, r, up, stroke=line, width=3))
    doc.group(prefix + "_down", circle(0, 2, r - 2, down, stroke=darker(line, 0.15), width=3.5))


def icons():
    doc.group("dr_icon_dress",
              shape("M-8,-22 L8,-22 L12,-10 L24,20 Q0,28 -24,20 L-12,-10 Z", PINK, width=2.5),
              shape("M-12,-10 Q0,-4 12,-10", "none", stroke=darker(PINK), width=2),
              circle(0, 4, 3, YELLOW, width=1.5))
    doc.group("dr_icon_cap",
              shape("M-20,6 Q-20,-20 0,-20 Q20,-20 20,6 Z", BLUE, width=2.5),
              shape("M-4,6 L26,6 Q30,12 22,14 L-4,12 Z", darker(BLUE, 0.1), width=2.5),
              circle(0, -21, 4, YELLOW, width=1.5))
    doc.group("dr_icon_shoe",
              shape("M-24,-6 Q-24,-16 -14,-16 L-4,-16 Q0,-2 14,0 Q26,2 26,12 L-24,12 Z", LILAC, width=2.5),
              rect(-26, 10, 54, 6, darker(LILAC, 0.15), rx=3, width=2))
    doc.group("dr_icon_handthing",
              shape("M-12,-6 Q-12,-24 0,-24 Q12,-24 12,-6", "none", stroke=darker(YELLOW), width=4),
              rect(-22, -8, 44, 32, YELLOW, rx=9, width=2.5),
              rect(-6, 2, 12, 8, "#FFFFFF", rx=3, stroke=darker(YELLOW), width=2))
    doc.group("dr_icon_gloves",
              shape("M-12,20 L-14,-4 Q-16,-12 -10,-12 L-10,-20 Q-10,-26 -5,-26 Q0,-26 0,-20 L0,-22 "
                    "Q0,-28 5,-28 Q10,-28 10,-22 L10,-14 Q18,-18 20,-10 L12,6 L12,20 Z", GREEN, width=2.5),
              rect(-14, 14, 28, 8, darker(GREEN, 0.1), rx=3, width=2))


def drag_hint():
    """The drag hint: a pointing hand, the tip of its finger on the origin and the hand below and
    to the right, so the item it carries shows beside it; and a dot of its trail."""
    finger = shape("M-7,2 Q-8,-6 0,-7 Q8,-6 7,2 L8,34 L-6,34 Z", SKIN, SKIN_LINE, 2.5)
    nail = shape("M-3.5,-3 Q0,-5 3.5,-3 L3,4 Q0,5.5 -3,4 Z", "#FFFFFF", SKIN_SHADE, 1.2)
    palm = shape("M-8,26 Q-14,30 -12,44 Q-8,64 12,66 Q34,64 38,44 L38,30 Q38,22 30,22 "
                 "Q26,14 18,18 Q14,10 6,16 L7,28 Z", SKIN, SKIN_LINE, 2.5)
    knuckles = shape("M18,18 L18,30 M30,22 L30,32", "none", SKIN_SHADE, 2)
    thumb = shape("M-8,34 Q-20,30 -22,40 Q-20,48 -6,50", SKIN, SKIN_LINE, 2.5)
    cuff = shape("M4,62 Q14,74 34,66 L42,82 Q20,92 4,80 Z", lighter(LILAC, 0.3), darker(LILAC), 2.5)
    doc.group("dr_hint_hand", '<g transform="rotate(-18)">%s</g>' % "".join([cuff, palm, thumb, knuckles, finger, nail]))
    doc.group("dr_hint_dot", circle(0, 0, 5, "#FFFFFF", darker(YELLOW), 2.5))


def buttons():
    icon_line = darker(PINK, 0.45)
    # close: a cross
    cross = shape("M-11,-11 L11,11 M11,-11 L-11,11", "none", stroke=icon_line, width=6)
    disc("dr_closedisc", 30, "#FFE3EE", PINK)
    doc.group("dr_close_icon", cross)


panel()
cabinet()
rounded_cell("dr_cell", 42, "#E4F6F8", darker("#9ADBE3", 0.2))
disc("dr_cat", 34, "#FFF1D6", darker(WOOD, 0.25))
icons()
drag_hint()
buttons()
print(doc.write())
