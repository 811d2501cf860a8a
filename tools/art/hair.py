"""The client's hair as the cut-and-style and colour stations show it: assets/art/hair.svg.

Ten sections in the client model's units (origin at the neck base, face centre near 0,-187):
section 1 the top fringe, 2-5 the locks on the viewer's left from the crown down to the
shoulder, 6-9 their mirror images on the right, 10 the back hair behind the head. Every
picture is generated from a few numbers per section, so each style track reads the same way
on every section:

  track 0  straight and sleek (the starting look, the comb)
  track 1  round ringlets (the curling iron)
  track 3  sharp zig-zag crimps (the crimper)
  track 2  soft big waves (hair let down after a bun)

Each cut takes a clear piece off the hanging part; the part on the scalp never goes.
Ids: hair{s}_t{t}_k{k} (hair layer), putup{s}_t{t}_k{k} (put-up hair), bow{s}_t{t}_k{k}
(the release bow), fx_* (sparkles of the transition clips).

Run: python3 tools/art/hair.py [--preview DIR]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import HAIR, HAIR_LIGHT, HAIR_SHADOW, TOOLS, Doc, circle, darker, ellipse, lighter, shape  # noqa: E402

STEP = 4.0  # sample spacing along a lock, model units
LINE = HAIR_SHADOW
PINK, PINK_DARK = TOOLS[0], darker(TOOLS[0])

# Hanging part kept at each length step (fraction of the uncut hanging part).
HANG = {5: [1.0, 0.76, 0.55, 0.37, 0.22], 3: [1.0, 0.62, 0.3]}


def fmt(v):
    s = "%.1f" % v
    return "0" if s in ("-0.0", "0.0") else s


def poly(points, close=True):
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in points)
    return d + (" Z" if close else "")


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def tri(u):
    """Triangle wave, period 1, range -1..1, peaks at 0.25 and 0.75."""
    u = u % 1.0
    return 4 * u - 1 if u < 0.5 else 3 - 4 * u


def catmull(pts, per=16):
    out = []
    p = [pts[0]] + list(pts) + [pts[-1]]
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        for j in range(per):
            t = j / per
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[c]) + (-p0[c] + p2[c]) * t + (2 * p0[c] - 5 * p1[c] + 4 * p2[c] - p3[c]) * t2 +
                                    (-p0[c] + 3 * p1[c] - 3 * p2[c] + p3[c]) * t3) for c in (0, 1)))
    out.append(pts[-1])
    return out


def resample(dense, step):
    """Equally spaced samples (point, unit tangent, arc length) along a polyline."""
    seg = []
    total = 0.0
    for a, b in zip(dense, dense[1:]):
        l = math.hypot(b[0] - a[0], b[1] - a[1])
        seg.append((a, b, total, l))
        total += l
    out, s, i = [], 0.0, 0
    while s <= total + 1e-6:
        while i < len(seg) - 1 and seg[i][2] + seg[i][3] < s:
            i += 1
        a, b, s0, l = seg[i]
        t = 0 if l == 0 else (s - s0) / l
        p = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        tg = ((b[0] - a[0]) / l, (b[1] - a[1]) / l) if l else (0, 1)
        out.append((p, tg, s))
        s += step
    return out, total


# --- sections ----------------------------------------------------------------------------

class Lock:
    """A lock of hair swept along a centreline from its root on the scalp to its tip."""

    def __init__(self, index, pts, w_root, w_tip, scalp_pts, bun, bun_r):
        self.index = index
        self.samples, self.total = resample(catmull(pts), STEP)
        self.scalp = resample(catmull(pts[:scalp_pts + 1]), STEP)[1]  # arc length on the scalp
        self.w_root, self.w_tip = w_root, w_tip
        self.bun, self.bun_r = bun, bun_r
        self.side = -1 if pts[-1][0] < 0 else 1

    def length(self, step, n):
        return self.scalp + (self.total - self.scalp) * HANG[n][step - 1]

    def width(self, s):
        u = s / self.total
        return self.w_root + (self.w_tip - self.w_root) * u ** 0.8


def mirror(pts):
    return [(-x, y) for x, y in pts]


LEFT = {
    2: dict(pts=[(-6, -326), (-60, -322), (-102, -296), (-126, -248), (-136, -180), (-142, -110), (-148, -30), (-152, 48)],
            w_root=62, w_tip=28, scalp_pts=3, bun=(-104, -330), bun_r=27),
    3: dict(pts=[(-76, -292), (-104, -264), (-117, -214), (-120, -150), (-118, -80), (-114, -10), (-110, 58), (-106, 108)],
            w_root=50, w_tip=24, scalp_pts=2, bun=(-152, -272), bun_r=22),
    4: dict(pts=[(-54, -270), (-80, -242), (-90, -198), (-92, -142), (-88, -82), (-82, -22), (-76, 40), (-72, 96)],
            w_root=44, w_tip=20, scalp_pts=2, bun=(-174, -222), bun_r=19),
    5: dict(pts=[(-108, -240), (-138, -204), (-154, -144), (-163, -74), (-171, -4), (-181, 56), (-192, 112)],
            w_root=48, w_tip=22, scalp_pts=1, bun=(-186, -164), bun_r=20),
}

LOCKS = {}
for k, spec in LEFT.items():
    LOCKS[k] = Lock(k, **spec)
    right = dict(spec)
    right["pts"] = mirror(spec["pts"])
    right["bun"] = (-spec["bun"][0], spec["bun"][1])
    LOCKS[k + 4] = Lock(k + 4, **right)


class Curtain:
    """A wide section with a top arc and a patterned bottom edge: the fringe and the back hair."""

    def __init__(self, index, top_l, top_c1, top_c2, side_x, bottoms, bun, bun_r, slick_y):
        self.index = index
        self.top_l, self.top_c1, self.top_c2 = top_l, top_c1, top_c2
        self.side_x = side_x        # half width at the bottom edge
        self.bottoms = bottoms      # bottom edge y per length step
        self.bun, self.bun_r = bun, bun_r
        self.slick_y = slick_y      # bottom of the slicked-back band when put up

    def top_arc(self):
        """The arc over the head from right to left."""
        x0, y0 = -self.top_l[0], self.top_l[1]
        (c1x, c1y), (c2x, c2y) = (-self.top_c1[0], self.top_c1[1]), (-self.top_c2[0], self.top_c2[1])
        x3, y3 = self.top_l
        pts = []
        for i in range(41):
            t = i / 40
            mt = 1 - t
            pts.append((mt ** 3 * x0 + 3 * mt * mt * t * c1x + 3 * mt * t * t * c2x + t ** 3 * x3,
                        mt ** 3 * y0 + 3 * mt * mt * t * c1y + 3 * mt * t * t * c2y + t ** 3 * y3))
        return pts


FRINGE = Curtain(1, top_l=(-98, -282), top_c1=(-108, -352), top_c2=(108, -352), side_x=90,
                 bottoms=[-240, -257, -273], bun=(0, -344), bun_r=18, slick_y=-300)
BACK = Curtain(10, top_l=(-124, -226), top_c1=(-134, -372), top_c2=(134, -372), side_x=142,
               bottoms=[96, 44, -6, -54, -98], bun=(0, -366), bun_r=27, slick_y=-296)


# --- styles ------------------------------------------------------------------------------

class Style:
    """How a track shapes hair: edge offsets, centreline sway, width, length and tip."""

    def __init__(self, track):
        self.track = track

    # extra offsets of the two edges (positive = outward) at arc length h below the scalp
    def edges(self, h, w):
        if self.track == 1:
            p = 26.0
            a = min(9.0, w * 0.28)
            return a * abs(math.sin(math.pi * h / p)), a * abs(math.sin(math.pi * (h / p + 0.5)))
        if self.track == 3:
            z = 6.5 * tri(h / 16.0)
            return z, -z
        return 0.0, 0.0

    def sway(self, h):
        if self.track == 2:
            return 15.0 * math.sin(2 * math.pi * h / 118.0) * smooth(h / 50.0)
        return 0.0

    def width_factor(self):
        return {0: 1.0, 1: 1.28, 3: 1.12, 2: 1.15}[self.track]

    def length_factor(self):
        return {0: 1.0, 1: 0.86, 3: 0.96, 2: 0.93}[self.track]


def lock_paths(doc, lock, track, step, n, fill):
    """Outline, strand lines and tip decoration of one lock."""
    st = Style(track)
    hang_len = (lock.length(step, n) - lock.scalp) * st.length_factor()
    L = lock.scalp + hang_len
    cut = step > 1
    taper = 12.0 if cut else 30.0
    left, right, centre = [], [], []
    for p, tg, s in lock.samples:
        if s > L:
            break
        h = max(0.0, s - lock.scalp)
        ramp = smooth(h / 26.0)
        nx, ny = -tg[1], tg[0]
        w = lock.width(s) * (1 + (st.width_factor() - 1) * ramp)
        if s > L - taper:
            w *= 0.35 + 0.65 * ((L - s) / taper) ** 0.7
        d = st.sway(h)
        el, er = st.edges(h, w)
        cx, cy = p[0] + nx * d, p[1] + ny * d
        left.append((cx + nx * (w / 2 + el * ramp), cy + ny * (w / 2 + el * ramp)))
        right.append((cx - nx * (w / 2 + er * ramp), cy - ny * (w / 2 + er * ramp)))
        centre.append((cx, cy, nx, ny, w, s, h, el * ramp, er * ramp))
    # root cap: half circle behind the first sample
    p0, tg0, _ = lock.samples[0]
    r0 = lock.width(0) / 2
    base = math.atan2(tg0[1], tg0[0])
    cap = [(p0[0] + r0 * math.cos(base + math.pi / 2 + math.pi * i / 10),
            p0[1] + r0 * math.sin(base + math.pi / 2 + math.pi * i / 10)) for i in range(11)]
    tip = []
    cx, cy, nx, ny, w, s, h, el, er = centre[-1]
    tx, ty = -ny, nx  # tangent (normal rotated back)
    if track == 3:
        for f, reach in ((0.5, 9), (0.0, 14), (-0.5, 9)):  # three spikes
            tip.append((cx + nx * w * f + tx * reach, cy + ny * w * f + ty * reach))
    elif track in (0, 2) and not cut:
        tip.append((cx + tx * 6 + nx * (4 if track == 0 else -8) * lock.side, cy + ty * 6))
    else:
        tip.append((cx + tx * 5, cy + ty * 5))
    outline = left + tip + list(reversed(right)) + cap
    items = [shape(poly(outline), fill, LINE, 2.5)]
    # strand lines
    for f in (-0.22, 0.2):
        pts = []
        for cx, cy, nx, ny, w, s, h, el, er in centre[3:-3]:
            if track == 1 and h > 20:
                continue
            off = w * f + (el if track == 3 else 0) * (1 if f > 0 else -1) * 0.6
            if track == 3:
                off = w * f + el * 0.9
            pts.append((cx + nx * off, cy + ny * off))
        if len(pts) > 2:
            items.append('<path d="%s" fill="none" stroke="%s" stroke-width="1.6" stroke-opacity="0.55" '
                         'stroke-linecap="round" stroke-linejoin="round"/>' % (poly(pts, False), LINE))
    # highlight near the root, on the lit (upper left) side
    hl = []
    for cx, cy, nx, ny, w, s, h, el, er in centre:
        if lock.total * 0.05 < s < min(L - 10, lock.scalp + 70):
            off = w * 0.12 * (1 if nx < 0 else -1)
            hl.append((cx + nx * off, cy + ny * off))
    if len(hl) > 2:
        items.append('<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-opacity="0.75" '
                     'stroke-linecap="round"/>' % (poly(hl, False), HAIR_LIGHT))
    # curls: a C-mark in every ringlet and a round curl at the tip
    if track == 1:
        for i, (cx, cy, nx, ny, w, s, h, el, er) in enumerate(centre):
            if h > 20 and i % 6 == 0 and s < L - 12:
                items.append(curl_mark(cx, cy, w * 0.3, lock.side * (1 if (i // 6) % 2 else -1)))
        cx, cy, nx, ny, w, s, h, el, er = centre[-1]
        r = max(7.0, w * 0.55)
        items.append(circle(cx + tx * r * 0.4, cy + ty * r * 0.4, r, fill, LINE, 2.2))
        items.append(curl_mark(cx + tx * r * 0.4, cy + ty * r * 0.4, r * 0.55, lock.side))
    if track == 2:
        cx, cy, nx, ny, w, s, h, el, er = centre[-1]
        items.append('<path d="M%s %s q %s %s %s %s" fill="none" stroke="%s" stroke-width="1.8" stroke-opacity="0.6" '
                     'stroke-linecap="round"/>' % (fmt(cx - nx * w * 0.2), fmt(cy - ny * w * 0.2 - 14),
                                                    fmt(6 * lock.side), "8", fmt(-2 * lock.side), "14", LINE))
    return items


def curl_mark(x, y, r, turn):
    """A small spiral stroke: the inside of a ringlet."""
    r = max(3.0, r)
    pts = []
    for i in range(15):
        a = i / 14 * 1.6 * math.pi
        rr = r * (1 - i / 20)
        pts.append((x + turn * rr * math.cos(a), y - rr * math.sin(a)))
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="1.7" stroke-opacity="0.7" stroke-linecap="round"/>'
            % (poly(pts, False), LINE))


def edge_pattern(track, u, width_units):
    """Offset of a curtain's bottom edge (downward positive) at u in 0..1 across it."""
    if track == 0:
        return 9 * (1 - abs(math.sin(math.pi * (u * 6)))) + 5 * math.sin(math.pi * u)
    if track == 1:
        return 10 * abs(math.sin(math.pi * u * max(5, round(width_units / 26)))) - 6
    if track == 3:
        return 8 * tri(u * max(8, round(width_units / 15)))
    return 22 * (u - 0.5) + 7 * math.sin(2 * math.pi * u)


