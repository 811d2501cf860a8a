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
