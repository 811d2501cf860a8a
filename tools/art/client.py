"""The client model's art: body, head, face, make-up, clothes and the salon cape.

Writes assets/art/client.svg. Model units: the origin is the base of the neck, the face centre
is near (0, -187), the head spans about y -330..-90 and x -110..110 with hair, the feet reach
y +300.

Every wardrobe and make-up choice is drawn around its own anchor, so that its group is roughly
centred on (0, 0): the dress-up and make-up panels show the same ids as button pictures and
proxies. The library places each layer at the anchor below (src/model/client_layout.h keeps the
same numbers in kChoiceLayers, and the eyes in kLeftEye / kRightEye).
"""
import math

from svgkit import (Doc, SKIN, SKIN_LINE, SKIN_SHADE, TEXT, circle, darker, ellipse, lighter,
                    rect, shape)

# Layer anchors in model units (keep in step with src/model/client.cpp).
ANCHOR = {
    "dress": (0, 55),
    "cap": (0, -330),
    "shoe": (0, 290),
    "gloves": (0, 105),
    "eyebrow": (0, -222),
    "eyeshadow": (0, -192),
    "blush": (0, -140),
    "lips": (0, -128),
}
EYE_L, EYE_R = (-40, -182), (40, -182)
EYE_RX, EYE_RY = 21, 24
# The upper body (shoulders, arms, hands, dresses, cape, gloves) is drawn 40 units lower than it
# stands and lifted by UPPER, so that the neck stays short under a chin at y -88.
UPPER = 40
HAND_L, HAND_R = (-100, 150), (100, 150)   # drawn; they stand at y 110
LINE_DARK = "#5B2A4E"   # lids and lashes: the text plum, never black
MOUTH = "#B8455A"

doc = Doc("client")


def g(*items, transform=None, opacity=None):
    t = ' transform="%s"' % transform if transform else ""
    o = ' opacity="%s"' % opacity if opacity is not None else ""
    return "<g%s%s>%s</g>" % (t, o, "".join(items))


def anchored(kind, *items, lift=0):
    """Items drawn in model units (`lift` units too low), moved so the layer's anchor is the origin."""
    ax, ay = ANCHOR[kind]
    return g(*items, transform="translate(%g %g)" % (-ax, -ay - lift))


def lifted(*items):
    return g(*items, transform="translate(0 %g)" % -UPPER)


def stroke_path(d, colour, width, opacity=1, cap="round"):
    o = ' opacity="%s"' % opacity if opacity != 1 else ""
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" '
            'stroke-linejoin="round"%s/>' % (d, colour, width, cap, o))


def limb(d, fill, width, line=SKIN_LINE, outline=3):
    """A rounded limb: the outline stroke under a narrower fill stroke."""
    return stroke_path(d, line, width + 2 * outline) + stroke_path(d, fill, width)


def mirror_x(d):
    """Mirrors a path made only of absolute M/L/C/Q/Z commands with numbers."""
    out, tokens = [], d.replace(",", " ").split()
    expect_x = True
    for t in tokens:
        if t.isalpha():
            out.append(t)
            expect_x = True
            continue
        v = float(t)
        if expect_x:
            out.append("%g" % -v)
        else:
            out.append("%g" % v)
        expect_x = not expect_x
    return " ".join(out)


def star_path(cx, cy, r_out, r_in, points=5, rot=-90):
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
    return ("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" %
            (cx, cy + 0.9 * s,
             cx - 1.3 * s, cy + 0.1 * s, cx - 0.9 * s, cy - 0.9 * s, cx, cy - 0.35 * s,
             cx + 0.9 * s, cy - 0.9 * s, cx + 1.3 * s, cy + 0.1 * s, cx, cy + 0.9 * s))


def flower(cx, cy, r, petal, centre="#FFD166", petals=5, rot=0):
    items = []
    for i in range(petals):
        a = math.radians(rot + i * 360 / petals)
        items.append(ellipse(cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a), r * 0.5, r * 0.5,
                             petal, width=1.2))
    items.append(circle(cx, cy, r * 0.36, centre, width=1.2))
    return "".join(items)


# ---------------------------------------------------------------------------------------------
# Body: neck, arms, legs, socks and a plain tee with shorts (what shows when no dress is on).
# ---------------------------------------------------------------------------------------------
skin = doc.gradient([(0, SKIN), (1, "#FCCBA8")])
TEE = "#FFF1F6"
SHORTS = "#9ADBE3"


def body():
    items = []
    # legs behind everything else
    for sx in (-1, 1):
        items.append(limb("M %g 122 L %g 282" % (sx * 25, sx * 26), skin, 27))
        items.append(ellipse(sx * 25, 205, 8, 4, SKIN_SHADE, stroke="none", opacity=0.6))  # knee
        # socks
        items.append(limb("M %g 268 L %g 284" % (sx * 26, sx * 26), "#FFFFFF", 27, line="#D9B8C8"))
        items.append(stroke_path("M %g 266 L %g 266" % (sx * 26 - 13, sx * 26 + 13), "#FF9EC2", 4))
        items.append(ellipse(sx * 30, 292, 18, 10, "#FFFFFF", stroke="#D9B8C8", width=3))
    upper = []
    upper.append(shape("M -55 118 L 55 118 L 60 170 Q 32 176 6 170 L 0 150 L -6 170 Q -32 176 -60 170 Z",
                       doc.shade(SHORTS)))
    # arms, hanging a little away from the body
    for sx in (-1, 1):
        upper.append(limb("M %g 14 L %g 72 L %g 134" % (sx * 58, sx * 76, sx * 94), skin, 21))
        upper.append(ellipse(sx * 77, 74, 6, 4, SKIN_SHADE, stroke="none", opacity=0.5))
    items.append(lifted(*upper))
    # neck with the shadow under the chin (in place: it joins the head)
    items.append(shape("M -20 -104 L -21 -34 Q 0 -28 21 -34 L 20 -104 Z", skin, stroke=SKIN_LINE, width=3))
    items.append(shape("M -20 -100 Q 0 -74 20 -100 L 20 -84 Q 0 -64 -20 -84 Z", SKIN_SHADE, stroke="none",
                       opacity=0.8))
    # tee: shoulders, short sleeves, a round neckline
    tee = ("M -22 -8 Q -50 -8 -64 6 Q -76 18 -80 40 L -60 48 L -56 98 Q -56 116 -56 124 "
           "L 56 124 Q 56 116 56 98 L 60 48 L 80 40 Q 76 18 64 6 Q 50 -8 22 -8 Q 0 14 -22 -8 Z")
    items.append(lifted(shape(tee, doc.shade(TEE, 0.1, 0.06), stroke="#E7B3C9", width=3),
                        stroke_path("M -22 -8 Q 0 14 22 -8", "#FF9EC2", 4),
                        circle(0, 60, 9, "#FFB3CF", stroke="#E98AAE", width=2)))
    return "".join(items)


doc.group("body", body())