def curtain_paths(doc, cur, track, step, n, fill):
    st = Style(track)
    arc = cur.top_arc()                      # right → left over the top
    y_top_side = cur.top_l[1]
    yb = cur.bottoms[step - 1]
    if track == 1:
        yb -= 8
    hx = cur.side_x * (1 + (st.width_factor() - 1) * 0.5)
    width_units = 2 * hx
    # left side down from the arc's end, bottom edge left → right, right side up
    def side(sign):
        pts = []
        x0 = sign * abs(cur.top_l[0])
        steps = max(2, int((yb - y_top_side) / STEP))
        for i in range(steps + 1):
            t = i / steps
            y = y_top_side + (yb - y_top_side) * t
            x = x0 + (sign * hx - x0) * smooth(t)
            h = (y - y_top_side)
            el, _ = st.edges(h, 40)
            x += sign * (el * smooth(h / 20) + st.sway(h) * 0.8)
            pts.append((x, y))
        return pts
    left = side(-1)
    right = side(1)
    bottom = []
    m = max(12, int(width_units / 3))
    for i in range(m + 1):
        u = i / m
        x = -hx + 2 * hx * u
        y = yb + edge_pattern(track, u, width_units)
        bottom.append((x, y))
    outline = arc + left[1:] + bottom + list(reversed(right))[:-1]
    items = [shape(poly(outline), fill, LINE, 2.5)]
    # strand lines from the top towards the bottom edge
    for fx in (-0.6, -0.25, 0.15, 0.5):
        pts = []
        top = min(y for x, y in arc if abs(x - fx * hx) < 12) + 22 if cur.index == 10 else y_top_side - 40
        for i in range(13):
            t = i / 12
            y = top + (yb - 6 - top) * t
            x = fx * hx * (0.75 + 0.25 * t)
            if track == 3:
                x += 4 * tri((y - top) / 16)
            elif track == 2:
                x += st.sway(y - top) * 0.6
            pts.append((x, y))
        if track != 1 or cur.index == 10:
            items.append('<path d="%s" fill="none" stroke="%s" stroke-width="1.6" stroke-opacity="0.5" '
                         'stroke-linecap="round"/>' % (poly(pts, False), LINE))
    if track == 1:
        for i in range(7):
            u = (i + 0.5) / 7
            items.append(curl_mark(-hx + 2 * hx * u, yb - 6, 6, 1 if i % 2 else -1))
    # a soft shine across the top
    shine = [(x * 0.62, y + 12) for x, y in arc[8:33]]
    items.append('<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-opacity="0.7" stroke-linecap="round"/>'
                 % (poly(shine, False), HAIR_LIGHT))
    return items


