#!/usr/bin/env python3
"""Builds the phone's sprites: data/phone/*.png (RGBA) and data/phone/slices.json.

Sizes are texels at the phone canvas's reference resolution of 1080 x 2400. Every shape is a signed distance
in texels (negative inside) turned into coverage over one texel, so edges are anti-aliased without
supersampling; layers are composited with straight alpha. Texels that nothing covers keep the colour of the
sprite's outer shape at zero alpha, so filtering at an edge never pulls in a dark fringe.

| file                          | use                                                              |
| panel.png                     | background of a phone screen (nine-slice)                        |
| hud.png                       | background of the heads-up block with level and money (nine-slice) |
| button.png                    | a phone button (nine-slice)                                      |
| banner_error.png, banner_popup.png, banner_success.png | the three banners' backgrounds (nine-slice) |
| banner_levelup.png            | the level-up banner                                              |
| coin.png, xp.png              | money and experience rewards (flying icons, daily steps)          |
| camera.png ... skins.png      | the drawer's always-present apps, each named by its app id        |
| video.png, sound.png          | the drawer's bought apps, named by their app ids                  |
| close.png                     | the close control of the phone's screens                          |
| shutter.png, record.png       | the camera and video screens' capture buttons                      |
| capture_ring.png              | the capture buttons' cool-down fill and the video's progress ring  |
| rec_dot.png, rec_stop.png     | the video screen's record indicator, recording and stopped         |
| mascot_0.png ... mascot_3.png | the help mascot, mouth closed (0) to wide open (3)                |

slices.json gives each nine-slice sprite's border in texels, in the order left, bottom, right, top.

Run it again after changing a sprite: python3 tools/make_phone_art.py [--out DIR]
"""
import argparse
import json
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "phone")


# --- colours -----------------------------------------------------------------------------------------------

def rgb(hex_text, alpha=1.0):
    v = int(hex_text.lstrip("#"), 16)
    return ((v >> 16) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, alpha)


def with_alpha(color, alpha):
    return color[:3] + (alpha,)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


NIGHT = rgb("#1b163a")        # deepest panel violet
DUSK = rgb("#2a2360")         # raised surfaces
TILE_TOP = rgb("#3d3284")
TILE_BOTTOM = rgb("#231c50")
LAVENDER = rgb("#a99cf0")     # borders
WISP = rgb("#eef4ff")         # the ghostly glyph white
WISP_SHADE = rgb("#c4d2fb")
MIST = rgb("#9fe6ff")         # pale cyan accent
INK = rgb("#1d1640")          # eyes, dark details on pale shapes
GOLD = rgb("#ffc94a")
GOLD_LIGHT = rgb("#ffe79a")
GOLD_DEEP = rgb("#d48a1e")
GOLD_DARK = rgb("#9a5c12")
BLUSH = rgb("#ff9ec4")
CRIMSON = rgb("#8e1c41")
ROSE = rgb("#ff8fab")
JADE = rgb("#17604f")
MINT = rgb("#8ff0c8")


def vertical(top, bottom, y0, y1):
    """A paint that runs from `top` at row y0 to `bottom` at row y1."""
    return lambda x, y: mix(top, bottom, (y - y0) / (y1 - y0))


# --- signed distances (texels, y down as the PNG stores rows) ----------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    # Close to the true distance near the edge, which is all the coverage needs.
    def d(x, y):
        u, v = (x - cx) / rx, (y - cy) / ry
        k = math.hypot(u, v)
        if k == 0:
            return -min(rx, ry)
        grad = math.hypot(u / rx, v / ry)
        return (k - 1) * k / grad
    return d


def box(cx, cy, hw, hh, r=0.0):
    """A rectangle of half sizes hw, hh with corners rounded by r."""
    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def capsule(ax, ay, bx, by, r):
    ex, ey = bx - ax, by - ay
    length2 = ex * ex + ey * ey

    def d(x, y):
        wx, wy = x - ax, y - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / length2)) if length2 else 0.0
        return math.hypot(wx - ex * t, wy - ey * t) - r
    return d