def hands():
    items = []
    for sx, (hx, hy) in ((-1, HAND_L), (1, HAND_R)):
        palm = ("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" %
                (hx - sx * 12, hy - 12,
                 hx + sx * 2, hy - 18, hx + sx * 16, hy - 10, hx + sx * 15, hy + 4,
                 hx + sx * 14, hy + 18, hx - sx * 4, hy + 20, hx - sx * 12, hy + 10,
                 hx - sx * 17, hy + 4, hx - sx * 16, hy - 8, hx - sx * 12, hy - 12))
        items.append(shape(palm, skin, stroke=SKIN_LINE, width=3))
        # thumb towards the body
        items.append(shape("M %g %g Q %g %g %g %g Q %g %g %g %g" %
                           (hx - sx * 13, hy - 4, hx - sx * 22, hy + 2, hx - sx * 17, hy + 9,
                            hx - sx * 12, hy + 12, hx - sx * 9, hy + 6), skin, stroke=SKIN_LINE, width=2.5))
        for k in (-1, 1):
            items.append(stroke_path("M %g %g L %g %g" % (hx + sx * 3 + k * 4, hy + 8, hx + sx * 4 + k * 4, hy + 15),
                                     SKIN_LINE, 1.8))
    return "".join(items)


doc.group("hands", lifted(hands()))


# ---------------------------------------------------------------------------------------------
# Head: ears and face skin with rosy cheeks (the face features are faceMc's).
# ---------------------------------------------------------------------------------------------
FACE = ("M 0 -295 C 58 -295 100 -255 100 -200 C 100 -160 96 -130 80 -112 "
        "C 62 -94 34 -88 0 -88 C -34 -88 -62 -94 -80 -112 C -96 -130 -100 -160 -100 -200 "
        "C -100 -255 -58 -295 0 -295 Z")
# The face's shading in model units, so that the closed-eye cover of a reaction matches it exactly.
doc.defs.append('<radialGradient id="client_face" gradientUnits="userSpaceOnUse" cx="0" cy="-202" r="122">'
                '<stop offset="0" stop-color="#FFE2CC"/><stop offset="0.7" stop-color="%s"/>'
                '<stop offset="1" stop-color="#FBC6A4"/></radialGradient>' % SKIN)
face_fill = "url(#client_face)"


def head():
    items = []
    for sx in (-1, 1):
        items.append(ellipse(sx * 101, -178, 14, 20, SKIN, stroke=SKIN_LINE, width=3))
        items.append(ellipse(sx * 103, -177, 6, 11, SKIN_SHADE, stroke="none"))
    items.append(shape(FACE, face_fill, stroke=SKIN_LINE, width=3))
    for sx in (-1, 1):
        items.append(ellipse(sx * 64, -140, 15, 10, "#FF9FB0", stroke="none", opacity=0.55))
    return "".join(items)


doc.group("head", head())

# ---------------------------------------------------------------------------------------------
# Face frames: eye whites, nose and mouth per reaction; the lids and lashes sit above the lenses.
# ---------------------------------------------------------------------------------------------


def eye_whites():
    return "".join(ellipse(x, y, EYE_RX, EYE_RY, "#FFFFFF", stroke="#E8C2B4", width=1.5) for x, y in (EYE_L, EYE_R))


def nose():
    return (ellipse(0, -152, 6, 4, SKIN_SHADE, stroke="none") +
            ellipse(-1.5, -153.5, 2, 1.2, "#FFFFFF", stroke="none", opacity=0.7))


def mouth_smile():
    d = "M -17 -134 Q 0 -129 17 -134 Q 15 -114 0 -113 Q -15 -114 -17 -134 Z"
    return (shape(d, MOUTH, stroke="#9C3449", width=2) +
            ellipse(0, -118, 8, 4, "#FF8FA3", stroke="none") +
            stroke_path("M -18 -134 L -20 -136", "#9C3449", 2) + stroke_path("M 18 -134 L 20 -136", "#9C3449", 2))


def mouth_grin():
    d = "M -25 -138 Q 0 -132 25 -138 Q 22 -108 0 -105 Q -22 -108 -25 -138 Z"
    return (shape(d, MOUTH, stroke="#9C3449", width=2.5) +
            shape("M -21 -136 Q 0 -131 21 -136 L 19 -129 Q 0 -125 -19 -129 Z", "#FFFFFF", stroke="none") +
            ellipse(0, -111, 11, 5, "#FF8FA3", stroke="none"))


def mouth_o(rx, ry, cy):
    return (ellipse(0, cy, rx, ry, MOUTH, stroke="#9C3449", width=2.5) +
            ellipse(0, cy + ry * 0.55, rx * 0.6, ry * 0.3, "#FF8FA3", stroke="none"))


doc.group("face_1", eye_whites(), nose(), mouth_smile())
doc.group("face_2", eye_whites(), nose(), mouth_grin())
doc.group("face_3", eye_whites(), nose(), mouth_o(7, 8, -124))
doc.group("face_4", eye_whites(), nose(), mouth_o(16, 19, -121))


def lashes():
    items = []
    for (ex, ey), side in ((EYE_L, -1), (EYE_R, 1)):
        # upper lid: the top arc of the eye, thicker towards the outer corner
        lid = "M %g %g Q %g %g %g %g" % (ex - side * 21, ey - 1, ex - side * 2, ey - 35, ex + side * 22, ey - 4)
        items.append(stroke_path(lid, LINE_DARK, 4.5))
        # three lashes at the outer corner
        for k, (dx, dy, lx, ly) in enumerate(((19, -10, 27, -17), (21, -4, 30, -7), (14, -16, 19, -25))):
            items.append(stroke_path("M %g %g L %g %g" % (ex + side * dx, ey + dy, ex + side * lx, ey + ly),
                                     LINE_DARK, 3.2))
        items.append(stroke_path("M %g %g Q %g %g %g %g" % (ex - side * 12, ey + 22, ex, ey + 27, ex + side * 12, ey + 22),
                                 "#E8B2A0", 1.6))
    return "".join(items)


doc.group("lashes", lashes())


def joy_overlay():
    """Style-station delight: happy closed eyes, deeper cheeks, hearts."""
    items = []
    for (ex, ey), side in ((EYE_L, -1), (EYE_R, 1)):
        items.append(ellipse(ex, ey, 36, 34, face_fill, stroke="none"))
        items.append(stroke_path("M %g %g Q %g %g %g %g" % (ex - 19, ey + 6, ex, ey - 20, ex + 19, ey + 6), LINE_DARK, 5.5))
        items.append(stroke_path("M %g %g L %g %g" % (ex + side * 19, ey + 4, ex + side * 26, ey - 1), LINE_DARK, 3))
        items.append(ellipse(side * 64, -140, 17, 11, "#FF7A96", stroke="none", opacity=0.6))
        for k in range(3):
            x0 = side * 56 + k * 7 - 7
            items.append(stroke_path("M %g -146 L %g -136" % (x0 + 3, x0 - 1), "#E0607E", 2))
    for hx, hy, s, rot in ((-138, -272, 13, -15), (-150, -228, 8, -25), (140, -282, 15, 15), (156, -238, 9, 20)):
        items.append(g(shape(heart_path(0, 0, s), "#FF7AA8", stroke="#D94A7F", width=2.5) +
                       ellipse(-s * 0.45, -s * 0.3, s * 0.2, s * 0.14, "#FFFFFF", stroke="none", opacity=0.8),
                       transform="translate(%g %g) rotate(%g)" % (hx, hy, rot)))
    for sx, sy, r in ((-118, -310, 9), (124, -320, 8)):
        items.append(shape(sparkle_path(sx, sy, r), "#FFE27A", stroke="#E8B82E", width=1.5))
    return "".join(items)


