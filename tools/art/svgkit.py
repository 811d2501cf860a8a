"""Small helpers for writing the game's SVG art files.

Every generator script in this folder builds one file under assets/art/ with `Doc`; each
frame picture is a <g id="..."> drawn in the clip's own coordinates (origin = the clip's
registration point). The document's viewBox is large and centred on 0,0 so that every element
keeps its place when the engine renders it by id.
"""
import colorsys
import math
import os

ART_DIR = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")

# The house palette (see the art direction notes).
WALL = ["#FBE3EC", "#F6C9D9", "#CDEFF2", "#9ADBE3"]
TOOLS = ["#FF7AA8", "#7BC8F6", "#FFD166", "#8BD17C", "#B69CFF"]
SKIN, SKIN_SHADE, SKIN_LINE = "#FFD7BA", "#F2B795", "#E89A7B"
HAIR, HAIR_SHADOW, HAIR_LIGHT = "#A0522D", "#6B3118", "#D2804E"
TEXT = "#5B2A4E"


def darker(hex_colour, amount=0.35):
    """The outline colour of a fill: the same hue, darker and a little more saturated."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))
    hh, ll, ss = colorsys.rgb_to_hls(r, g, b)
    ll = max(0.0, ll * (1 - amount))
    ss = min(1.0, ss * 1.1 + 0.05)
    r, g, b = colorsys.hls_to_rgb(hh, ll, ss)
    return "#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))


def lighter(hex_colour, amount=0.3):
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))
    r, g, b = (c + (1 - c) * amount for c in (r, g, b))
    return "#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))


class Doc:
    def __init__(self, name, half=2000):
        self.name = name
        self.half = half
        self.defs = []
        self.groups = []
        self._ids = set()
        self._grad = 0

    def gradient(self, stops, x1=0, y1=0, x2=0, y2=1, radial=False):
        """A gradient in objectBoundingBox units; returns 'url(#id)'. stops: [(offset, colour[, opacity])]."""
        self._grad += 1
        gid = "%s_g%d" % (self.name, self._grad)
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' %
                     (s[0], s[1], s[2] if len(s) > 2 else 1) for s in stops)
        if radial:
            self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>' %
                             (gid, x1, y1, x2, st))
        else:
            self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' %
                             (gid, x1, y1, x2, y2, st))
        return "url(#%s)" % gid

    def shade(self, colour, top_light=0.25, bottom_dark=0.12):
        """The soft top-to-bottom gradient of a flat cartoon fill."""
        return self.gradient([(0, lighter(colour, top_light)), (1, darker(colour, bottom_dark))])

    def group(self, gid, *items, transform=None):
        if gid in self._ids:
            raise ValueError("duplicate id " + gid)
        self._ids.add(gid)
        t = ' transform="%s"' % transform if transform else ""
        self.groups.append('<g id="%s"%s>%s</g>' % (gid, t, "".join(items)))
        return gid

    def write(self):
        h = self.half
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%d %d %d %d">' %
               (2 * h, 2 * h, -h, -h, 2 * h, 2 * h),
               "<defs>" + "".join(self.defs) + "</defs>"]
        out += self.groups
        out.append("</svg>")
        os.makedirs(ART_DIR, exist_ok=True)
        path = os.path.join(ART_DIR, self.name + ".svg")
        with open(path, "w") as f:
            f.write("\n".join(out) + "\n")
        return path


def shape(d, fill, stroke=None, width=2.5, opacity=1, extra=""):
    """A path with the house outline: a darker line of the fill's own hue, round joins."""
    if stroke is None and fill.startswith("#"):
        stroke = darker(fill)
    s = ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, width) if stroke else ""
    o = ' opacity="%s"' % opacity if opacity != 1 else ""
    return '<path d="%s" fill="%s"%s%s %s/>' % (d, fill, s, o, extra)


def circle(cx, cy, r, fill, stroke=None, width=2.5, opacity=1):
    if stroke is None and fill.startswith("#"):
        stroke = darker(fill)
    s = ' stroke="%s" stroke-width="%s"' % (stroke, width) if stroke else ""
    o = ' opacity="%s"' % opacity if opacity != 1 else ""
    return '<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s"%s%s/>' % (cx, cy, r, fill, s, o)