# --- put-up hair -------------------------------------------------------------------------

def bun_items(track, x, y, r, fill):
    items = []
    if track == 0:  # a smooth round bun with a swirl
        items.append(circle(x, y, r, fill, LINE, 2.5))
        items.append('<path d="M%s %s a %s %s 0 1 1 %s %s" fill="none" stroke="%s" stroke-width="1.8" '
                     'stroke-opacity="0.6" stroke-linecap="round"/>' %
                     (fmt(x - r * 0.5), fmt(y), fmt(r * 0.5), fmt(r * 0.5), fmt(r * 0.8), fmt(r * 0.1), LINE))
        items.append('<path d="M%s %s a %s %s 0 0 1 %s %s" fill="none" stroke="%s" stroke-width="4" '
                     'stroke-opacity="0.8" stroke-linecap="round"/>' %
                     (fmt(x - r * 0.7), fmt(y - r * 0.2), fmt(r * 0.7), fmt(r * 0.7), fmt(r * 0.6), fmt(-r * 0.5), HAIR_LIGHT))
    elif track == 1:  # a puff of ringlets
        puffs = [(0, 0, 0.62), (-0.5, -0.25, 0.46), (0.5, -0.25, 0.46), (-0.42, 0.38, 0.46), (0.42, 0.38, 0.46),
                 (0, -0.52, 0.42), (0, 0.58, 0.42)]
        for dx, dy, rr in puffs[1:] + puffs[:1]:
            items.append(circle(x + dx * r * 1.1, y + dy * r * 1.1, rr * r, fill, LINE, 2.2))
        for dx, dy, rr in puffs:
            items.append(curl_mark(x + dx * r * 1.1, y + dy * r * 1.1, rr * r * 0.5, 1 if dx >= 0 else -1))
    else:  # a spiky crimped bun
        pts = []
        for i in range(24):
            a = i / 24 * 2 * math.pi
            rr = r * (1.22 if i % 2 == 0 else 0.86)
            pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
        items.append(shape(poly(pts), fill, LINE, 2.4))
        zz = [(x - r * 0.6 + i * r * 0.2, y + (3 if i % 2 else -3)) for i in range(7)]
        items.append('<path d="%s" fill="none" stroke="%s" stroke-width="1.8" stroke-opacity="0.6" '
                     'stroke-linecap="round" stroke-linejoin="round"/>' % (poly(zz, False), LINE))
    return items