def amazed_overlay():
    """Style-station wow: starry highlights in the eyes, surprise lines, a shower of sparkles."""
    items = []
    for ex, ey in (EYE_L, EYE_R):
        items.append(shape(sparkle_path(ex + 6, ey - 6, 9), "#FFFFFF", stroke="#FFF3B0", width=1))
        items.append(circle(ex - 7, ey + 7, 2.5, "#FFFFFF", stroke="none"))
    for side in (-1, 1):
        for k, (x1, y1, x2, y2) in enumerate(((112, -262, 134, -276), (118, -236, 144, -240), (110, -288, 126, -308))):
            items.append(stroke_path("M %g %g L %g %g" % (side * x1, y1, side * x2, y2), "#FF7AA8", 4))
        items.append(ellipse(side * 64, -140, 16, 10, "#FF8FA8", stroke="none", opacity=0.55))
    for sx, sy, r, col in ((-150, -300, 13, "#FFD166"), (150, -310, 15, "#FFD166"), (-160, -250, 8, "#7BC8F6"),
                           (166, -256, 9, "#B69CFF"), (0, -372, 10, "#FFD166")):
        items.append(shape(star_path(sx, sy, r, r * 0.45), col, stroke=darker(col, 0.3), width=2))
    return "".join(items)


doc.group("face_joy", joy_overlay())
doc.group("face_wow", amazed_overlay())

# ---------------------------------------------------------------------------------------------
# Eye lenses (centred on the eye) and their twinkle.
# ---------------------------------------------------------------------------------------------
LENS = [
    ("#8A5A3B", "#C88B5E"),   # 1 warm brown, the client's own
    ("#2E86DE", "#7BC8F6"),   # 2 sky blue
    ("#2FA84F", "#8BD17C"),   # 3 green
    ("#8E5BE8", "#C9B3FF"),   # 4 violet
    ("#E0457B", "#FF9EC2"),   # 5 pink, heart pupils
    ("#D99A1E", "#FFD166"),   # 6 gold, star pupils
]


def lens(k):
    dark, light = LENS[k - 1]
    fill = doc.gradient([(0, dark), (0.55, dark), (1, light)], 0, 0, 0, 1)
    items = [circle(0, 2, 17, fill, stroke=darker(dark, 0.35), width=2)]
    pupil = darker(dark, 0.6)
    if k == 5:
        items.append(shape(heart_path(0, 3, 8), pupil, stroke="none"))
    elif k == 6:
        items.append(shape(star_path(0, 3, 10, 4.5), pupil, stroke="none"))
    else:
        items.append(circle(0, 3, 8, pupil, stroke="none"))
    if k == 4:  # a ring of lighter flecks
        for i in range(8):
            a = math.radians(i * 45)
            items.append(circle(12 * math.cos(a), 2 + 12 * math.sin(a), 1.6, light, stroke="none"))
    items.append(circle(-6, -5, 5.5, "#FFFFFF", stroke="none"))
    items.append(circle(6, 9, 2.5, "#FFFFFF", stroke="none", opacity=0.9))
    return "".join(items)


for k in range(1, 7):
    doc.group("lens_%d" % k, lens(k))
doc.group("eyestar", shape(sparkle_path(0, 0, 10), "#FFFFFF", stroke="#FFE27A", width=1.5),
          circle(0, 0, 2.5, "#FFF6C8", stroke="none"))

# ---------------------------------------------------------------------------------------------
# Eyebrows (a pair, around ANCHOR["eyebrow"]).
# ---------------------------------------------------------------------------------------------
BROWS = [
    ("#8B4A2B", "arch"),      # 1 soft chestnut arches, the plain look
    ("#4E2A1A", "straight"),  # 2 thick straight dark brown
    ("#3E2030", "high"),      # 3 thin high arches
    ("#E2A74C", "dots"),      # 4 little blonde rounds
    ("#FF5C9A", "sparkle"),   # 5 pink with a gem
    ("#C2452D", "bold"),      # 6 bold auburn flicks
]


def brow_pair(k):
    colour, kind = BROWS[k - 1]
    items = []
    y = ANCHOR["eyebrow"][1]
    for ex, side in ((EYE_L[0], -1), (EYE_R[0], 1)):
        inner, outer = ex - side * 19, ex + side * 21
        if kind == "arch":
            items.append(stroke_path("M %g %g Q %g %g %g %g" % (inner, y + 4, ex, y - 10, outer, y + 2), colour, 6))
        elif kind == "straight":
            items.append(shape("M %g %g L %g %g L %g %g L %g %g Z" % (inner, y - 4, outer, y - 3, outer, y + 5, inner, y + 7),
                               colour, stroke=darker(colour, 0.2), width=2.5))
        elif kind == "high":
            items.append(stroke_path("M %g %g Q %g %g %g %g" % (inner, y + 2, ex - side * 2, y - 18, outer + side * 3, y - 2),
                                     colour, 3.2))
        elif kind == "dots":
            items.append(ellipse(ex - side * 4, y - 2, 10, 6.5, colour, stroke=darker(colour, 0.25), width=2))
        elif kind == "sparkle":
            items.append(stroke_path("M %g %g Q %g %g %g %g" % (inner, y + 3, ex, y - 12, outer, y + 1), colour, 7))
            items.append(shape(sparkle_path(outer + side * 2, y - 9, 7), "#FFFFFF", stroke="#FFB3D1", width=1.5))
        elif kind == "bold":
            items.append(shape("M %g %g Q %g %g %g %g L %g %g Q %g %g %g %g Z" %
                               (inner, y + 8, ex, y - 8, outer + side * 4, y - 8, outer, y + 1,
                                ex, y + 0, inner + side * 2, y + 12), colour, stroke=darker(colour, 0.25), width=2.5))
    return g(*items, transform="translate(0 %g)" % -y)


for k in range(1, 7):
    doc.group("eyebrow_%d" % k, brow_pair(k))

# ---------------------------------------------------------------------------------------------
# Eye shadow: a crescent over each upper lid, outside the eye white.
# ---------------------------------------------------------------------------------------------
SHADOWS = ["#FF7AA8", "#5AB6F0", "#A879F2", "#3CC7A0", "#F2B531", None]