def arc(cx, cy, radius, aperture_degrees, width, up=False):
    """A stroke of `width` along a circle, `aperture_degrees` either side of straight down (or up)."""
    s, c = math.sin(math.radians(aperture_degrees)), math.cos(math.radians(aperture_degrees))

    def d(x, y):
        px, py = abs(x - cx), (cy - y if up else y - cy)
        if c * px > s * py:
            return math.hypot(px - s * radius, py - c * radius) - width / 2
        return abs(math.hypot(px, py) - radius) - width / 2
    return d


def polygon(points):
    n = len(points)

    def d(x, y):
        best = (x - points[0][0]) ** 2 + (y - points[0][1]) ** 2
        sign = 1.0
        j = n - 1
        for i in range(n):
            vix, viy = points[i]
            ex, ey = points[j][0] - vix, points[j][1] - viy
            wx, wy = x - vix, y - viy
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            bx, by = wx - ex * t, wy - ey * t
            best = min(best, bx * bx + by * by)
            a, b, c = y >= viy, y < points[j][1], ex * wy > ey * wx
            if (a and b and c) or not (a or b or c):
                sign = -sign
            j = i
        return sign * math.sqrt(best)
    return d


def star(cx, cy, outer, inner, points=5, turn=-90.0, round_by=0.0):
    corners = []
    for k in range(points * 2):
        a = math.radians(turn + 180.0 * k / points)
        r = (outer if k % 2 == 0 else inner) - round_by
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    base = polygon(corners)
    return lambda x, y: base(x, y) - round_by


def gear(cx, cy, radius, tooth, teeth):
    def d(x, y):
        a = math.atan2(y - cy, x - cx)
        edge = radius + tooth * max(-1.0, min(1.0, 2.2 * math.cos(teeth * a)))
        return (math.hypot(x - cx, y - cy) - edge) * 0.8
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def blend(a, b, k):
    """The union of two shapes with the seam rounded over about `k` texels."""
    def d(x, y):
        u, v = a(x, y), b(x, y)
        h = max(k - abs(u - v), 0.0) / k
        return min(u, v) - h * h * k * 0.25
    return d


def cut(shape, *holes):
    return lambda x, y: max(shape(x, y), *(-h(x, y) for h in holes))


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def ring(shape, width):
    """The band of `width` just inside the outline of `shape`."""
    return lambda x, y: abs(shape(x, y) + width / 2) - width / 2