def bun_scale(step, n):
    return 1.0 - 0.42 * (step - 1) / (n - 1)


def putup_lock(doc, lock, track, step, n, fill):
    """The lock pulled tight on the scalp, gathered into a bun at its gather point."""
    pts_l, pts_r = [], []
    for p, tg, s in lock.samples:
        if s > lock.scalp + 6:
            break
        nx, ny = -tg[1], tg[0]
        w = lock.width(s) * 0.92
        pts_l.append((p[0] + nx * w / 2, p[1] + ny * w / 2))
        pts_r.append((p[0] - nx * w / 2, p[1] - ny * w / 2))
    bx, by = lock.bun
    r = lock.bun_r * bun_scale(step, n)
    # the pulled part ends in a rounded cap under the bun
    end = lock.samples[min(len(pts_l), len(lock.samples)) - 1]
    ex, ey = end[0]
    w_end = lock.width(end[2]) * 0.46
    a0 = math.atan2(end[1][1], end[1][0])
    cap = [(ex + w_end * math.cos(a0 + math.pi / 2 - math.pi * i / 8), ey + w_end * math.sin(a0 + math.pi / 2 - math.pi * i / 8))
           for i in range(9)]
    outline = pts_l + cap + list(reversed(pts_r))
    items = [shape(poly(outline), fill, LINE, 2.5)]
    for f in (0.25, 0.5, 0.75):
        a = pts_l[0][0] + (pts_r[0][0] - pts_l[0][0]) * f, pts_l[0][1] + (pts_r[0][1] - pts_l[0][1]) * f
        items.append('<path d="M%s %s Q %s %s %s %s" fill="none" stroke="%s" stroke-width="1.5" stroke-opacity="0.5" '
                     'stroke-linecap="round"/>' % (fmt(a[0]), fmt(a[1]), fmt((a[0] + bx) / 2 + 4),
                                                    fmt((a[1] + by) / 2 - 4), fmt(bx), fmt(by), LINE))
    items += bun_items(track, bx, by, r, fill)
    return items