def shadow_pair(k):
    colour = SHADOWS[k - 1]
    if colour is None:
        fill = doc.gradient([(0, "#FF7AA8"), (0.5, "#FFD166"), (1, "#7BC8F6")], 0, 0, 1, 0)
        line = "none"
    else:
        fill = doc.gradient([(0, colour, 0.25), (1, colour, 0.95)], 0, 0, 0, 1)
        line = "none"
    ay = ANCHOR["eyeshadow"][1]
    items = []
    for ex, ey in (EYE_L, EYE_R):
        d = ("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g "
             "C %g %g %g %g %g %g C %g %g %g %g %g %g Z" %
             (ex - 29, ey + 3,
              ex - 31, ey - 50, ex + 31, ey - 50, ex + 29, ey + 3,
              ex + 25, ey - 4, ex + 22, ey - 5, ex + 21, ey,
              ex + 21, ey - 32, ex - 21, ey - 32, ex - 21, ey,
              ex - 22, ey - 5, ex - 25, ey - 4, ex - 29, ey + 3))
        items.append(shape(d, fill, stroke=line))
        if k == 5:  # gold glitter
            for i, (dx, dy) in enumerate(((-16, -18), (-4, -25), (9, -24), (18, -15), (-20, -8), (21, -5))):
                items.append(circle(ex + dx, ey + dy, 1.8, "#FFFFFF", stroke="none", opacity=0.95))
        if k == 6:
            items.append(shape(sparkle_path(ex + 18, ey - 24, 5), "#FFFFFF", stroke="none"))
    return g(*items, transform="translate(0 %g)" % -ay)


for k in range(1, 7):
    doc.group("eyeshadow_%d" % k, shadow_pair(k))

# ---------------------------------------------------------------------------------------------
# Blush: six shapes on the cheeks.
# ---------------------------------------------------------------------------------------------


def blush_pair(k):
    ay = ANCHOR["blush"][1]
    items = []
    for side in (-1, 1):
        cx, cy = side * 64, ay
        if k == 1:    # soft pink rounds
            f = doc.gradient([(0, "#FF6F9C", 0.85), (1, "#FF6F9C", 0)], 0.5, 0.5, 0.5, radial=True)
            items.append(ellipse(cx, cy, 21, 17, f, stroke="none"))
        elif k == 2:  # wide peach ovals
            f = doc.gradient([(0, "#FF9A5C", 0.85), (1, "#FF9A5C", 0.05)], 0.5, 0.5, 0.5, radial=True)
            items.append(ellipse(cx, cy, 26, 12, f, stroke="none"))
        elif k == 3:  # red hearts
            items.append(shape(heart_path(cx, cy, 13), "#F0506E", stroke="#C93452", width=2, opacity=0.9))
            items.append(ellipse(cx - 5, cy - 4, 3, 2, "#FFFFFF", stroke="none", opacity=0.8))
        elif k == 4:  # golden stars
            items.append(shape(star_path(cx, cy, 15, 7), "#FFC93C", stroke="#E09A1A", width=2))
        elif k == 5:  # lilac rounds with shine strokes
            items.append(ellipse(cx, cy, 18, 13, "#B69CFF", stroke="none", opacity=0.7))
            for i in range(3):
                x0 = cx - 8 + i * 8
                items.append(stroke_path("M %g %g L %g %g" % (x0 + 3, cy - 6, x0 - 2, cy + 6), "#7E5BD6", 2.4))
        elif k == 6:  # pink flowers
            items.append(flower(cx, cy, 15, "#FF6FA8", centre="#FFE27A", rot=side * 10))
    return g(*items, transform="translate(0 %g)" % -ay)


for k in range(1, 7):
    doc.group("blush_%d" % k, blush_pair(k))

# ---------------------------------------------------------------------------------------------
# Lips: a coloured ring around the open smile of face frame 1 (lips units: mouth centre 0,0).
# ---------------------------------------------------------------------------------------------
LIPS = ["#E8253F", "#FF5FA2", "#FF7B39", "#8E3FD0", "#E8B21E", "#1FB5B0"]


def lips(k):
    c = LIPS[k - 1]
    fill = doc.gradient([(0, lighter(c, 0.2)), (1, darker(c, 0.1))])
    upper = "M -20 -6 Q -12 -13 -5 -11 Q 0 -8 5 -11 Q 12 -13 20 -6 Q 0 0 -20 -6 Z"
    lower = "M -20 -6 Q -19 21 0 22 Q 19 21 20 -6 Q 15 14 0 15 Q -15 14 -20 -6 Z"
    items = [shape(lower, fill, stroke=darker(c, 0.3), width=1.8), shape(upper, fill, stroke=darker(c, 0.3), width=1.8),
             ellipse(7, 18, 5, 2, "#FFFFFF", stroke="none", opacity=0.75),
             ellipse(-8, -9, 3, 1.3, "#FFFFFF", stroke="none", opacity=0.6)]
    if k == 5:  # gold glitter
        for dx, dy in ((-12, 12), (-4, 18), (12, 10), (3, 19), (-14, -8), (11, -9)):
            items.append(circle(dx, dy, 1.3, "#FFFFFF", stroke="none"))
    if k == 6:
        items.append(shape(sparkle_path(18, -12, 6), "#FFFFFF", stroke="#8FE3DF", width=1))
    return "".join(items)


for k in range(1, 7):
    doc.group("lips_%d" % k, lips(k))

# ---------------------------------------------------------------------------------------------
# Dresses, anchored at ANCHOR["dress"]. Each covers the tee: sleeves to the upper arm, neckline
# at the tee's.
# ---------------------------------------------------------------------------------------------


def bodice(fill, line, neck="round"):
    if neck == "round":
        d = ("M -24 -9 Q -50 -9 -64 5 Q -77 18 -82 42 L -60 50 L -54 96 L 54 96 L 60 50 L 82 42 "
             "Q 77 18 64 5 Q 50 -9 24 -9 Q 0 12 -24 -9 Z")
    else:  # square
        d = ("M -26 -10 Q -50 -9 -64 5 Q -77 18 -82 42 L -60 50 L -54 96 L 54 96 L 60 50 L 82 42 "
             "Q 77 18 64 5 Q 50 -9 26 -10 L 24 8 L -24 8 Z")
    return shape(d, fill, stroke=line, width=3)


