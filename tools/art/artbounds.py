"""The box that a piece of generated SVG markup covers, so pictures can be drawn centred.

Only what the art scripts write is understood: g, path (absolute commands), circle, ellipse and
rect, with translate/rotate/scale transforms. Curves count by their control points, so the box
is a little generous, which is what centring a picture needs.
"""
import math
import re
import xml.etree.ElementTree as ET


def _matrix(transform):
    m = (1, 0, 0, 1, 0, 0)
    for name, args in re.findall(r"(\w+)\(([^)]*)\)", transform or ""):
        v = [float(x) for x in args.replace(",", " ").split()]
        if name == "translate":
            t = (1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0)
        elif name == "scale":
            t = (v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0)
        elif name == "rotate":
            r = math.radians(v[0])
            c, sn = math.cos(r), math.sin(r)
            t = (c, sn, -sn, c, 0, 0)
            if len(v) == 3:
                cx, cy = v[1], v[2]
                t = (c, sn, -sn, c, cx - c * cx + sn * cy, cy - sn * cx - c * cy)
        else:
            continue
        a0, b0, c0, d0, e0, f0 = m
        a1, b1, c1, d1, e1, f1 = t
        m = (a0 * a1 + c0 * b1, b0 * a1 + d0 * b1, a0 * c1 + c0 * d1, b0 * c1 + d0 * d1,
             a0 * e1 + c0 * f1 + e0, b0 * e1 + d0 * f1 + f0)
    return m


def _points(el):
    tag = el.tag
    if tag == "path":
        nums = [float(x) for x in re.findall(r"-?\d+(?:\.\d+)?(?:e-?\d+)?", el.get("d"))]
        return list(zip(nums[0::2], nums[1::2]))
    if tag in ("circle", "ellipse"):
        cx, cy = float(el.get("cx")), float(el.get("cy"))
        rx = float(el.get("r") or el.get("rx"))
        ry = float(el.get("r") or el.get("ry"))
        return [(cx - rx, cy - ry), (cx + rx, cy + ry), (cx - rx, cy + ry), (cx + rx, cy - ry)]
    if tag == "rect":
        x, y, w, h = (float(el.get(k)) for k in ("x", "y", "width", "height"))
        return [(x, y), (x + w, y + h), (x, y + h), (x + w, y)]
    return []


def bounds(markup, strokes=False):
    """The box of every shape's points and control points (a little generous for curves);
    with `strokes`, each shape's points widened by half its stroke (for thick strokes)."""
    root = ET.fromstring('<g xmlns="">%s</g>' % markup)
    xs, ys = [], []

    def walk(el, m):
        m2 = m
        if el.get("transform"):
            a0, b0, c0, d0, e0, f0 = m
            a1, b1, c1, d1, e1, f1 = _matrix(el.get("transform"))
            m2 = (a0 * a1 + c0 * b1, b0 * a1 + d0 * b1, a0 * c1 + c0 * d1, b0 * c1 + d0 * d1,
                  a0 * e1 + c0 * f1 + e0, b0 * e1 + d0 * f1 + f0)
        if el.get("opacity") == "0.0":
            return
        pad = 0.0
        if strokes and el.get("stroke", "none") != "none":
            pad = float(el.get("stroke-width", "1")) / 2
        for x, y in _points(el):
            for dx, dy in ((-pad, -pad), (pad, pad)) if pad else ((0, 0),):
                xs.append(m2[0] * (x + dx) + m2[2] * (y + dy) + m2[4])
                ys.append(m2[1] * (x + dx) + m2[3] * (y + dy) + m2[5])
        for child in el:
            walk(child, m2)

    walk(root, (1, 0, 0, 1, 0, 0))
    return min(xs), min(ys), max(xs), max(ys)