def putup_curtain(doc, cur, track, step, n, fill):
    arc = cur.top_arc()
    band = arc + [(x * 0.9, cur.slick_y + (abs(x) / abs(cur.top_l[0])) ** 2 * 14) for x in
                  [cur.top_l[0] + (2 * abs(cur.top_l[0])) * i / 16 for i in range(17)]]
    items = [shape(poly(band), fill, LINE, 2.5)]
    bx, by = cur.bun
    for fx in (-0.5, 0.0, 0.5):
        items.append('<path d="M%s %s Q %s %s %s %s" fill="none" stroke="%s" stroke-width="1.5" stroke-opacity="0.5" '
                     'stroke-linecap="round"/>' % (fmt(fx * abs(cur.top_l[0])), fmt(cur.slick_y + 4),
                                                    fmt(fx * 30), fmt(by + 20), fmt(bx), fmt(by), LINE))
    items += bun_items(track, bx, by, cur.bun_r * bun_scale(step, n), fill)
    return items


def bow_at(section, track, step, n):
    """Where the release bow sits: on the outer side of a side bun, clear of the loose hair
    of the sections above it; under the fringe's top knot; on the middle of the back bun."""
    if section == 1:
        return FRINGE.bun[0], FRINGE.bun[1] + FRINGE.bun_r * bun_scale(step, n) * 0.8
    if section == 10:
        return BACK.bun
    lock = LOCKS[section]
    bx, by = lock.bun
    r = lock.bun_r * bun_scale(step, n)
    dx, dy = bx - 0, by + 200
    if section in (2, 6):
        dx, dy = bx * 0.5, -abs(bx)
    d = math.hypot(dx, dy)
    return bx + dx / d * r * 0.8, by + dy / d * r * 0.8