def dress(k):
    items = []
    if k == 1:  # pink princess gown
        c = "#FF7AA8"
        line = darker(c)
        skirt = ("M -50 92 C -70 120 -96 160 -112 196 Q -100 206 -84 198 Q -70 210 -56 200 Q -42 212 -28 201 "
                 "Q -14 212 0 202 Q 14 212 28 201 Q 42 212 56 200 Q 70 210 84 198 Q 100 206 112 196 "
                 "C 96 160 70 120 50 92 Z")
        items.append(shape(skirt, doc.shade(c, 0.35, 0.1), stroke=line, width=3))
        over = "M -46 94 C -60 120 -74 150 -80 172 Q -40 186 0 176 Q 40 186 80 172 C 74 150 60 120 46 94 Z"
        items.append(shape(over, doc.shade("#FFB3CF", 0.3, 0.05), stroke="#F08AB2", width=2.5))
        items.append(bodice(doc.shade(c, 0.12, 0.1), line))
        for sx in (-1, 1):  # puff sleeves
            items.append(ellipse(sx * 66, 22, 24, 22, doc.shade("#FFB3CF", 0.3, 0.05), stroke="#F08AB2", width=3))
            items.append(stroke_path("M %g 12 Q %g 24 %g 38" % (sx * 56, sx * 64, sx * 60), "#F08AB2", 2))
        items.append(shape("M -54 84 Q 0 100 54 84 L 54 100 Q 0 114 -54 100 Z", "#FFD166", stroke="#E0A93A", width=2.5))
        items.append(shape(star_path(0, 98, 9, 4), "#FFFFFF", stroke="#E0A93A", width=1.5))
        for x, y in ((-60, 150), (40, 140), (-20, 190), (75, 185), (10, 160)):
            items.append(shape(sparkle_path(x, y, 5), "#FFFFFF", stroke="none", opacity=0.9))
    elif k == 2:  # blue sailor dress
        c = "#7BC8F6"
        line = darker(c)
        skirt = "M -54 92 L -90 182 Q 0 196 90 182 L 54 92 Z"
        items.append(shape(skirt, doc.shade(c, 0.2, 0.1), stroke=line, width=3))
        items.append(shape("M -86 172 Q 0 186 86 172 L 89 180 Q 0 194 -89 180 Z", "#FFFFFF", stroke="none"))
        for i in range(-3, 4):
            items.append(stroke_path("M %g 100 L %g 184" % (i * 14, i * 24), darker(c, 0.15), 1.5, opacity=0.6))
        items.append(bodice(doc.shade(c, 0.1, 0.1), line))
        # square sailor collar with stripes
        items.append(shape("M -28 -10 L -62 8 L -54 40 L -12 40 L 0 30 L 12 40 L 54 40 L 62 8 L 28 -10 Q 0 14 -28 -10 Z",
                           "#FFFFFF", stroke="#9FC6DE", width=2.5))
        items.append(stroke_path("M -56 14 L -50 34 L -16 34", "#2E86DE", 3))
        items.append(stroke_path("M 56 14 L 50 34 L 16 34", "#2E86DE", 3))
        items.append(shape("M 0 36 L -20 28 L -20 48 Z M 0 36 L 20 28 L 20 48 Z", "#F0506E", stroke="#C93452", width=2))
        items.append(circle(0, 37, 5, "#F0506E", stroke="#C93452", width=2))
        for y in (62, 80):
            items.append(circle(0, y, 3.5, "#FFFFFF", stroke="#9FC6DE", width=1.5))
    elif k == 3:  # yellow sundress with daisies
        c = "#FFD166"
        line = darker(c, 0.4)
        skirt = "M -54 92 C -64 120 -84 156 -96 186 Q 0 204 96 186 C 84 156 64 120 54 92 Z"
        items.append(shape(skirt, doc.shade(c, 0.25, 0.08), stroke=line, width=3))
        items.append(bodice(doc.shade(c, 0.1, 0.08), line))
        frill = "M -24 -9 " + " ".join("Q %g %g %g %g" % (-24 + i * 6 + 3, -9 + 16 * math.sin(math.pi * (i + 0.5) / 8) + 5,
                                                         -24 + (i + 1) * 6, -9 + 16 * math.sin(math.pi * (i + 1) / 8))
                                       for i in range(8))
        items.append(stroke_path(frill, "#FFFFFF", 5))
        for sx in (-1, 1):  # frilled cap sleeves
            items.append(shape("M %g 0 Q %g 10 %g 48 Q %g 52 %g 44 Q %g 40 %g 30 Q %g 20 %g 6 Z" %
                               (sx * 40, sx * 78, sx * 86, sx * 80, sx * 72, sx * 66, sx * 62, sx * 56, sx * 50),
                               doc.shade("#FFE3A3", 0.2, 0.05), stroke=line, width=2.5))
        items.append(shape("M -54 86 Q 0 98 54 86 L 54 98 Q 0 110 -54 98 Z", "#8BD17C", stroke="#5DA64F", width=2.5))
        for x, y in ((-30, 40), (24, 58), (-10, 70), (36, 20), (-40, 130), (10, 150), (56, 170), (-66, 176),
                     (40, 120), (-12, 184), (70, 150), (-70, 150)):
            items.append(flower(x, y, 9, "#FFFFFF", centre="#FF9A3C"))
    elif k == 4:  # green fairy dress with petal hem
        c = "#8BD17C"
        line = darker(c)
        petals = []
        for i in range(7):
            x0 = -98 + i * 28
            petals.append("Q %g %g %g %g" % (x0 + 14, 214 if i % 2 == 0 else 200, x0 + 28, 178))
        skirt = "M -54 92 L -98 178 " + " ".join(petals) + " L 54 92 Z"
        items.append(shape(skirt, doc.shade(c, 0.25, 0.1), stroke=line, width=3))
        items.append(shape("M -50 96 L -80 168 Q 0 180 80 168 L 50 96 Z", doc.shade("#C8F0A8", 0.2, 0.05),
                           stroke="#7DBF6A", width=2, opacity=0.8))
        items.append(bodice(doc.shade(c, 0.1, 0.1), line))
        for sx in (-1, 1):  # leaf sleeves
            items.append(shape("M %g 2 Q %g 4 %g 50 Q %g 36 %g 10 Z" % (sx * 44, sx * 90, sx * 84, sx * 64, sx * 50),
                               doc.shade("#B8E89A", 0.2, 0.05), stroke=line, width=2.5))
            items.append(stroke_path("M %g 8 Q %g 22 %g 44" % (sx * 52, sx * 74, sx * 82), line, 1.5))
        items.append(flower(0, 6, 10, "#FF9EC2", centre="#FFD166"))
        for x, y in ((-40, 60), (30, 40), (-60, 150), (20, 130), (66, 160), (-10, 176)):
            items.append(shape(sparkle_path(x, y, 6), "#FFFBD0", stroke="#E8D36A", width=1))
    elif k == 5:  # purple starry gown
        c = "#B69CFF"
        line = darker(c)
        skirt = "M -52 92 C -70 140 -100 196 -114 232 Q 0 252 114 232 C 100 196 70 140 52 92 Z"
        items.append(shape(skirt, doc.shade(c, 0.2, 0.15), stroke=line, width=3))
        tulle = "M -48 96 C -62 140 -86 190 -96 224 Q 0 240 96 224 C 86 190 62 140 48 96 Z"
        items.append(shape(tulle, "#E9E0FF", stroke="#C9B8FF", width=2, opacity=0.55))
        items.append(bodice(doc.shade(c, 0.1, 0.1), line))
        for sx in (-1, 1):
            items.append(ellipse(sx * 66, 20, 22, 20, doc.shade("#D4C6FF", 0.2, 0.05), stroke=line, width=2.5))
        for x, y, r in ((-30, 30, 7), (22, 54, 6), (-60, 180, 9), (-20, 140, 7), (30, 200, 9), (70, 170, 7),
                        (0, 224, 6), (-80, 222, 6), (84, 226, 6), (40, 120, 6)):
            items.append(shape(star_path(x, y, r, r * 0.45), "#FFE27A", stroke="#E0B43A", width=1.2))
        items.append(shape("M -54 86 Q 0 98 54 86 L 54 96 Q 0 108 -54 96 Z", "#7E5BD6", stroke="#5E3DB0", width=2))
    elif k == 6:  # red polka-dot party dress with a big bow
        c = "#F25C6E"
        line = darker(c)
        skirt = "M -54 92 C -72 124 -94 160 -102 186 Q 0 202 102 186 C 94 160 72 124 54 92 Z"
        items.append(shape("M -100 178 Q 0 200 100 178 L 106 192 Q 0 214 -106 192 Z", "#FFFFFF",
                           stroke="#E6B8C2", width=2))
        items.append(shape(skirt, doc.shade(c, 0.2, 0.1), stroke=line, width=3))
        items.append(bodice(doc.shade(c, 0.1, 0.1), line))
        for x, y in ((-30, 20), (30, 24), (0, 52), (-36, 70), (36, 72), (-60, 130), (-20, 120), (20, 128),
                     (60, 124), (-76, 172), (-40, 162), (0, 172), (40, 164), (78, 170), (-56, 28), (56, 30)):
            items.append(circle(x, y, 5.5, "#FFFFFF", stroke="none"))
        items.append(shape("M -26 -9 Q 0 14 26 -9 L 30 2 Q 0 26 -30 2 Z", "#FFFFFF", stroke="#E6B8C2", width=2))
        # big bow at the waist
        items.append(shape("M 0 96 L -34 80 Q -42 96 -34 112 Z M 0 96 L 34 80 Q 42 96 34 112 Z", "#FFFFFF",
                           stroke="#E6B8C2", width=2.5))
        items.append(shape("M -6 100 L -16 128 L -6 124 Z M 6 100 L 16 128 L 6 124 Z", "#FFFFFF",
                           stroke="#E6B8C2", width=2))
        items.append(circle(0, 96, 7, "#FFFFFF", stroke="#E6B8C2", width=2.5))
    return anchored("dress", *items, lift=UPPER)