def moved(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


# --- canvas ------------------------------------------------------------------------------------------------

class Canvas:
    def __init__(self, width, height, bleed):
        self.width, self.height = width, height
        n = width * height
        self.r, self.g, self.b = [bleed[0]] * n, [bleed[1]] * n, [bleed[2]] * n
        self.a = [0.0] * n

    def draw(self, shape, paint, bounds=None, opacity=1.0):
        """Composites `paint` (a colour or a function of the texel centre) where `shape` covers."""
        self.blend(lambda x, y: max(0.0, min(1.0, 0.5 - shape(x, y))), paint, bounds, opacity)

    def glow(self, shape, paint, reach, bounds=None, opacity=1.0):
        """A soft halo fading out over `reach` texels from the outline of `shape`."""
        def amount(x, y):
            d = shape(x, y)
            return 1.0 if d <= 0 else max(0.0, 1.0 - d / reach) ** 2
        self.blend(amount, paint, bounds, opacity)

    def blend(self, amount, paint, bounds, opacity):
        x0, y0, x1, y1 = bounds or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        solid = paint if not callable(paint) else None
        for j in range(y0, y1):
            cy = j + 0.5
            row = j * self.width
            for i in range(x0, x1):
                cx = i + 0.5
                k = amount(cx, cy)
                if k <= 0.0:
                    continue
                sr, sg, sb, sa = solid or paint(cx, cy)
                sa *= k * opacity
                if sa <= 0.0:
                    continue
                p = row + i
                da = self.a[p] * (1.0 - sa)
                oa = sa + da
                self.r[p] = (sr * sa + self.r[p] * da) / oa
                self.g[p] = (sg * sa + self.g[p] * da) / oa
                self.b[p] = (sb * sa + self.b[p] * da) / oa
                self.a[p] = oa

    def png(self):
        def byte(v):
            return max(0, min(255, int(round(v * 255.0))))
        rows = []
        for j in range(self.height):
            row = bytearray()
            for p in range(j * self.width, (j + 1) * self.width):
                row += bytes((byte(self.r[p]), byte(self.g[p]), byte(self.b[p]), byte(self.a[p])))
            rows.append(bytes(row))
        return encode_png(self.width, self.height, rows)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filter_row(row, prev, kind):
    out = bytearray(len(row))
    for i, v in enumerate(row):
        a = row[i - 4] if i >= 4 else 0
        b = prev[i]
        c = prev[i - 4] if i >= 4 else 0
        if kind == 0:
            p = 0
        elif kind == 1:
            p = a
        elif kind == 2:
            p = b
        elif kind == 3:
            p = (a + b) >> 1
        else:
            p = paeth(a, b, c)
        out[i] = (v - p) & 255
    return out


def encode_png(width, height, rows):
    """8-bit RGBA, each row filtered by whichever filter leaves the smallest sum of signed bytes."""
    raw = bytearray()
    prev = bytes(width * 4)
    for row in rows:
        best = None
        for kind in range(5):
            candidate = filter_row(row, prev, kind)
            score = sum(v if v < 128 else 256 - v for v in candidate)
            if best is None or score < best[0]:
                best = (score, kind, candidate)
        raw.append(best[1])
        raw += best[2]
        prev = row

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


# --- nine-slice panels -------------------------------------------------------------------------------------

def slice_panel(size, radius, fill, border_color, border_width, highlight=None):
    """A rounded rectangle filling the sprite, its border inside the edge, optional sheen along the top."""
    c = Canvas(size, size, fill)
    half = size / 2
    outline = box(half, half, half - 1, half - 1, radius)
    c.draw(outline, fill)
    if highlight:
        inner = box(half, half, half - 1 - border_width, half - 1 - border_width, radius - border_width)
        fade = radius - border_width
        c.draw(ring(inner, 2.0), lambda x, y: with_alpha(highlight, highlight[3] * max(0.0, 1.0 - y / fade)),
               (0, 0, size, fade))
    c.draw(ring(outline, border_width), border_color)
    return c


def panel():
    return slice_panel(128, 36, with_alpha(NIGHT, 0.96), with_alpha(LAVENDER, 0.75), 3.0,
                       with_alpha(WISP, 0.10))


def hud():
    return slice_panel(128, 40, with_alpha(rgb("#141030"), 0.78), with_alpha(MIST, 0.5), 2.5,
                       with_alpha(WISP, 0.08))


def button():
    c = slice_panel(128, 40, rgb("#5a47c4"), with_alpha(rgb("#d4cbff"), 0.9), 3.0, with_alpha(WISP, 0.25))
    return c


def banner(fill, border_color):
    return slice_panel(128, 30, with_alpha(fill, 0.96), border_color, 3.0, with_alpha(WISP, 0.14))


# --- rewards -----------------------------------------------------------------------------------------------

def ghost_body(cx, cy, scale):
    """The ghost's silhouette, head centre (cx, cy), 150 texels of head radius at scale 1."""
    def s(v):
        return v * scale
    head = circle(cx, cy, s(150))
    torso = box(cx, cy + s(95), s(150), s(95))
    left, middle, right = (circle(cx + s(dx), cy + s(190), s(52)) for dx in (-98, 0, 98))
    hem = blend(blend(left, middle, s(26)), right, s(26))
    arms = union(*[capsule(cx + s(sx * 124), cy + s(66), cx + s(sx * 166), cy + s(108), s(22)) for sx in (-1, 1)])
    return blend(union(head, torso, hem), arms, s(26))


def sparkle(cx, cy, size):
    """A slim four-pointed glint."""
    return star(cx, cy, size, size * 0.22, points=4, turn=-90.0, round_by=size * 0.06)


def coin():
    c = Canvas(128, 128, GOLD_DEEP)
    c.draw(circle(64, 64, 60), vertical(GOLD, GOLD_DARK, 4, 124))
    c.draw(circle(64, 64, 51), vertical(GOLD_LIGHT, GOLD_DEEP, 13, 115))
    c.draw(ring(circle(64, 64, 51), 2.5), with_alpha(GOLD_DARK, 0.55))
    ghost = ghost_body(64, 54, 0.19)
    c.draw(moved(ghost, 0, 2), with_alpha(GOLD_LIGHT, 0.9))       # embossed lip
    c.draw(ghost, with_alpha(GOLD_DEEP, 0.95))
    for dx in (-9, 9):
        c.draw(ellipse(64 + dx, 53, 3.6, 5), with_alpha(GOLD_DARK, 0.9))
    c.draw(intersect(arc(64, 64, 55.5, 40, 3, up=True), lambda x, y: x - 64), with_alpha(WISP, 0.35))
    c.draw(sparkle(34, 32, 13), with_alpha(WISP, 0.95))
    return c


def xp():
    c = Canvas(128, 128, MIST)
    shape = star(64, 67, 56, 25, round_by=6)
    c.glow(shape, with_alpha(MIST, 0.45), 8)
    c.draw(shape, vertical(WISP, rgb("#b6dcff"), 10, 120))
    c.draw(star(64, 67, 38, 17, round_by=4), with_alpha(rgb("#ffffff"), 0.55))
    c.draw(ring(shape, 2.5), with_alpha(rgb("#6fb8e8"), 0.8))
    c.draw(sparkle(101, 24, 12), with_alpha(WISP, 0.95))
    return c


def levelup_banner():
    w, h = 768, 224
    c = Canvas(w, h, GOLD_DEEP)
    for side in (-1, 1):
        def px(v, side=side):
            return w / 2 + side * v
        tail = polygon([(px(262), 72), (px(376), 72), (px(346), 132), (px(376), 192), (px(262), 192)])
        c.draw(tail, vertical(GOLD_DEEP, GOLD_DARK, 72, 192))
        fold = polygon([(px(262), 166), (px(302), 166), (px(302), 192)])
        c.draw(fold, GOLD_DARK)
    band = box(w / 2, 104, 300, 62, 18)
    c.glow(band, with_alpha(GOLD_LIGHT, 0.35), 14)
    c.draw(band, vertical(GOLD_LIGHT, GOLD_DEEP, 42, 166))
    c.draw(ring(box(w / 2, 104, 288, 50, 12), 3), with_alpha(rgb("#fff4c8"), 0.85))
    for x, y, s in ((108, 40, 22), (662, 46, 18), (640, 170, 12), (130, 168, 10)):
        c.draw(sparkle(x, y, s), with_alpha(rgb("#ffffff"), 0.95))
    return c


def skip():
    """An hourglass: the daily reward's skipped waiting time."""
    c = Canvas(128, 128, MIST)
    frame = vertical(GOLD_LIGHT, GOLD_DEEP, 8, 120)
    for y in (14, 114):
        c.draw(box(64, y, 40, 7, 3), frame)
    for x in (32, 96):
        c.draw(capsule(x, 18, x, 110, 3.5), with_alpha(GOLD_DARK, 0.9))
    glass = union(polygon([(36, 22), (92, 22), (68, 64), (60, 64)]),
                  polygon([(60, 64), (68, 64), (92, 106), (36, 106)]))
    c.draw(glass, with_alpha(WISP, 0.35))
    c.draw(ring(glass, 2.0), with_alpha(WISP, 0.8))
    c.draw(polygon([(48, 40), (80, 40), (66, 62), (62, 62)]), with_alpha(MIST, 0.95))
    c.draw(polygon([(63, 64), (65, 64), (65, 92), (63, 92)]), with_alpha(MIST, 0.9))
    c.draw(polygon([(44, 104), (84, 104), (72, 90), (56, 90)]), with_alpha(MIST, 0.95))
    c.draw(sparkle(102, 26, 11), with_alpha(WISP, 0.95))
    return c


def ticket():
    """A shop ticket with notched sides and a perforation."""
    c = Canvas(128, 128, BLUSH)
    body = cut(box(64, 64, 56, 34, 8), circle(8, 64, 11), circle(120, 64, 11))
    c.draw(body, vertical(BLUSH, CRIMSON, 30, 98))
    c.draw(ring(body, 2.5), with_alpha(ROSE, 0.9))
    for y in range(38, 92, 9):
        c.draw(circle(86, y, 2.2), with_alpha(CRIMSON, 0.85))
    c.draw(star(50, 64, 17, 7, round_by=2), with_alpha(WISP, 0.95))
    c.draw(sparkle(104, 22, 11), with_alpha(WISP, 0.95))
    return c


# --- drawer icons ------------------------------------------------------------------------------------------

def icon_tile():
    c = Canvas(192, 192, TILE_TOP)
    tile = box(96, 96, 90, 90, 44)
    c.draw(tile, vertical(TILE_TOP, TILE_BOTTOM, 6, 186))
    c.draw(ring(box(96, 96, 86, 86, 40), 2.0), lambda x, y: with_alpha(WISP, 0.16 * max(0.0, 1.0 - (y - 8) / 44)),
           (0, 0, 192, 52))
    c.draw(ring(tile, 3), with_alpha(LAVENDER, 0.7))
    return c


GLYPH = vertical(WISP, WISP_SHADE, 40, 152)


def icon_camera():
    c = icon_tile()
    c.draw(union(box(96, 106, 52, 36, 13), box(76, 68, 18, 10, 5)), GLYPH)
    c.draw(circle(96, 108, 27), TILE_BOTTOM)
    c.draw(circle(96, 108, 20), vertical(MIST, rgb("#3c7fc0"), 88, 128))
    c.draw(circle(89, 101, 6), with_alpha(WISP, 0.9))
    c.draw(circle(129, 87, 6), GOLD)
    return c


def icon_analyze():
    c = icon_tile()
    c.draw(circle(86, 86, 33), with_alpha(MIST, 0.35))
    wave = union(*[capsule(62 + 8 * k, 86 + 10 * math.sin(k * 1.3), 70 + 8 * k, 86 + 10 * math.sin((k + 1) * 1.3),
                           3) for k in range(6)])
    c.draw(intersect(wave, circle(86, 86, 30)), GOLD)
    c.draw(ring(circle(86, 86, 41), 10), GLYPH)
    c.draw(capsule(117, 117, 142, 142, 11), GLYPH)
    c.draw(arc(86, 86, 26, 30, 4, up=True), with_alpha(WISP, 0.7))
    return c


def icon_quest():
    c = icon_tile()
    envelope = box(92, 106, 52, 36, 9)
    c.draw(envelope, GLYPH)
    c.draw(union(capsule(46, 78, 92, 112, 3.5), capsule(92, 112, 138, 78, 3.5)), TILE_BOTTOM)
    c.draw(circle(142, 62, 21), TILE_BOTTOM)
    c.draw(circle(142, 62, 17), vertical(GOLD_LIGHT, GOLD_DEEP, 45, 79))
    c.draw(union(capsule(142, 53, 142, 64, 3.5), circle(142, 72, 3.5)), INK)
    return c


def icon_stash():
    c = icon_tile()
    c.draw(box(96, 68, 58, 14, 6), GLYPH)
    c.draw(box(96, 116, 50, 34, 8), GLYPH)
    c.draw(box(96, 86, 50, 3, 0), with_alpha(TILE_BOTTOM, 0.35))
    c.draw(capsule(80, 104, 112, 104, 6), TILE_BOTTOM)
    return c


def icon_shop():
    c = icon_tile()
    c.draw(arc(96, 84, 24, 80, 8, up=True), GLYPH)
    c.draw(box(96, 116, 48, 38, 12), GLYPH)
    c.draw(circle(96, 118, 16), vertical(GOLD_LIGHT, GOLD_DEEP, 102, 134))
    c.draw(ring(circle(96, 118, 10), 2.5), with_alpha(GOLD_DARK, 0.8))
    for dx in (-24, 24):
        c.draw(circle(96 + dx, 90, 4.5), TILE_BOTTOM)
    return c


def icon_setting():
    c = icon_tile()
    c.draw(cut(gear(96, 96, 44, 9, 8), circle(96, 96, 17)), GLYPH)
    c.draw(ring(circle(96, 96, 30), 3), with_alpha(TILE_BOTTOM, 0.3))
    return c


def icon_skins():
    c = icon_tile()
    palette = cut(ellipse(94, 98, 58, 46), circle(118, 120, 11))
    c.draw(palette, GLYPH)
    for (x, y), color in zip(((66, 86), (90, 70), (118, 78), (66, 114)), (GOLD, MIST, BLUSH, LAVENDER)):
        c.draw(circle(x, y, 10.5), color)
        c.draw(circle(x - 3, y - 3, 3), with_alpha(WISP, 0.7))
    return c


def icon_video():
    c = icon_tile()
    c.draw(box(84, 100, 46, 34, 11), GLYPH)
    c.draw(polygon([(132, 100), (158, 78), (158, 122)]), GLYPH)
    c.draw(circle(66, 86, 8), ROSE)
    c.draw(box(90, 112, 26, 8, 4), with_alpha(TILE_BOTTOM, 0.35))
    return c


def icon_sound():
    c = icon_tile()
    c.draw(box(96, 82, 20, 34, 20), GLYPH)
    c.draw(arc(96, 92, 34, 70, 7), GLYPH)
    c.draw(union(capsule(96, 126, 96, 146, 4), capsule(76, 148, 116, 148, 4)), GLYPH)
    for k in range(3):
        c.draw(capsule(90, 68 + 12 * k, 102, 68 + 12 * k, 2.5), with_alpha(TILE_BOTTOM, 0.45))
    c.draw(circle(138, 62, 8), MIST)
    return c


def close():
    c = Canvas(96, 96, DUSK)
    c.draw(circle(48, 48, 44), DUSK)
    c.draw(ring(circle(48, 48, 44), 3), with_alpha(LAVENDER, 0.85))
    c.draw(union(capsule(33, 33, 63, 63, 4.5), capsule(63, 33, 33, 63, 4.5)), WISP)
    return c


REC_RED = rgb("#ff3b3b")


def capture_button(centre):
    """A round capture button: a white rim around a disc of `centre`, a thin dark gap between them."""
    c = Canvas(240, 240, WISP)
    c.draw(circle(120, 120, 116), with_alpha(INK, 0.35))
    c.draw(ring(circle(120, 120, 116), 14), WISP)
    c.draw(circle(120, 120, 88), centre)
    c.draw(arc(120, 120, 70, 40, 8, up=True), with_alpha(WISP, 0.45), (40, 40, 200, 120))
    return c


def capture_ring():
    """The band a cool-down or a recording fills around a capture button."""
    c = Canvas(240, 240, WISP)
    c.draw(ring(circle(120, 120, 118), 16), WISP)
    return c


def rec_dot():
    c = Canvas(64, 64, REC_RED)
    c.draw(circle(32, 32, 26), REC_RED)
    return c


def rec_stop():
    c = Canvas(64, 64, WISP)
    c.draw(box(32, 32, 22, 22, 5), WISP)
    return c


# --- the mascot ----------------------------------------------------------------------------------------------

MOUTHS = (None, (14, 8), (18, 14), (21, 22))  # frame 0 smiles; the others open as ellipses (rx, ry)


def mascot(frame):
    size = 512
    c = Canvas(size, size, WISP)
    cx, cy = 256, 200
    body = ghost_body(cx, cy, 1.0)
    bounds = (40, 20, 472, 480)
    c.glow(body, with_alpha(MIST, 0.30), 30, bounds)
    c.draw(body, vertical(rgb("#f8fbff"), rgb("#d6e2ff"), 50, 460), bounds)
    shade = cut(body, moved(body, -18, -16))
    c.draw(shade, with_alpha(rgb("#a9b4f0"), 0.45), bounds)
    c.draw(ring(body, 3), with_alpha(rgb("#9aa6ea"), 0.55), bounds)
    c.draw(arc(cx - 40, cy - 20, 96, 28, 10, up=True), with_alpha(rgb("#ffffff"), 0.8), (100, 60, 260, 160))
    for dx in (-52, 52):
        c.draw(ellipse(cx + dx, cy + 8, 25, 33), INK, (160, 150, 360, 260))
        c.draw(circle(cx + dx + 8, cy - 6, 9), rgb("#ffffff"), (160, 150, 360, 260))
        c.draw(circle(cx + dx - 7, cy + 20, 4), with_alpha(rgb("#ffffff"), 0.8), (160, 150, 360, 260))
        c.draw(ellipse(cx + dx * 1.65, cy + 56, 23, 13), with_alpha(BLUSH, 0.5), (110, 230, 400, 290))
    mouth_y = cy + 66
    region = (200, 220, 312, 320)
    if MOUTHS[frame] is None:
        c.draw(arc(cx, mouth_y - 26, 24, 58, 6.5), INK, region)
    else:
        rx, ry = MOUTHS[frame]
        mouth = ellipse(cx, mouth_y + ry * 0.3, rx, ry)
        c.draw(mouth, rgb("#3a1838"), region)
        c.draw(intersect(mouth, circle(cx, mouth_y + ry * 1.3 + 4, rx * 0.8)), rgb("#ff7fa8"), region)
    return c


SLICED = {
    "panel": (panel, 44),
    "hud": (hud, 46),
    "button": (button, 46),
    "banner_error": (lambda: banner(CRIMSON, with_alpha(ROSE, 0.9)), 36),
    "banner_popup": (lambda: banner(DUSK, with_alpha(MIST, 0.8)), 36),
    "banner_success": (lambda: banner(JADE, with_alpha(MINT, 0.85)), 36),
}

SPRITES = {
    "banner_levelup": levelup_banner,
    "coin": coin,
    "xp": xp,
    "skip": skip,
    "ticket": ticket,
    "camera": icon_camera,
    "analyze": icon_analyze,
    "quest": icon_quest,
    "stash": icon_stash,
    "shop": icon_shop,
    "setting": icon_setting,
    "skins": icon_skins,
    "video": icon_video,
    "sound": icon_sound,
    "close": close,
    "shutter": lambda: capture_button(WISP),
    "record": lambda: capture_button(REC_RED),
    "capture_ring": capture_ring,
    "rec_dot": rec_dot,
    "rec_stop": rec_stop,
    **{f"mascot_{k}": (lambda k=k: mascot(k)) for k in range(4)},
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=OUT, help="folder to write the sprites to (default data/phone)")
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    slices = {}
    for name, (make, border) in SLICED.items():
        canvas = make()
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(canvas.png())
        slices[name + ".png"] = {"size": [canvas.width, canvas.height], "border": [border] * 4}
    for name, make in SPRITES.items():
        canvas = make()
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(canvas.png())
        print(f"{name}.png: {canvas.width} x {canvas.height}")
    with open(os.path.join(out, "slices.json"), "w") as f:
        json.dump({"borderOrder": "left, bottom, right, top (texels)", "sprites": slices}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