def bow_items(x, y):
    """A pink bow: the hot spot a child taps to let the hair down."""
    loop = 'M%s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z'

    def l(sign):
        return loop % (fmt(x), fmt(y), fmt(x + sign * 8), fmt(y - 16), fmt(x + sign * 22), fmt(y - 16),
                       fmt(x + sign * 21), fmt(y), fmt(x + sign * 22), fmt(y + 16), fmt(x + sign * 8), fmt(y + 16),
                       fmt(x), fmt(y))
    items = [shape(l(-1), PINK, PINK_DARK, 2.2), shape(l(1), PINK, PINK_DARK, 2.2)]
    items.append(shape('M%s %s l -5 14 l 6 -3 Z M%s %s l 5 14 l -6 -3 Z' % (fmt(x - 2), fmt(y + 3), fmt(x + 2), fmt(y + 3)),
                       PINK, PINK_DARK, 1.8))
    items.append(circle(x, y, 6, lighter(PINK, 0.25), PINK_DARK, 2))
    items.append(ellipse(x - 12, y - 5, 4, 2.5, "#FFFFFF", "none", 0, 0.7))
    items.append(ellipse(x + 12, y - 5, 4, 2.5, "#FFFFFF", "none", 0, 0.7))
    return items


# --- transition sparkles -----------------------------------------------------------------

def fx_items(doc):
    star = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = 12 if i % 2 == 0 else 5
        star.append((rr * math.cos(a), rr * math.sin(a)))
    doc.group("fx_star", shape(poly(star), "#FFE680", "#E0A800", 1.8), circle(-2, -3, 2.2, "#FFFFFF", "none", 0))
    spiral = []
    for i in range(30):
        a = i / 29 * 3.2 * math.pi
        rr = 2 + i * 0.38
        spiral.append((rr * math.cos(a), rr * math.sin(a)))
    doc.group("fx_spiral", '<path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
              % (poly(spiral, False), PINK), circle(0, 0, 2.5, "#FFFFFF", "none", 0))
    zz = [(-12 + i * 4, -6 if i % 2 else 6) for i in range(7)]
    doc.group("fx_zig", '<path d="%s" fill="none" stroke="%s" stroke-width="4.5" stroke-linecap="round" '
              'stroke-linejoin="round"/>' % (poly(zz, False), TOOLS[1]),
              '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/>'
              % poly(zz, False))
    heart = "M0 10 C -16 -2 -10 -14 0 -6 C 10 -14 16 -2 0 10 Z"
    doc.group("fx_heart", shape(heart, PINK, PINK_DARK, 1.8), ellipse(-5, -5, 2.5, 1.6, "#FFFFFF", "none", 0, 0.8))
    doc.group("fx_puff", circle(0, 0, 11, "#FFFFFF", "#B8D8F0", 1.5, 0.85), circle(-8, 4, 7, "#FFFFFF", "#B8D8F0", 1.5, 0.85),
              circle(8, 4, 7, "#FFFFFF", "#B8D8F0", 1.5, 0.85))
    doc.group("fx_tie", circle(0, 0, 10, "none", PINK, 5), circle(0, 0, 10, "none", "#FFFFFF", 1.2))


