#!/usr/bin/env python3
"""Paints the game's picture assets: level backgrounds, the hint label, role busts, the
charred texture of the black death, the wardrobe's heroes (templates recoloured from the
first hero, each with a hat of its own, and their busts) and the web page's icons
(app/web/icons). Standard library only (zlib + struct PNG writer), so the
pictures can be rebuilt anywhere the repository is checked out.

    python3 scripts/make_art.py            # writes into assets/Resources
"""

import json
import math
import os
import random
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources")
WEB_ICONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "web", "icons")


# ---------------------------------------------------------------------------------------- PNG


def write_png(path, width, height, pixels):
    """pixels: bytearray of width * height * 4 (RGBA, rows from the top)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(encode_png(width, height, pixels))


def encode_png(width, height, pixels):
    raw = bytearray()
    stride = width * 4
    for y in range(height):
        raw.append(0)  # filter: none
        raw += pixels[y * stride:(y + 1) * stride]

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    return png


class Canvas:
    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.w = width
        self.h = height
        self.px = bytearray(bytes(fill) * (width * height))

    def get(self, x, y):
        i = (y * self.w + x) * 4
        return self.px[i], self.px[i + 1], self.px[i + 2], self.px[i + 3]

    def blend(self, x, y, colour, alpha):
        """Source-over of an opaque-coloured pixel with coverage `alpha` (0..1)."""
        if alpha <= 0.0 or x < 0 or y < 0 or x >= self.w or y >= self.h:
            return
        alpha = min(alpha, 1.0) * (colour[3] / 255.0 if len(colour) > 3 else 1.0)
        i = (y * self.w + x) * 4
        dst_a = self.px[i + 3] / 255.0
        out_a = alpha + dst_a * (1.0 - alpha)
        if out_a <= 0.0:
            return
        for c in range(3):
            src = colour[c]
            dst = self.px[i + c]
            self.px[i + c] = int(round((src * alpha + dst * dst_a * (1.0 - alpha)) / out_a))
        self.px[i + 3] = int(round(out_a * 255.0))

    def save(self, path):
        write_png(path, self.w, self.h, self.px)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def smooth(edge0, edge1, x):
    t = max(0.0, min(1.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3.0 - 2.0 * t)


def hexc(text, alpha=255):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


# ---------------------------------------------------------------------------------- shapes


def fill_circle(cv, cx, cy, r, colour, soft=1.0):
    x0, x1 = int(cx - r - 2), int(cx + r + 2)
    y0, y1 = int(cy - r - 2), int(cy + r + 2)
    for y in range(max(0, y0), min(cv.h, y1 + 1)):
        for x in range(max(0, x0), min(cv.w, x1 + 1)):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            cv.blend(x, y, colour, smooth(r + soft, r - soft, d))


def fill_ellipse(cv, cx, cy, rx, ry, colour, soft=1.0):
    for y in range(max(0, int(cy - ry - 2)), min(cv.h, int(cy + ry + 3))):
        for x in range(max(0, int(cx - rx - 2)), min(cv.w, int(cx + rx + 3))):
            dx = (x + 0.5 - cx) / rx
            dy = (y + 0.5 - cy) / ry
            d = (math.sqrt(dx * dx + dy * dy) - 1.0) * min(rx, ry)
            cv.blend(x, y, colour, smooth(soft, -soft, d))


def cloud(cv, cx, cy, size, colour):
    # A row of overlapping puffs on a flat base: reads as a cloud at any size.
    puffs = [(-0.55, 0.1, 0.42), (-0.15, -0.22, 0.55), (0.3, -0.1, 0.48), (0.65, 0.12, 0.36)]
    shade = mix(colour, (170, 190, 215, colour[3]), 0.25)
    for dx, dy, r in puffs:
        fill_circle(cv, cx + dx * size, cy + dy * size + size * 0.08, r * size, shade, 1.2)
    for dx, dy, r in puffs:
        fill_circle(cv, cx + dx * size, cy + dy * size, r * size, colour, 1.2)
    fill_ellipse(cv, cx + 0.05 * size, cy + 0.22 * size, 0.95 * size, 0.2 * size, colour, 1.2)


def hill_band(cv, base, amplitude, waves, phase, colour, rim=None):
    """A filled ridge: from the curve y(x) down to the bottom of the picture."""
    for x in range(cv.w):
        u = x / cv.w
        top = base - amplitude * sum(a * math.sin(2 * math.pi * (f * u) + p)
                                     for a, f, p in zip(*waves, [phase + k for k in range(len(waves[0]))]))
        start = max(0, int(top) - 1)
        for y in range(start, cv.h):
            cover = smooth(top - 0.8, top + 0.8, y + 0.5)
            c = colour
            if rim is not None and y < top + 3.0:
                c = rim
            cv.blend(x, y, c, cover)


def sky(cv, top, bottom, glow=None):
    for y in range(cv.h):
        c = mix(top, bottom, (y / (cv.h - 1)) ** 1.1)
        for x in range(cv.w):
            i = (y * cv.w + x) * 4
            cv.px[i:i + 4] = bytes((c[0], c[1], c[2], 255))
    if glow:
        gx, gy, gr, gc = glow
        for y in range(max(0, int(gy - gr)), min(cv.h, int(gy + gr))):
            for x in range(max(0, int(gx - gr)), min(cv.w, int(gx + gr))):
                d = math.hypot(x - gx, y - gy) / gr
                if d < 1.0:
                    cv.blend(x, y, gc, (1.0 - d) ** 2 * 0.6)


# ----------------------------------------------------------------------------- backgrounds

W, H = 375, 832  # half the reference screen: drawn stretched over the camera's view


def background(name, top, bottom, sun, clouds, ridges, seed):
    cv = Canvas(W, H)
    sky(cv, top, bottom, glow=(sun[0], sun[1], sun[2] * 3.0, sun[3]))
    fill_circle(cv, sun[0], sun[1], sun[2], sun[3], 1.2)
    rnd = random.Random(seed)
    for cx, cy, size in clouds:
        cloud(cv, cx, cy, size, (255, 255, 255, 235))
    for base, amp, colour, rim in ridges:
        waves = ([rnd.uniform(0.5, 1.0), rnd.uniform(0.2, 0.5), rnd.uniform(0.05, 0.2)],
                 [rnd.uniform(0.6, 1.2), rnd.uniform(1.8, 2.6), rnd.uniform(4.0, 6.0)])
        hill_band(cv, base, amp, waves, rnd.uniform(0, 6.28), colour, rim)
    cv.save(os.path.join(ROOT, "Sprites", "Backgrounds", name + ".png"))


def backgrounds():
    background("meadow", hexc("6fc3f0"), hexc("d8f2ff"), (290, 120, 34, hexc("fff3a8")),
               [(90, 170, 46), (250, 240, 34), (150, 330, 26)],
               [(470, 26, hexc("9ed98a"), hexc("b6e6a2")), (515, 18, hexc("6fbf5e"), hexc("86cf72"))], 3)
    background("fort", hexc("f6a96b"), hexc("ffe6b8"), (95, 150, 40, hexc("fff0c4")),
               [(270, 130, 38), (120, 300, 28)],
               [(455, 30, hexc("c9a27a"), hexc("d9b48c")), (510, 20, hexc("a77b55"), hexc("b98c64"))], 7)
    background("snow", hexc("8fb8e8"), hexc("eef6ff"), (80, 110, 30, hexc("fffbe6")),
               [(260, 180, 40), (110, 290, 30)],
               [(460, 34, hexc("dfe9f5"), hexc("ffffff")), (512, 18, hexc("c4d4e8"), hexc("e8f0fa"))], 11)
    background("dusk", hexc("5b4a9e"), hexc("f5a3a0"), (280, 200, 36, hexc("ffd38a")),
               [(100, 140, 32), (230, 330, 24)],
               [(462, 28, hexc("7a5f9e"), hexc("8c72ad")), (512, 20, hexc("4f4478"), hexc("5e5288"))], 5)


# --------------------------------------------------------------------------- hint label

# 5 x 7 glyphs, '#' marks ink: just the letters the hints need.
GLYPHS = {
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "w": [".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "!": ["..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
}


def label(text, path, cell=6, colour=hexc("2d2a4a")):
    """Text in rounded pixel letters on a clear ground, sized to the text."""
    pad = cell
    adv = 6 * cell
    cv = Canvas(pad * 2 + adv * len(text) - cell, pad * 2 + 7 * cell)
    r = cell * 0.62
    for k, ch in enumerate(text):
        rows = GLYPHS[ch]
        for gy, row in enumerate(rows):
            for gx, mark in enumerate(row):
                if mark != "#":
                    continue
                cx = pad + k * adv + gx * cell + cell / 2
                cy = pad + gy * cell + cell / 2
                fill_circle(cv, cx, cy, r, colour, 0.8)
                # Bridge to the right and downward neighbours so strokes read as lines.
                if gx + 1 < 5 and row[gx + 1] == "#":
                    for s in range(1, 4):
                        fill_circle(cv, cx + cell * s / 4, cy, r, colour, 0.8)
                if gy + 1 < 7 and rows[gy + 1][gx] == "#":
                    for s in range(1, 4):
                        fill_circle(cv, cx, cy + cell * s / 4, r, colour, 0.8)
    cv.save(path)
    return cv.w, cv.h


# ------------------------------------------------------------------------- busts, texture


def hero_bust(path, shirt="3f8fe0", hair="f2a33a", hat=None):
    cv = Canvas(128, 128)
    ink = hexc("2d2a4a")
    fill_ellipse(cv, 64, 118, 46, 30, ink, 1.0)
    fill_ellipse(cv, 64, 118, 42, 26, hexc(shirt), 1.0)
    fill_circle(cv, 64, 56, 40, ink, 1.0)
    fill_circle(cv, 64, 56, 36, hexc("ffd9b0"), 1.0)
    fill_ellipse(cv, 64, 28, 36, 14, hexc(hair), 1.0)
    if hat == "cap":
        fill_ellipse(cv, 64, 22, 40, 16, ink, 1.0)
        fill_ellipse(cv, 64, 22, 37, 13, hexc("2f8f3a"), 1.0)
        fill_ellipse(cv, 90, 30, 22, 6, ink, 1.0)
        fill_ellipse(cv, 90, 30, 20, 4, hexc("2f8f3a"), 1.0)
    elif hat == "bandana":
        for x in range(26, 103):
            fill_circle(cv, x, 34, 6, ink, 1.0)
        for x in range(27, 102):
            fill_circle(cv, x, 34, 4.2, hexc("e63946"), 1.0)
        fill_circle(cv, 104, 40, 8, ink, 1.0)
        fill_circle(cv, 104, 40, 6, hexc("e63946"), 1.0)
    elif hat == "crown":
        points = [(40, 24), (46, 4), (56, 18), (64, 0), (72, 18), (82, 4), (88, 24)]
        for y in range(0, 26):
            for x in range(36, 93):
                if inside(points + [(88, 26), (40, 26)], x + 0.5, y + 0.5):
                    cv.blend(x, y, hexc("ffd166"), 1.0)
        for cx in (46, 64, 82):
            fill_circle(cv, cx, 8 if cx != 64 else 4, 3, hexc("e63946"), 1.0)
    for ex in (50, 78):
        fill_circle(cv, ex, 58, 6, ink, 0.8)
        fill_circle(cv, ex + 2, 56, 2, (255, 255, 255, 255), 0.6)
    for x in range(52, 77):
        y = 74 + 5 * math.sin(math.pi * (x - 52) / 24)
        fill_circle(cv, x, y, 1.6, ink, 0.6)
    cv.save(path)


def inside(points, x, y):
    """Even-odd test of the point against the polygon."""
    hit = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


# The wardrobe: role id, template name, shirt, trousers, shoes, hair, hat. The first hero's
# colours are replaced in its template and in its win and cry stand-ins, and the hat goes on
# over the hair.
HERO_COLOURS = ("#3f8fe0", "#3b4a8c", "#7a4a2a", "#f2a33a")
WARDROBE = [
    (1002, "hero_ranger", "#4caf50", "#5d4037", "#3e2723", "#8d3b1f", "cap"),
    (1003, "hero_pirate", "#f4f1de", "#264653", "#2d2a4a", "#2d2a4a", "bandana"),
    (1004, "hero_royal", "#8338ec", "#3c1a78", "#ffd166", "#f7e26b", "crown"),
]


def hat_shapes(hat, hair_points):
    """The hat's shapes over the hair polygon, placed from its top and width."""
    xs = [p[0] for p in hair_points]
    ys = [p[1] for p in hair_points]
    cx, top, half = (min(xs) + max(xs)) / 2, max(ys), (max(xs) - min(xs)) / 2
    ink = {"outline": "#2d2a4a", "outlineWidth": 0.014}
    r = lambda v: round(v, 4)
    if hat == "cap":
        return [
            dict(type="roundedBox", size=[r(half * 1.9), 0.085], cornerRadius=0.04, offset=[r(cx), r(top - 0.02)],
                 fill="#2f8f3a", **ink),
            dict(type="roundedBox", size=[r(half * 0.9), 0.03], cornerRadius=0.014,
                 offset=[r(cx + half * 0.75), r(top - 0.055)], fill="#2f8f3a", **ink),
        ]
    if hat == "bandana":
        return [
            dict(type="roundedBox", size=[r(half * 2.05), 0.05], cornerRadius=0.02, offset=[r(cx), r(top - 0.07)],
                 fill="#e63946", **ink),
            dict(type="circle", radius=0.026, offset=[r(cx + half * 1.05), r(top - 0.1)], fill="#e63946", **ink),
        ]
    points = [[-0.09, 0.0], [-0.1, 0.09], [-0.05, 0.05], [0.0, 0.11], [0.05, 0.05], [0.1, 0.09], [0.09, 0.0]]
    base = top - 0.03
    return [
        dict(type="polygon", points=[[r(cx + x), r(base + y)] for x, y in points], fill="#ffd166", **ink),
        dict(type="circle", radius=0.014, offset=[r(cx), r(base + 0.07)], fill="#e63946"),
    ]