for k in range(1, 7):
    doc.group("dress_%d" % k, dress(k))

# ---------------------------------------------------------------------------------------------
# The salon cape: from the neck over the whole body, with a collar band and dots.
# ---------------------------------------------------------------------------------------------
CAPE = "#7BC8F6"


def cape():
    outline = ("M -28 -12 C -80 -8 -128 40 -150 120 C -160 160 -164 200 -166 236 Q -120 250 -80 238 "
               "Q -40 252 0 240 Q 40 252 80 238 Q 120 250 166 236 C 164 200 160 160 150 120 "
               "C 128 40 80 -8 28 -12 Z")
    doc.defs.append('<clipPath id="cape_clip"><path d="%s"/></clipPath>' % outline)
    items = [shape(outline, doc.shade(CAPE, 0.3, 0.12), stroke=darker(CAPE), width=3)]
    dots = []
    for row in range(7):
        for col in range(-6, 7):
            x = col * 26 + (13 if row % 2 else 0)
            y = 10 + row * 34
            dots.append(circle(x, y, 5, "#FFFFFF", stroke="none", opacity=0.55))
    items.append('<g clip-path="url(#cape_clip)">%s</g>' % "".join(dots))
    items.append(stroke_path("M -90 40 Q -110 130 -116 232", darker(CAPE, 0.2), 2, opacity=0.5))
    items.append(stroke_path("M 90 40 Q 110 130 116 232", darker(CAPE, 0.2), 2, opacity=0.5))
    items.append(shape("M -30 -16 Q 0 -4 30 -16 L 32 -2 Q 0 12 -32 -2 Z", "#FFFFFF", stroke="#9FC6DE", width=2.5))
    items.append(circle(0, 6, 5, "#FF7AA8", stroke="#D94A7F", width=2))
    return "".join(items)


doc.group("cape", lifted(cape()))

# ---------------------------------------------------------------------------------------------
# Shoes, anchored at ANCHOR["shoe"] (feet at x -30/30, soles near y 300).
# ---------------------------------------------------------------------------------------------