def hair_fill(doc):
    return doc.gradient([(0, lighter(HAIR, 0.16)), (0.55, HAIR), (1, darker(HAIR, 0.08))])


def build():
    doc = Doc("hair")
    fill = hair_fill(doc)
    for s in range(1, 11):
        n = 3 if s == 1 else 5
        for t in (0, 1, 3, 2):
            for k in range(1, n + 1):
                if s in (1, 10):
                    items = curtain_paths(doc, FRINGE if s == 1 else BACK, t, k, n, fill)
                else:
                    items = lock_paths(doc, LOCKS[s], t, k, n, fill)
                doc.group("hair%d_t%d_k%d" % (s, t, k), *items)
        for t in (0, 1, 3):
            for k in range(1, n + 1):
                if s in (1, 10):
                    items = putup_curtain(doc, FRINGE if s == 1 else BACK, t, k, n, fill)
                else:
                    items = putup_lock(doc, LOCKS[s], t, k, n, fill)
                doc.group("putup%d_t%d_k%d" % (s, t, k), *items)
                doc.group("bow%d_t%d_k%d" % (s, t, k), *bow_items(*bow_at(s, t, k, n)))
    fx_items(doc)
    return doc


def preview(doc, out_dir):
    """A contact sheet (SVG) of the whole head per track and step and the put-up looks, to look at."""
    groups = {g.split('"')[1]: g for g in doc.groups}
    face = ('<ellipse cx="0" cy="-187" rx="82" ry="92" fill="#FFD7BA" stroke="#E89A7B" stroke-width="3"/>'
            '<rect x="-40" y="-110" width="80" height="120" fill="#FFD7BA"/>'
            '<path d="M-200 0 Q 0 -40 200 0 L 200 160 L -200 160 Z" fill="#7BC8F6"/>')
    cells = []
    order = [10, 5, 9, 4, 8, 3, 7, 2, 6, 1]
    for row, t in enumerate((0, 1, 3, 2, "up")):
        for col, k in enumerate(range(1, 6)):
            parts = []
            for s in order:
                n = 3 if s == 1 else 5
                kk = min(k, n)
                if t == "up":
                    tt = (0, 1, 3)[col % 3]
                    parts.append(groups["putup%d_t%d_k%d" % (s, tt, kk)].replace(' id="', ' data-id="'))
                    parts.append(groups["bow%d_t%d_k%d" % (s, tt, kk)].replace(' id="', ' data-id="'))
                else:
                    parts.append(groups["hair%d_t%d_k%d" % (s, t, kk)].replace(' id="', ' data-id="'))
                if s == 10:
                    parts.append(face)
            cells.append('<g transform="translate(%d %d) scale(0.6)">%s</g>' % (130 + col * 260, 260 + row * 300, "".join(parts)))
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="1300" height="1560" viewBox="0 0 1300 1560">'
           '<rect width="1300" height="1560" fill="#FBE3EC"/><defs>%s</defs>%s</svg>') % ("".join(doc.defs), "".join(cells))
    os.makedirs(out_dir, exist_ok=True)
    path = os.path.join(out_dir, "hair_sheet.svg")
    with open(path, "w") as f:
        f.write(svg)
    return path


if __name__ == "__main__":
    d = build()
    print(d.write())
    if "--preview" in sys.argv:
        preview(d, sys.argv[sys.argv.index("--preview") + 1])
