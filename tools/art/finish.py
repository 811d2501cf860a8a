"""The finish scene's own pictures and the house adverts: assets/art/finish.svg.

  promoBanner            the cross-promotion banner's own art, 300 x 250, origin top left
                         (a loaded advert image is laid over it from the same origin)
  finishRibbon           the "all done" ribbon over the buttons, centred on its origin
  houseAdDim             the dimmed stage behind the full-screen house advert (0,0 - 800,600)
  houseAdCard            the advert card, in stage units
  adCloseUp/Over/Down    the advert's big round close button, centred on its origin
  noticeSaved            the "saved" notice: a white pill with a green tick badge on its left,
                         centred on its origin (the word is set by the game to the badge's right)
  noticeFailed           the "not saved" notice: the same pill with an orange warning badge

Words are set by the game in the bundled font (engine text items), not here.

Run: python3 tools/art/finish.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import TOOLS, WALL, Doc, circle, darker, ellipse, lighter, rect, shape, sparkle_path, star_path  # noqa: E402

PINK, BLUE, YELLOW, GREEN, VIOLET = TOOLS


def star(cx, cy, r_out, r_in, fill, rotation=-90, width=2.5):
    return shape(star_path(cx, cy, r_out, r_in, rot=rotation), fill, width=width)


def sparkle(cx, cy, r, fill="#FFFFFF", opacity=0.9):
    """A four-pointed twinkle."""
    return shape(sparkle_path(cx, cy, r), fill, stroke="none", opacity=opacity)


def balloon(doc, cx, cy, r, colour):
    """A round balloon with its knot and a wavy string."""
    body = ellipse(cx, cy, r, r * 1.15, doc.gradient([(0, lighter(colour, 0.45)), (1, colour)],
                                                     0.35, 0.3, 0.8, radial=True), stroke=darker(colour))
    knot = shape("M%.1f %.1f l-6 9 h12 Z" % (cx, cy + r * 1.15 - 1), colour)
    top = cy + r * 1.15 + 8
    string = shape("M%.1f %.1f q-8 14 0 26 q8 12 0 26" % (cx, top), "none", stroke=darker(colour, 0.2), width=2)
    shine = ellipse(cx - r * 0.38, cy - r * 0.45, r * 0.18, r * 0.3, "#FFFFFF", stroke="none", opacity=0.7)
    return string + body + knot + shine


def cupcake(doc, cx, cy, s=1.0):
    """A cupcake with pink icing and a cherry: cx, cy is the middle of the cake."""
    cup = shape("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" %
                (cx - 26 * s, cy, cx + 26 * s, cy, cx + 19 * s, cy + 30 * s, cx - 19 * s, cy + 30 * s),
                doc.shade(BLUE))
    ridges = "".join(shape("M%.1f %.1f L%.1f %.1f" % (cx + dx * s, cy + 2 * s, cx + dx * 0.75 * s, cy + 28 * s),
                           "none", stroke=darker(BLUE, 0.2), width=2) for dx in (-13, 0, 13))
    icing = shape("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" %
                  (cx - 29 * s, cy + 3 * s, cx - 36 * s, cy - 14 * s, cx - 17 * s, cy - 19 * s,
                   cx - 12 * s, cy - 36 * s, cx, cy - 32 * s, cx + 12 * s, cy - 36 * s, cx + 17 * s, cy - 19 * s,
                   cx + 36 * s, cy - 14 * s, cx + 29 * s, cy + 3 * s), doc.shade(PINK, 0.4))
    cherry = circle(cx, cy - 38 * s, 7 * s, "#F0506E")
    return cup + ridges + icing + cherry + sparkle(cx - 10 * s, cy - 14 * s, 5 * s)


def tile(doc, x, y, size, colour, content):
    """A rounded game-icon tile."""
    t = rect(x, y, size, size, doc.shade(colour, 0.35), rx=size * 0.24, width=3)
    gloss = shape("M%.1f %.1f h%.1f q%.1f 0 %.1f %.1f v%.1f q-%.1f -6 -%.1f 0 Z" %
                  (x + size * 0.24, y + 4, size * 0.52, size * 0.2, size * 0.2, size * 0.2,
                   size * 0.12, size * 0.46, size * 0.86), "#FFFFFF", stroke="none", opacity=0.35)
    return t + gloss + content


def promo_banner(doc):
    bg = rect(2, 2, 296, 246, doc.gradient([(0, "#FFF4C7"), (0.55, "#FFE08A"), (1, YELLOW)]), rx=26,
              stroke=darker(YELLOW), width=4)
    rays = "".join(shape("M150 150 L%.1f %.1f L%.1f %.1f Z" %
                         (150 + 260 * math.cos(math.radians(a)), 150 + 260 * math.sin(math.radians(a)),
                          150 + 260 * math.cos(math.radians(a + 12)), 150 + 260 * math.sin(math.radians(a + 12))),
                         "#FFFFFF", stroke="none", opacity=0.28) for a in range(-180, 0, 24))
    clip = '<clipPath id="promoClip"><rect x="4" y="4" width="292" height="242" rx="24"/></clipPath>'
    doc.defs.append(clip)
    rays = '<g clip-path="url(#promoClip)">%s</g>' % rays
    # A party picture and nothing to press: the banner only opens something when an advert
    # server gave it a link, so its own art never looks like a button.
    balloons = balloon(doc, 52, 92, 30, PINK) + balloon(doc, 250, 86, 28, VIOLET) + balloon(doc, 214, 58, 18, BLUE)
    cake = cupcake(doc, 150, 150, 1.8)
    stars = (star(70, 206, 18, 8, YELLOW) + star(236, 204, 16, 7, GREEN) + star(112, 48, 10, 4.5, BLUE, width=2) +
             star(40, 160, 9, 4, VIOLET, width=2))
    confetti = "".join(circle(x, y, r, c, stroke="none") for x, y, r, c in
                       ((30, 220, 5, BLUE), (272, 222, 5, PINK), (206, 226, 4, GREEN), (84, 28, 4, VIOLET),
                        (262, 150, 4, PINK), (104, 228, 3.5, VIOLET), (180, 30, 4, YELLOW)))
    glow = sparkle(272, 30, 10) + sparkle(28, 36, 8) + sparkle(238, 160, 7)
    doc.group("promoBanner", bg, rays, confetti, balloons, cake, stars, glow)


def finish_ribbon(doc):
    w, h = 200, 58
    tail_l = shape("M%.1f %.1f l-30 8 l14 22 l-14 22 l44 0 Z" % (-w / 2 + 10, -h / 2 + 14), darker(PINK, 0.05))
    tail_r = shape("M%.1f %.1f l30 8 l-14 22 l14 22 l-44 0 Z" % (w / 2 - 10, -h / 2 + 14), darker(PINK, 0.05))
    band = rect(-w / 2, -h / 2, w, h, doc.shade(PINK, 0.35), rx=18, width=3)
    stars = star(-w / 2 + 18, 0, 12, 5.5, YELLOW) + star(w / 2 - 18, 0, 12, 5.5, YELLOW)
    doc.group("finishRibbon", tail_l, tail_r, band, stars, sparkle(w / 2 - 50, -h / 2 + 10, 7))


def house_ad(doc):
    doc.group("houseAdDim", rect(0, 0, 800, 600, "#3A1838", stroke="none", opacity=0.62))
    x, y, w, h = 150, 95, 500, 410
    shadow = rect(x + 6, y + 10, w, h, "#2A0F28", rx=40, stroke="none", opacity=0.35)
    card = rect(x, y, w, h, doc.gradient([(0, "#FFFFFF"), (0.5, WALL[0]), (1, WALL[1])]), rx=40,
                stroke=darker(PINK), width=5)
    head = rect(x + 24, y + 20, w - 48, 92, doc.shade(VIOLET, 0.3), rx=30, width=3)
    tiles = (tile(doc, 196, 236, 116, YELLOW, cupcake(doc, 254, 298, 1.0)) +
             tile(doc, 342, 236, 116, BLUE, balloon(doc, 388, 272, 20, PINK) + balloon(doc, 418, 282, 17, YELLOW)) +
             tile(doc, 488, 236, 116, GREEN, star(546, 294, 40, 18, YELLOW, width=3) + sparkle(578, 258, 8)))
    confetti = "".join(circle(cx, cy, r, c, stroke="none") for cx, cy, r, c in
                       ((180, 140, 6, YELLOW), (624, 160, 6, GREEN), (176, 470, 5, BLUE), (626, 462, 6, PINK),
                        (400, 224, 4, VIOLET), (300, 212, 4, PINK), (510, 214, 4, BLUE)))
    doc.group("houseAdCard", shadow, card, head, tiles, confetti,
              sparkle(x + 60, y + 34, 10), sparkle(x + w - 70, y + 92, 8))


def close_button(doc):
    r = 36
    for gid, fill, dy, scale in (("adCloseUp", PINK, 0, 1.0), ("adCloseOver", lighter(PINK, 0.15), 0, 1.06),
                                 ("adCloseDown", darker(PINK, 0.2), 3, 0.94)):
        rr = r * scale
        base = circle(0, 5 - dy * 0.5, rr, darker(fill, 0.3), stroke="none")
        face = circle(0, dy, rr, doc.gradient([(0, lighter(fill, 0.35)), (1, fill)]), stroke="#FFFFFF", width=5)
        k = rr * 0.36
        cross = ('<path d="M%.1f %.1f L%.1f %.1f M%.1f %.1f L%.1f %.1f" stroke="#FFFFFF" stroke-width="%.1f" '
                 'stroke-linecap="round" fill="none"/>' % (-k, dy - k, k, dy + k, k, dy - k, -k, dy + k, rr * 0.22))
        doc.group(gid, base, face, cross)


def notices(doc):
    """The save notices: a pill for the word, a round badge a child reads without the word."""
    w, h, bx = 210, 56, -74
    for gid, colour, sign in (
            ("noticeSaved", GREEN,
             '<path d="M%d 1 L%d 9 L%d -8" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" '
             'stroke-linejoin="round" fill="none"/>' % (bx - 11, bx - 4, bx + 10)),
            ("noticeFailed", "#FF9F43",
             '<path d="M%d -11 L%d 3" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" fill="none"/>' % (bx, bx) +
             circle(bx, 11, 3.6, "#FFFFFF", stroke="none"))):
        shadow = rect(-w / 2 + 2, -h / 2 + 5, w, h, "#2A0F28", rx=h / 2, stroke="none", opacity=0.18)
        pill = rect(-w / 2, -h / 2, w, h, "#FFFFFF", rx=h / 2, stroke=darker(colour), width=3)
        badge = circle(bx, 0, 21, doc.shade(colour, 0.35), stroke=darker(colour), width=3)
        doc.group(gid, shadow, pill, badge, sign, sparkle(bx + 14, -16, 5))


def main():
    doc = Doc("finish", half=1000)
    promo_banner(doc)
    finish_ribbon(doc)
    house_ad(doc)
    close_button(doc)
    notices(doc)
    print(doc.write())


if __name__ == "__main__":
    main()