def shoe_pair(k):
    items = []
    for side in (-1, 1):
        fx = side * 30
        toe = fx + side * 6
        if k == 1:  # pink ballet flats with bows
            items.append(shape("M %g 286 Q %g 278 %g 282 Q %g 288 %g 298 Q %g 306 %g 302 Q %g 302 %g 286 Z" %
                               (fx - 18, fx, fx + 18, fx + 22, fx + 18, fx, fx - 18, fx - 21, fx - 18),
                               doc.shade("#FF9EC2", 0.2, 0.1), stroke="#D9588A", width=2.5))
            items.append(stroke_path("M %g 284 L %g 284" % (fx - 14, fx + 14), "#D9588A", 2.5))
            items.append(shape("M %g 283 L %g 277 L %g 289 Z M %g 283 L %g 277 L %g 289 Z" %
                               (fx, fx - 9, fx - 9, fx, fx + 9, fx + 9), "#FF5C9A", stroke="#D9588A", width=1.5))
        elif k == 2:  # red sneakers
            items.append(shape("M %g 300 L %g 300 Q %g 300 %g 292 Q %g 282 %g 280 L %g 276 Q %g 272 %g 280 Z" %
                               (fx - 20, toe + 20, toe + 24, toe + 22, toe + 14, toe, fx - 8, fx - 20, fx - 20),
                               doc.shade("#F0506E", 0.2, 0.1), stroke="#B8324B", width=2.5))
            items.append(shape("M %g 296 L %g 296 Q %g 297 %g 304 L %g 306 Q %g 306 %g 298 Z" %
                               (fx - 21, toe + 21, toe + 25, toe + 22, fx - 18, fx - 22, fx - 21),
                               "#FFFFFF", stroke="#C9C2C8", width=2))
            items.append(stroke_path("M %g 280 L %g 284 M %g 284 L %g 288" % (fx - 6, fx + 4, fx - 4, fx + 6), "#FFFFFF", 2))
        elif k == 3:  # yellow rain boots
            items.append(shape("M %g 238 L %g 238 L %g 286 Q %g 288 %g 294 Q %g 302 %g 302 L %g 302 Q %g 300 %g 292 Z" %
                               (fx - 17, fx + 15, fx + 15, toe + 20, toe + 22, toe + 22, toe + 14, fx - 20, fx - 21, fx - 17),
                               doc.shade("#FFD166", 0.2, 0.1), stroke="#D39A1E", width=2.5))
            items.append(shape("M %g 236 L %g 236 L %g 246 L %g 246 Z" % (fx - 19, fx + 17, fx + 17, fx - 19),
                               "#FFB84C", stroke="#D39A1E", width=2))
            items.append(flower(fx, 262, 7, "#FFFFFF", centre="#FF7AA8"))
        elif k == 4:  # purple party shoes with straps
            items.append(shape("M %g 296 Q %g 282 %g 284 Q %g 288 %g 296 Q %g 304 %g 300 L %g 300 Z" %
                               (fx - 18, fx, toe + 16, toe + 20, toe + 18, toe + 4, fx - 10, fx - 18),
                               doc.shade("#A879F2", 0.2, 0.1), stroke="#6F45C2", width=2.5))
            items.append(shape("M %g 296 L %g 306 L %g 306 L %g 298 Z" % (fx - 18, fx - 16, fx - 10, fx - 10),
                               "#7E5BD6", stroke="#6F45C2", width=2))
            items.append(stroke_path("M %g 276 L %g 276" % (fx - 14, fx + 14), "#6F45C2", 3))
            items.append(shape(star_path(toe + 6, 290, 6, 2.7), "#FFE27A", stroke="#D8B234", width=1))
        elif k == 5:  # glass slippers
            items.append(shape("M %g 290 Q %g 280 %g 282 Q %g 288 %g 298 Q %g 306 %g 302 L %g 300 Z" %
                               (fx - 20, fx, toe + 16, toe + 22, toe + 18, toe, fx - 16, fx - 20),
                               doc.gradient([(0, "#E8FAFF", 0.9), (1, "#9ADBE3", 0.95)]), stroke="#5FB6C4", width=2.5))
            items.append(shape("M %g 298 L %g 308 L %g 308 L %g 300 Z" % (fx - 19, fx - 17, fx - 12, fx - 12),
                               "#CDEFF2", stroke="#5FB6C4", width=2))
            items.append(shape(sparkle_path(toe + 4, 288, 6), "#FFFFFF", stroke="#9ADBE3", width=1))
            items.append(stroke_path("M %g 292 Q %g 286 %g 286" % (fx - 10, fx - 4, fx + 4), "#FFFFFF", 2))
        elif k == 6:  # brown cowboy boots with a star
            items.append(shape("M %g 236 L %g 236 L %g 282 Q %g 286 %g 294 Q %g 304 %g 302 L %g 302 L %g 292 Z" %
                               (fx - 19, fx + 17, fx + 14, toe + 20, toe + 24, toe + 22, toe + 12, fx - 16, fx - 21),
                               doc.shade("#B87944", 0.2, 0.1), stroke="#7A4A22", width=2.5))
            items.append(shape("M %g 300 L %g 308 L %g 308 L %g 302 Z" % (fx - 17, fx - 17, fx - 8, fx - 8),
                               "#7A4A22", stroke="#5A3316", width=1.5))
            items.append(stroke_path("M %g 238 Q %g 246 %g 238" % (fx - 19, fx - 1, fx + 17), "#7A4A22", 2.5))
            items.append(shape(star_path(fx - 1, 264, 8, 3.6), "#FFD166", stroke="#C9962E", width=1.2))
    return anchored("shoe", *items)


for k in range(1, 7):
    doc.group("shoe_%d" % k, shoe_pair(k))

# ---------------------------------------------------------------------------------------------
# Gloves, anchored at ANCHOR["gloves"]: each covers the hand and the wrist.
# ---------------------------------------------------------------------------------------------
GLOVES = [
    ("#FFFFFF", "#C9B8C8", "lace"),
    ("#FF7AA8", "#D94A7F", "long"),
    ("#F0506E", "#B8324B", "mitten"),
    ("#A879F2", "#6F45C2", "stars"),
    ("#5AB6F0", "#2E7DB8", "snow"),
    ("#8BD17C", "#5DA64F", "leaf"),
]


def glove_pair(k):
    fill, line, kind = GLOVES[k - 1]
    items = []
    for side, (hx, hy) in ((-1, HAND_L), (1, HAND_R)):
        top = 60 if kind == "long" else 116
        # the cuff up the arm
        items.append(limb("M %g %g L %g %g" % (hx - side * 8 + side * (top - 116) * 0.28, top, hx - side * 5, hy - 8),
                          fill, 25 if kind != "mitten" else 27, line=line, outline=2.5))
        palm = ("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g Z" %
                (hx - side * 14, hy - 14,
                 hx + side * 2, hy - 21, hx + side * 19, hy - 12, hx + side * 18, hy + 4,
                 hx + side * 17, hy + 21, hx - side * 4, hy + 23, hx - side * 14, hy + 12,
                 hx - side * 20, hy + 4, hx - side * 19, hy - 10, hx - side * 14, hy - 14))
        items.append(shape(palm, doc.shade(fill, 0.15, 0.08), stroke=line, width=2.5))
        items.append(shape("M %g %g Q %g %g %g %g Q %g %g %g %g" %
                           (hx - side * 15, hy - 5, hx - side * 25, hy + 2, hx - side * 19, hy + 11,
                            hx - side * 13, hy + 14, hx - side * 10, hy + 7), doc.shade(fill, 0.15, 0.08),
                           stroke=line, width=2.5))
        if kind == "lace":
            for a in range(0, 360, 45):
                r = math.radians(a)
                items.append(circle(hx + 7 * math.cos(r), hy + 2 + 7 * math.sin(r), 2, "none", stroke=line, width=1.2))
            items.append(stroke_path("M %g 118 Q %g 124 %g 118" % (hx - 13, hx, hx + 13), line, 2))
        elif kind == "long":
            items.append(shape(heart_path(hx + side * 2, hy + 2, 6), "#FFFFFF", stroke="none", opacity=0.85))
        elif kind == "mitten":
            items.append(shape("M %g 112 L %g 112 L %g 126 L %g 126 Z" % (hx - side * 22, hx + side * 8, hx + side * 10,
                                                                         hx - side * 22),
                               "#FFFFFF", stroke="#E0D0D8", width=2))
            for dx in (-14, -6, 2):
                items.append(circle(hx + side * dx, 119, 4, "#FFFFFF", stroke="none"))
        elif kind == "stars":
            items.append(shape(star_path(hx + side * 2, hy + 2, 7, 3.2), "#FFE27A", stroke="#D8B234", width=1))
            for dx in (-5, 3, 11):
                items.append(stroke_path("M %g %g L %g %g" % (hx + side * dx, hy + 14, hx + side * dx, hy + 21),
                                         "#FFD7BA", 4))
        elif kind == "snow":
            for a in range(0, 180, 60):
                r = math.radians(a)
                items.append(stroke_path("M %g %g L %g %g" % (hx + side * 2 - 7 * math.cos(r), hy + 2 - 7 * math.sin(r),
                                                              hx + side * 2 + 7 * math.cos(r), hy + 2 + 7 * math.sin(r)),
                                         "#FFFFFF", 2))
            items.append(stroke_path("M %g 118 L %g 118" % (hx - 12, hx + 12), "#FFFFFF", 3))
        elif kind == "leaf":
            items.append(shape("M %g 112 Q %g 100 %g 112 Q %g 122 %g 112 Z" % (hx - 16, hx - 8, hx, hx - 8, hx - 16),
                               "#5DA64F", stroke="#3E7F35", width=1.5))
            items.append(shape("M %g 112 Q %g 100 %g 112 Q %g 122 %g 112 Z" % (hx, hx + 8, hx + 16, hx + 8, hx),
                               "#5DA64F", stroke="#3E7F35", width=1.5))
            items.append(flower(hx + side * 2, hy + 2, 6, "#FFFFFF", centre="#FFD166"))
    return anchored("gloves", *items, lift=UPPER)