def ellipse(cx, cy, rx, ry, fill, stroke=None, width=2.5, opacity=1):
    if stroke is None and fill.startswith("#"):
        stroke = darker(fill)
    s = ' stroke="%s" stroke-width="%s"' % (stroke, width) if stroke else ""
    o = ' opacity="%s"' % opacity if opacity != 1 else ""
    return '<ellipse cx="%.2f" cy="%.2f" rx="%.2f" ry="%.2f" fill="%s"%s%s/>' % (cx, cy, rx, ry, fill, s, o)


def rect(x, y, w, h, fill, rx=0, stroke=None, width=2.5, opacity=1):
    if stroke is None and fill.startswith("#"):
        stroke = darker(fill)
    s = ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, width) if stroke else ""
    o = ' opacity="%s"' % opacity if opacity != 1 else ""
    return '<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" fill="%s"%s%s/>' % (x, y, w, h, rx, fill, s, o)


def panel_card(doc, box, fill, line, band, shadow, rx, shadow_opacity, band_inset, band_height):
    """A station's panel card: a soft drop shadow, the card, and a title band of `band` across
    its top. `box` is (left, top, right, bottom)."""
    left, top, right, bottom = box
    shade = doc.gradient([(0, lighter(band, 0.35)), (1, band)])
    return "".join((
        rect(left + 4, top + 7, right - left, bottom - top, shadow, rx=rx, stroke="none", opacity=shadow_opacity),
        rect(left, top, right - left, bottom - top, fill, rx=rx, stroke=line, width=3),
        rect(left + band_inset, top + band_inset, right - left - 2 * band_inset, band_height, shade,
             rx=rx - 6, stroke=darker(band), width=2.5)))


def g(*items, transform=None, opacity=None):
    """A plain <g> around items, optionally moved and faded."""
    t = ' transform="%s"' % transform if transform else ""
    o = ' opacity="%s"' % opacity if opacity is not None else ""
    return "<g%s%s>%s</g>" % (t, o, "".join(items))


def stroke_path(d, colour, width, opacity=1, cap="round"):
    """An unfilled path: just its line, with round joins."""
    o = ' opacity="%s"' % opacity if opacity != 1 else ""
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" '
            'stroke-linejoin="round"%s/>' % (d, colour, width, cap, o))


def star_path(cx, cy, r_out, r_in, points=5, rot=-90):
    """A star outline; rot is the direction of the first tip in degrees (-90 = straight up)."""
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append("%.2f %.2f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M " + " L ".join(pts) + " Z"


def sparkle_path(cx, cy, r, thin=0.28):
    """A four-pointed twinkle."""
    t = r * thin
    return ("M %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Z" %
            (cx, cy - r, cx + t, cy - t, cx + r, cy, cx + t, cy + t, cx, cy + r,
             cx - t, cy + t, cx - r, cy, cx - t, cy - t, cx, cy - r))


def heart_path(cx, cy, s):
    """A plump heart about 2.6 s wide and 1.8 s tall, centred on cx, cy."""
    return ("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" %
            (cx, cy + 0.9 * s,
             cx - 1.3 * s, cy + 0.1 * s, cx - 0.9 * s, cy - 0.9 * s, cx, cy - 0.35 * s,
             cx + 0.9 * s, cy - 0.9 * s, cx + 1.3 * s, cy + 0.1 * s, cx, cy + 0.9 * s))


def flower(cx, cy, r, petal, centre="#FFD166", petals=5, rot=0):
    """Round petals about a yellow heart."""
    items = []
    for i in range(petals):
        a = math.radians(rot + i * 360 / petals)
        items.append(ellipse(cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a), r * 0.5, r * 0.5,
                             petal, width=1.2))
    items.append(circle(cx, cy, r * 0.36, centre, width=1.2))
    return "".join(items)


