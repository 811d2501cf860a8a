"""Composes art groups of the generated SVG files into one preview SVG (for looking at art
before the game can render it).

    python3 tools/art/preview.py OUT.svg WIDTH HEIGHT  FILE:ID@X,Y,SCALE[,ROT]  ...

Each layer places the group ID of assets/art/FILE.svg (or of FILE.svg for an absolute FILE) with its origin at X,Y, scaled. Render the
result with any SVG renderer (librsvg).
"""
import os
import re
import sys

ART = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")


def load(name, cache={}):
    if name not in cache:
        with open(name + ".svg" if name.startswith("/") else os.path.join(ART, name + ".svg")) as f:
            text = f.read()
        defs = re.search(r"<defs>(.*?)</defs>", text, re.S)
        groups = {}
        for line in text.splitlines():
            m = re.match(r'<g id="([^"]+)"', line)
            if m:
                groups[m.group(1)] = line
        cache[name] = (defs.group(1) if defs else "", groups)
    return cache[name]


def main(argv):
    out, w, h = argv[0], float(argv[1]), float(argv[2])
    defs, body, used = [], [], set()
    for spec in argv[3:]:
        src, place = spec.split("@")
        name, gid = src.split(":")
        nums = [float(v) for v in place.split(",")]
        x, y, s = nums[0], nums[1], nums[2]
        rot = nums[3] if len(nums) > 3 else 0
        d, groups = load(name)
        if name not in used:
            defs.append(d)
            used.add(name)
        if gid not in groups:
            sys.exit("no id %s in %s.svg" % (gid, name))
        body.append('<g transform="translate(%g %g) scale(%g) rotate(%g)">%s</g>' % (x, y, s, rot, groups[gid]))
    with open(out, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs>%s</defs>%s</svg>\n' % (w, h, w, h, "".join(defs), "".join(body)))


if __name__ == "__main__":
    main(sys.argv[1:])