for k in range(1, 7):
    doc.group("gloves_%d" % k, glove_pair(k))

# ---------------------------------------------------------------------------------------------
# Caps, anchored at ANCHOR["cap"] (the hair's top is near y -330).
# ---------------------------------------------------------------------------------------------


def cap(k):
    items = []
    if k == 1:  # golden tiara
        d = ("M -70 -312 Q 0 -336 70 -312 L 62 -330 L 42 -342 L 30 -336 L 16 -358 L 0 -372 L -16 -358 "
             "L -30 -336 L -42 -342 L -62 -330 Z")
        items.append(shape(d, doc.shade("#FFD166", 0.3, 0.1), stroke="#C9962E", width=2.5))
        items.append(circle(0, -344, 8, "#FF5C9A", stroke="#C93A74", width=2))
        items.append(circle(-30, -332, 5, "#7BC8F6", stroke="#2E86DE", width=1.5))
        items.append(circle(30, -332, 5, "#7BC8F6", stroke="#2E86DE", width=1.5))
        items.append(circle(0, -374, 4, "#FFFFFF", stroke="#C9962E", width=1.5))
        items.append(shape(sparkle_path(50, -356, 7), "#FFFFFF", stroke="none"))
    elif k == 2:  # big pink bow
        items.append(shape("M 50 -318 C 20 -352 10 -300 32 -296 Z", "#FF7AA8", stroke="#D94A7F", width=2.5))
        items.append(shape("M 50 -318 C 84 -356 104 -310 70 -296 Z", "#FF7AA8", stroke="#D94A7F", width=2.5))
        items.append(shape("M 50 -318 C 20 -352 10 -300 32 -296 Z M 50 -318 C 84 -356 104 -310 70 -296 Z",
                           doc.gradient([(0, "#FFFFFF", 0.35), (1, "#FFFFFF", 0)]), stroke="none"))
        items.append(shape("M 46 -312 L 30 -280 L 40 -284 L 44 -274 Z", "#FF5C9A", stroke="#D94A7F", width=2))
        items.append(shape("M 54 -312 L 72 -282 L 62 -285 L 60 -274 Z", "#FF5C9A", stroke="#D94A7F", width=2))
        items.append(ellipse(50, -316, 10, 11, "#FF5C9A", stroke="#D94A7F", width=2.5))
        for dx, dy in ((30, -326), (76, -330), (62, -312)):
            items.append(circle(dx, dy, 3, "#FFFFFF", stroke="none", opacity=0.9))
    elif k == 3:  # straw sun hat with a blue ribbon
        items.append(ellipse(0, -306, 150, 28, doc.shade("#FFE2A0", 0.2, 0.1), stroke="#C9962E", width=3))
        items.append(shape("M -78 -308 C -78 -392 78 -392 78 -308 Q 0 -294 -78 -308 Z",
                           doc.shade("#FFD98A", 0.25, 0.1), stroke="#C9962E", width=3))
        items.append(shape("M -78 -320 Q 0 -306 78 -320 L 76 -336 Q 0 -322 -76 -336 Z", "#5AB6F0",
                           stroke="#2E7DB8", width=2.5))
        items.append(flower(60, -330, 13, "#FF9EC2", centre="#FFD166"))
        for i in range(-5, 6):
            items.append(stroke_path("M %g -296 L %g -286" % (i * 24, i * 26), "#D9B064", 1.5, opacity=0.7))
    elif k == 4:  # flower crown
        items.append(stroke_path("M -92 -300 Q 0 -350 92 -300", "#5DA64F", 6))
        for i, x in enumerate((-88, -56, -22, 14, 48, 82)):
            y = -300 - 44 * (1 - (x / 92) ** 2) + 4
            items.append(shape("M %g %g Q %g %g %g %g Q %g %g %g %g Z" % (x - 2, y + 6, x + 10, y + 6, x + 14, y - 4,
                                                                         x + 4, y - 2, x - 2, y + 6), "#8BD17C",
                               stroke="#5DA64F", width=1.5))
        for i, (x, col) in enumerate(((-74, "#FF7AA8"), (-40, "#FFD166"), (-4, "#B69CFF"), (32, "#FF7AA8"),
                                      (66, "#7BC8F6"))):
            y = -300 - 44 * (1 - (x / 92) ** 2)
            items.append(flower(x, y, 14, col, centre="#FFFFFF" if col == "#FFD166" else "#FFD166", rot=i * 17))
    elif k == 5:  # party cone hat with stars and a pompom
        items.append(g(shape("M -44 0 L 0 -118 L 44 0 Q 0 12 -44 0 Z", doc.shade("#B69CFF", 0.3, 0.1),
                             stroke="#7E5BD6", width=3) +
                       shape(star_path(-8, -30, 9, 4), "#FFE27A", stroke="#D8B234", width=1.5) +
                       shape(star_path(14, -62, 7, 3), "#FFE27A", stroke="#D8B234", width=1.5) +
                       shape(star_path(-2, -88, 5, 2.3), "#FFE27A", stroke="#D8B234", width=1.2) +
                       shape("M -46 -4 Q 0 10 46 -4 L 44 6 Q 0 20 -44 6 Z", "#FF9EC2", stroke="#D94A7F", width=2) +
                       circle(0, -122, 12, "#FF7AA8", stroke="#D94A7F", width=2.5),
                       transform="translate(18 -308) rotate(12)"))
    elif k == 6:  # bunny-ear headband
        items.append(stroke_path("M -96 -280 Q -90 -332 0 -338 Q 90 -332 96 -280", "#FFFFFF", 12))
        items.append(stroke_path("M -96 -280 Q -90 -332 0 -338 Q 90 -332 96 -280", "#E6B8C8", 12, opacity=0.0))
        for side in (-1, 1):
            ear = g(ellipse(0, -52, 19, 52, "#FFFFFF", stroke="#E6B8C8", width=3) +
                    ellipse(0, -50, 9, 38, "#FFB3CF", stroke="none"),
                    transform="translate(%g -326) rotate(%g)" % (side * 40, side * 14))
            items.append(ear)
        items.append(stroke_path("M -96 -280 Q -90 -332 0 -338 Q 90 -332 96 -280", "#E6B8C8", 3, opacity=0.9))
        items.append(flower(0, -338, 10, "#FF7AA8", centre="#FFFFFF"))
    return anchored("cap", *items)


for k in range(1, 7):
    doc.group("cap_%d" % k, cap(k))


if __name__ == "__main__":
    print(doc.write())