def tool_home(doc, w, h, cup, liquid=None, inset=3):
    """Where a held tool goes back, drawn to fill a w x h box (origin at its top left): a mat
    with a solid rim, and on it a cup or jar when the box stands tall, a tray when it lies flat.
    cup is the colour of the cup or tray; liquid, if given, fills it (a painter's water).
    Everything stays inside the box, so the box alone is what the overlap tests see."""
    m = inset + 2
    items = [rect(inset, inset, w - 2 * inset, h - 2 * inset, lighter(WALL[2], 0.35), rx=min(18, h / 3, w / 3),
                  stroke=WALL[3], width=3)]
    if h >= w:  # a cup or jar, standing in the middle of the mat, as large as the mat allows
        cw = min(w - 2 * m - 4, 96)
        ch = min(h - 2 * m - 4, cw * 1.25)
        x0, y0 = (w - cw) / 2, (h - ch) / 2 + ch * 0.04
        lip = cw * 0.08
        yb, r = y0 + ch, ch * 0.12
        body = "M%.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Z" % (
            x0, y0, x0 + lip, yb - r, x0 + lip * 1.4, yb, x0 + cw * 0.3, yb,
            x0 + cw * 0.7, yb, x0 + cw - lip * 1.4, yb, x0 + cw - lip, yb - r, x0 + cw, y0)
        items.append(ellipse(w / 2, y0 + ch - 1, cw * 0.46, ch * 0.05, darker(WALL[3], 0.1), "none", 0, 0.35))
        items.append(shape(body, doc.gradient([(0, lighter(cup, 0.55)), (1, lighter(cup, 0.15))], 0, 0, 1, 0),
                           darker(cup), 3))
        if liquid:
            top = y0 + ch * 0.34
            water = "M%.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f Z" % (
                x0 + lip * 0.45 + 3, top, x0 + cw * 0.3, top - 5, w / 2, top, x0 + cw * 0.7, top + 5,
                x0 + cw - lip * 0.45 - 3, top, x0 + cw - lip - 2, y0 + ch - ch * 0.14, w / 2, y0 + ch - 3,
                x0 + lip + 2, y0 + ch - ch * 0.14)
            items.append(shape(water, doc.gradient([(0, lighter(liquid, 0.3)), (1, liquid)]), "none", 0, 0.9))
            for bx, by, br in ((0.35, 0.62, 0.05), (0.6, 0.75, 0.035), (0.5, 0.5, 0.03)):
                items.append(circle(x0 + cw * bx, y0 + ch * by, cw * br, "#FFFFFF", "none", 0, 0.8))
        items.append(ellipse(w / 2, y0, cw / 2, max(4, ch * 0.07), lighter(cup, 0.7), darker(cup), 3))
        items.append(stroke_path("M%.1f %.1f L %.1f %.1f" % (x0 + cw * 0.2, y0 + ch * 0.2, x0 + cw * 0.24, y0 + ch * 0.8),
                                 "#FFFFFF", max(3, cw * 0.06), 0.75))
    else:  # a tray lying on the mat: a dish with a rim and dividers, or with water in it
        tw, th = w - 2 * m - 4, h - 2 * m - 4
        x0, y0 = (w - tw) / 2, (h - th) / 2
        r = min(14, th / 2.2)
        items.append(rect(x0, y0 + 3, tw, th, darker(WALL[3], 0.1), rx=r, stroke="none", opacity=0.35))
        items.append(rect(x0, y0, tw, th, doc.shade(cup), rx=r, stroke=darker(cup), width=3))
        ix, iy, iw, ih = x0 + 6, y0 + 6, tw - 12, th - 12
        inner = liquid and doc.gradient([(0, lighter(liquid, 0.3)), (1, liquid)]) or lighter(cup, 0.55)
        items.append(rect(ix, iy, iw, ih, inner, rx=max(2, r - 5), stroke=darker(cup, 0.15), width=2))
        if liquid:
            for k in range(3):
                cx = ix + iw * (0.25 + 0.25 * k)
                items.append(stroke_path("M%.1f %.1f q 5 -4 10 0 t 10 0" % (cx - 10, iy + ih / 2),
                                         "#FFFFFF", 2.5, 0.8))
        else:
            slots = max(2, int(iw // 34))
            for k in range(1, slots):
                sx = ix + iw * k / slots
                items.append(stroke_path("M%.1f %.1f L %.1f %.1f" % (sx, iy + 2, sx, iy + ih - 2), darker(cup, 0.15), 2.5))
    return items