def dress(node, colours, hat):
    """Recolours every shape below node and puts the hat over each hair polygon."""
    mapping = dict(zip(HERO_COLOURS, colours))
    for component in node.get("components", []):
        shapes = component.get("shapes")
        if not shapes:
            continue
        out = []
        for shape in shapes:
            is_hair = shape.get("type") == "polygon" and shape.get("fill") == HERO_COLOURS[3]
            for key in ("fill", "outline"):
                if shape.get(key) in mapping:
                    shape[key] = mapping[shape[key]]
            out.append(shape)
            if is_hair:
                out.extend(hat_shapes(hat, shape["points"]))
        component["shapes"] = out
    for child in node.get("children", []):
        dress(child, colours, hat)


def wardrobe_heroes():
    npc = os.path.join(ROOT, "Prefabs", "NPC")
    for role_id, name, shirt, trousers, shoes, hair, hat in WARDROBE:
        for source, suffix in (("hero", ""), ("hero_10_2", "_win"), ("master_cry", "_cry")):
            with open(os.path.join(npc, source + ".json")) as f:
                tree = json.load(f)
            dress(tree, (shirt, trousers, shoes, hair), hat)
            if suffix:
                tree["name"] = name + suffix
            with open(os.path.join(npc, name + suffix + ".json"), "w") as f:
                json.dump(tree, f, indent=2)
                f.write("\n")
        hero_bust(os.path.join(ROOT, "Sprites", "Roles", name + "_bust.png"), shirt[1:], hair[1:], hat)
        print("hero", role_id, name, file=sys.stderr)


