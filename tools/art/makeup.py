"""The make-up station's art: the panel and its page tabs, the choice and Clear buttons, the tab
icons and the sparkles of the effect clips.

Writes assets/art/makeup.svg. The choice pictures themselves are the client's own face layers
(client.svg), so what the child taps is what the face shows.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svgkit import Doc, TOOLS, SKIN, SKIN_LINE, circle, darker, ellipse, lighter, panel_card, rect, shape, star_path  # noqa: E402

PINK, BLUE, YELLOW, GREEN, LILAC = TOOLS
PANEL = "#FFF4F8"
PANEL_LINE = darker("#F6C9D9", 0.3)

# Panel geometry in its own units (origin = its centre); keep in step with makeup_scene.cpp.
PANEL_L, PANEL_T, PANEL_R, PANEL_B = -165, -200, 165, 180
TAB_LOCAL_X = 52 - 272           # tab centres relative to the panel's origin
TAB_LOCAL_Y0, TAB_STEP = 140 - 300, 80

doc = Doc("makeup")


def heart_path(cx, cy, s):
    return ("M%.2f,%.2f C%.2f,%.2f %.2f,%.2f %.2f,%.2f C%.2f,%.2f %.2f,%.2f %.2f,%.2f "
            "C%.2f,%.2f %.2f,%.2f %.2f,%.2f C%.2f,%.2f %.2f,%.2f %.2f,%.2f Z" % (
                cx, cy + s,
                cx - s * 1.2, cy + s * 0.2, cx - s * 1.1, cy - s * 0.9, cx - s * 0.5, cy - s * 0.8,
                cx - s * 0.15, cy - s * 0.75, cx, cy - s * 0.45, cx, cy - s * 0.35,
                cx, cy - s * 0.45, cx + s * 0.15, cy - s * 0.75, cx + s * 0.5, cy - s * 0.8,
                cx + s * 1.1, cy - s * 0.9, cx + s * 1.2, cy + s * 0.2, cx, cy + s))


# --- the panel: one card, and per page a tongue that joins it to its tab ---------------------
def panel():
    doc.group("mk_panel", panel_card(doc, (PANEL_L, PANEL_T, PANEL_R, PANEL_B), PANEL, PANEL_LINE, PINK, "#D9A7BC",
                                     rx=28, shadow_opacity=0.45, band_inset=10, band_height=50))
    for page in range(1, 6):
        ty = TAB_LOCAL_Y0 + TAB_STEP * (page - 1)
        doc.group("mk_tongue_%d" % page,
                  rect(TAB_LOCAL_X - 44, ty - 44, PANEL_L - (TAB_LOCAL_X - 44) + 30, 88, PANEL, rx=40,
                       stroke=PANEL_LINE, width=3),
                  # covers the card's outline where the tongue joins it
                  rect(PANEL_L - 6, ty - 41, 14, 82, PANEL, stroke="none"))


# --- buttons ----------------------------------------------------------------------------------
def disc_button(prefix, r, fill, line):
    up = doc.gradient([(0, "#FFFFFF"), (0.55, lighter(fill, 0.1)), (1, fill)], 0.4, 0.3, 0.75, radial=True)
    down = doc.gradient([(0, lighter(fill, 0.1)), (1, darker(fill, 0.12))], 0.5, 0.6, 0.8, radial=True)
    doc.group(prefix + "_up",
              circle(0, 4, r, darker(line, 0.2), stroke="none", opacity=0.35),
              circle(0, 0, r, up, stroke=line, width=3))
    doc.group(prefix + "_over",
              circle(0, 4, r + 2, darker(line, 0.2), stroke="none", opacity=0.35),
              circle(0, 0, r + 5, YELLOW, stroke=darker(YELLOW), width=2.5),
              circle(0, 0, r, up, stroke=line, width=3))
    doc.group(prefix + "_down",
              circle(0, 2, r - 2, down, stroke=darker(line, 0.15), width=3.5),
              circle(0, 2, r - 7, "none", stroke=darker(fill, 0.25), width=2, opacity=0.5))


# The choice and Clear buttons have no hover look (the station has none): only up and down.
def clear_button():
    body = doc.gradient([(0, "#FFFFFF"), (1, lighter(LILAC, 0.55))])
    pressed = doc.gradient([(0, lighter(LILAC, 0.45)), (1, lighter(LILAC, 0.15))])
    icon = (circle(-46, 0, 15, "#FFFFFF", stroke=darker(LILAC), width=3.5) +
            shape("M-56.6,-10.6 L-35.4,10.6", "none", stroke=darker(LILAC), width=3.5))
    doc.group("mk_clear_up", rect(-78, -26, 156, 58, darker(LILAC, 0.2), rx=29, stroke="none", opacity=0.3),
              rect(-78, -29, 156, 58, body, rx=29, stroke=darker(LILAC), width=3), icon)
    doc.group("mk_clear_down", rect(-75, -25, 150, 54, pressed, rx=27, stroke=darker(LILAC, 0.5), width=3.5),
              icon.replace("cy=\"0.00\"", "cy=\"2.00\""))


# --- tab icons (about 44 units across) ---------------------------------------------------------
def tab_icons():
    iris = doc.gradient([(0, "#9FE3FF"), (1, "#2E8BC9")], 0.5, 0.45, 0.6, radial=True)
    doc.group("mk_icon_lens",
              shape("M-22,0 Q0,-20 22,0 Q0,20 -22,0 Z", "#FFFFFF", stroke="#7A5A8C", width=2.5),
              circle(0, 0, 9.5, iris, stroke="#1F6A9E", width=2),
              circle(0, 0, 4, "#2B2340", stroke="none"),
              circle(3, -3, 2.4, "#FFFFFF", stroke="none"),
              shape(star_path(16, -14, 7, 7 * 0.38, points=4), YELLOW, stroke=darker(YELLOW), width=1.5))
    doc.group("mk_icon_brow",
              shape("M-22,-4 Q-2,-22 22,-8 Q-2,-14 -22,-4 Z", "#7A4A2A", stroke="#4E2C16", width=2),
              shape("M-18,10 Q0,0 18,10", "none", stroke="#7A5A8C", width=3),
              shape("M-14,12 L-17,17 M0,8 L0,14 M14,12 L17,17", "none", stroke="#7A5A8C", width=2))
    pans = ""
    for i, c in enumerate(("#B69CFF", "#7BC8F6", "#FF9EC4")):
        pans += circle(-14 + 14 * i, 2, 6.5, c)
    doc.group("mk_icon_shadow",
              rect(-23, -13, 46, 30, "#FFE7F0", rx=8, stroke=darker("#F6C9D9", 0.4), width=2.5), pans,
              shape("M6,-12 L20,-24", "none", stroke="#C08A5A", width=3.5),
              ellipse(21.5, -25.5, 4, 3, "#5B2A4E", stroke="none"))
    doc.group("mk_icon_blush",
              circle(-4, 4, 17, SKIN, stroke=SKIN_LINE, width=2.5),
              ellipse(-4, 8, 10, 6, "#FF8FB1", stroke="none", opacity=0.8),
              shape("M8,-8 L22,-22", "none", stroke="#C08A5A", width=4),
              ellipse(6, -6, 6, 4.5, "#FFB3C9", stroke=darker("#FFB3C9"), width=2))
    doc.group("mk_icon_lips",
              shape("M-22,0 Q-12,-14 -3,-7 Q0,-9 3,-7 Q12,-14 22,0 Q0,20 -22,0 Z", "#F2557D",
                    stroke=darker("#F2557D"), width=2.5),
              shape("M-20,0 Q0,4 20,0", "none", stroke=darker("#F2557D", 0.45), width=2),
              ellipse(-7, 6, 5, 2, "#FFFFFF", stroke="none", opacity=0.6))


# --- sparkles of the effect clips (model units, centred on their origin) ----------------------
def sparkles():
    doc.group("mk_star", shape(star_path(0, 0, 14, 14 * 0.38, points=4), YELLOW, stroke=darker(YELLOW), width=1.5),
              circle(0, 0, 3, "#FFFFFF", stroke="none"))
    doc.group("mk_star_white", shape(star_path(0, 0, 11, 11 * 0.3, points=4), "#FFFFFF", stroke=lighter(LILAC, 0.1),
                                     width=1.5))
    doc.group("mk_glitter_lilac", shape(star_path(0, 0, 9, 9 * 0.45), LILAC, stroke=darker(LILAC),
                                        width=1.2))
    doc.group("mk_glitter_blue", shape(star_path(0, 0, 9, 9 * 0.45), BLUE, stroke=darker(BLUE),
                                       width=1.2))
    doc.group("mk_heart", shape(heart_path(0, 0, 10), "#FF7AA8", stroke=darker("#FF7AA8"), width=1.5),
              ellipse(-4, -3, 2.5, 1.6, "#FFFFFF", stroke="none", opacity=0.7))
    doc.group("mk_heart_red", shape(heart_path(0, 0, 10), "#F2557D", stroke=darker("#F2557D"), width=1.5),
              ellipse(-4, -3, 2.5, 1.6, "#FFFFFF", stroke="none", opacity=0.7))


def cell_button():
    """The choice button: a wide skin-coloured card, so pairs (brows, cheeks) read at their width."""
    up = doc.gradient([(0, "#FFF3EA"), (1, SKIN)])
    down = doc.gradient([(0, SKIN), (1, darker(SKIN, 0.08))])
    w, h = 92, 80
    doc.group("mk_cell_up", rect(-w / 2 + 2, -h / 2 + 5, w, h, darker(PINK, 0.2), rx=20, stroke="none", opacity=0.3),
              rect(-w / 2, -h / 2, w, h, up, rx=20, stroke=PINK, width=3))
    doc.group("mk_cell_down", rect(-w / 2 + 3, -h / 2 + 4, w - 6, h - 6, down, rx=18, stroke=darker(PINK, 0.2),
                                   width=3.5))
    # the eye white a lens is shown on, in the client's eye size
    doc.group("mk_eyewhite", ellipse(0, 0, 21, 24, "#FFFFFF", stroke="#E8C2B4", width=1.5))


panel()
cell_button()
disc_button("mk_tab", 34, "#FFE3EE", PINK)
clear_button()
tab_icons()
sparkles()
print(doc.write())