def charred(path):
    # Soot: near-black with ember-brown flecks; its mean colour is what the blackened body shows.
    rnd = random.Random(42)
    cv = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            v = 22 + rnd.randint(-8, 8)
            i = (y * 64 + x) * 4
            cv.px[i:i + 4] = bytes((v + 4, v, v - 2 if v > 2 else 0, 255))
    for _ in range(40):
        fill_circle(cv, rnd.uniform(0, 64), rnd.uniform(0, 64), rnd.uniform(0.8, 2.0), (70, 38, 20, 255), 0.6)
    cv.save(path)


# --------------------------------------------------------------------------- the app's icons


def icon(size, full_bleed):
    """The hero under a drawn ink stroke on a dusk sky. Full bleed (for masks and home screens that
    round the corners themselves) or a rounded square on a clear ground; the figure keeps inside
    the central 80 % circle that every mask leaves."""
    cv = Canvas(size, size)
    k = size / 128.0
    corner = 0.0 if full_bleed else 24 * k
    top, bottom = hexc("2b2857"), hexc("6a5fb8")
    for y in range(size):
        row = mix(top, bottom, y / (size - 1))
        for x in range(size):
            # Distance outside the rounded square (negative inside): soft one-pixel edges.
            qx = max(abs(x + 0.5 - size / 2) - (size / 2 - corner), 0.0)
            qy = max(abs(y + 0.5 - size / 2) - (size / 2 - corner), 0.0)
            d = math.hypot(qx, qy) - corner
            cv.blend(x, y, row, smooth(0.5, -0.5, d))
    ink = hexc("1d1b33")
    # The hero, small and low, as in a level.
    fill_ellipse(cv, 64 * k, 104 * k, 24 * k, 14 * k, ink, 1.0)
    fill_ellipse(cv, 64 * k, 104 * k, 21 * k, 11 * k, hexc("3f8fe0"), 1.0)
    fill_circle(cv, 64 * k, 74 * k, 21 * k, ink, 1.0)
    fill_circle(cv, 64 * k, 74 * k, 18.5 * k, hexc("ffd9b0"), 1.0)
    fill_ellipse(cv, 64 * k, 59 * k, 18 * k, 7 * k, hexc("f2a33a"), 1.0)
    for ex in (57, 71):
        fill_circle(cv, ex * k, 75 * k, 3 * k, ink, 0.8)
    # The stroke that shields it: a thick arc of ink with a light edge.
    for layer, (colour, width) in enumerate(((hexc("fff4d6"), 7.5), (ink, 5.5))):
        steps = int(220 * k) + 40
        for i in range(steps + 1):
            t = i / steps
            a = math.pi * (1.08 + 0.84 * t)
            x = 64 * k + 40 * k * math.cos(a)
            y = 78 * k + 40 * k * math.sin(a) - 2 * k * math.sin(math.pi * t * 3)
            fill_circle(cv, x, y, width * k * (0.8 + 0.2 * math.sin(math.pi * t)), colour, 0.8)
    return cv


def app_icons(folder):
    """The web page's icons: the manifest's (any and maskable), the home-screen icon and the
    favicon (an ICO holding 16 and 32 pixel PNGs)."""
    os.makedirs(folder, exist_ok=True)
    for size in (192, 512):
        icon(size, False).save(os.path.join(folder, f"icon-{size}.png"))
    icon(512, True).save(os.path.join(folder, "icon-maskable-512.png"))
    icon(180, True).save(os.path.join(folder, "apple-touch-icon.png"))
    images = [(size, encode_png(size, size, icon(size, False).px)) for size in (16, 32)]
    ico = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        ico += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(os.path.join(folder, "favicon.ico"), "wb") as f:
        f.write(ico + b"".join(data for _, data in images))


def main():
    backgrounds()
    size = label("Draw a line!", os.path.join(ROOT, "Sprites", "Hints", "draw_line.png"))
    hero_bust(os.path.join(ROOT, "Sprites", "Roles", "hero_bust.png"))
    charred(os.path.join(ROOT, "Prefabs", "M", "npc03.png"))
    wardrobe_heroes()
    print("hint label", size[0], "x", size[1], file=sys.stderr)
    app_icons(WEB_ICONS)


if __name__ == "__main__":
    main()
