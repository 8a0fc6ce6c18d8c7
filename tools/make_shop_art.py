#!/usr/bin/env python3
"""Builds the shop's and the skins app's sprites: data/shop/*.png, data/shop/icons.json and slices.json.

| file                  | use                                                                          |
| icon_<name>.png       | 128 x 128 pictures of the shop rows and the item view, one per catalogue icon |
| tick_on.png, tick_off.png | 96 x 96 tick box of a skin row, ticked and empty                        |
| row.png               | 128 x 128 background of a shop or skin row (nine-slice), white so a tint reads |

icons.json lists the `shopIcons` and `skinIcons` lists as resource paths in index order: the order of
SHOP_ICONS in tools/make_desks.py, whose catalogue the indices come from. The skins' pictures lead both lists.
Shapes come from tools/make_phone_art.py, so the art shares its anti-aliased edges and palette.

Run it again after changing a sprite: python3 tools/make_shop_art.py [--out DIR]
"""
import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_phone_art as a  # noqa: E402
from make_desks import SHOP_ICONS, SKIN_ICONS  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "shop")

S = 128
INK = a.rgb("#2a2440")
WOOD = a.rgb("#b98a56")
STEEL = a.rgb("#8b939b")
LEATHER = a.rgb("#7a4329")
BRASS = a.rgb("#d1ab45")
GREEN = a.rgb("#5f8a5a")
VIOLET = a.rgb("#7b54d6")
RED = a.rgb("#d8413a")
CREAM = a.rgb("#f4ecd6")


def disc(fill):
    """The round badge every shop picture stands on."""
    c = a.Canvas(S, S, fill)
    c.draw(a.circle(64, 64, 60), a.vertical(a.mix(fill, a.rgb("#ffffff"), 0.25), fill, 4, 124))
    c.draw(a.ring(a.circle(64, 64, 60), 3), a.with_alpha(INK, 0.6))
    return c


def desk_basic():
    c = disc(a.rgb("#cfe0f0"))
    c.draw(a.box(64, 58, 44, 6, 2), WOOD)
    for x in (28, 100):
        c.draw(a.capsule(x, 62, x, 96, 3), STEEL)
    c.draw(a.box(64, 86, 36, 3, 1), WOOD)
    c.draw(a.box(64, 42, 16, 10, 2), INK)
    return c


def desk_trunk():
    c = disc(a.rgb("#f0dcc4"))
    c.draw(a.box(64, 80, 42, 20, 4), LEATHER)
    c.draw(a.box(64, 44, 42, 16, 4), a.mix(LEATHER, a.rgb("#000000"), 0.2))
    for x in (40, 88):
        c.draw(a.box(x, 62, 4, 38, 1), BRASS)
    c.draw(a.box(64, 74, 6, 5, 1), BRASS)
    return c


def desk_lab():
    c = disc(a.rgb("#d6ecd4"))
    c.draw(a.box(64, 48, 46, 20, 2), GREEN)
    for x in range(30, 100, 10):
        for y in (36, 46, 56):
            c.draw(a.circle(x, y, 1.6), a.with_alpha(INK, 0.5))
    c.draw(a.box(64, 72, 48, 4, 1), STEEL)
    for x in (22, 106):
        c.draw(a.box(x, 88, 3, 16, 1), a.rgb("#2f4f6f"))
    return c


def category_equipment():
    c = disc(a.rgb("#ffe3a8"))
    c.draw(a.box(64, 72, 38, 26, 6), a.rgb("#9a5c12"))
    c.draw(a.ring(a.box(64, 44, 14, 10, 4), 5), a.rgb("#9a5c12"))
    c.draw(a.box(64, 70, 38, 3, 0), a.with_alpha(INK, 0.4))
    return c


def category_app():
    c = disc(a.rgb("#d9d2ff"))
    c.draw(a.box(64, 64, 26, 44, 7), INK)
    c.draw(a.box(64, 62, 21, 34, 2), a.rgb("#a99cf0"))
    for x, y in ((54, 46), (74, 46), (54, 64), (74, 64)):
        c.draw(a.box(x, y, 6, 6, 2), a.rgb("#eef4ff"))
    return c


def category_upgrade():
    c = disc(a.rgb("#c9f2dc"))
    c.draw(a.polygon([(64, 24), (98, 62), (78, 62), (78, 100), (50, 100), (50, 62), (30, 62)]), a.rgb("#17604f"))
    return c


def category_skin():
    c = disc(a.rgb("#ffd6e4"))
    c.draw(a.cut(a.ellipse(64, 66, 44, 34), a.circle(82, 82, 8)), CREAM)
    for (x, y), color in zip(((44, 58), (62, 46), (82, 54), (46, 80)), (RED, VIOLET, a.rgb("#3c7fc0"), BRASS)):
        c.draw(a.circle(x, y, 7.5), color)
    return c


def emf():
    c = disc(a.rgb("#dfe6ee"))
    c.draw(a.box(64, 66, 24, 44, 6), a.rgb("#2b2d33"))
    for k, color in enumerate(("#22e04a", "#9be22a", "#f2e21c", "#ff9a1a", "#ff2a1e")):
        c.draw(a.box(48 + 8 * k, 40, 3, 5, 1), a.rgb(color))
    c.draw(a.box(64, 74, 16, 16, 3), a.rgb("#3f444c"))
    return c


def candles():
    c = disc(a.rgb("#2c2a4a"))
    for x, h in ((42, 40), (64, 52), (86, 34)):
        c.draw(a.box(x, 104 - h / 2, 8, h / 2, 2), CREAM)
        c.glow(a.ellipse(x, 104 - h - 10, 4, 8), a.rgb("#ffb43a"), 6)
    return c


def clipboard():
    c = disc(a.rgb("#e8eef6"))
    c.draw(a.box(64, 66, 30, 40, 4), a.rgb("#8a5a32"))
    c.draw(a.box(64, 70, 24, 32, 1), a.rgb("#f7f4ea"))
    c.draw(a.box(64, 28, 12, 6, 2), STEEL)
    for k in range(4):
        c.draw(a.capsule(48, 56 + 10 * k, 80 - 6 * (k % 2), 56 + 10 * k, 1.5), a.with_alpha(INK, 0.55))
    return c


def uv():
    c = disc(a.rgb("#1f1838"))
    c.draw(a.polygon([(60, 56), (118, 30), (118, 98), (60, 72)]), a.with_alpha(a.rgb("#b48cff"), 0.45))
    c.draw(a.box(36, 64, 24, 9, 4), a.rgb("#5b3f8c"))
    c.draw(a.box(60, 64, 6, 12, 2), a.rgb("#7a5ab0"))
    return c


def motionsensor():
    c = disc(a.rgb("#dceaf4"))
    c.draw(a.box(64, 66, 28, 34, 6), a.rgb("#e6e4de"))
    c.draw(a.ring(a.box(64, 66, 28, 34, 6), 2), a.with_alpha(INK, 0.5))
    c.draw(a.circle(64, 58, 14), a.rgb("#9fb4c8"))
    c.draw(a.circle(64, 88, 4), RED)
    return c


def livecamera():
    c = disc(a.rgb("#e2e2e8"))
    c.draw(a.box(58, 54, 30, 18, 4), a.rgb("#4a5058"))
    c.draw(a.circle(92, 54, 12), a.rgb("#111318"))
    for x0, x1 in ((58, 36), (58, 58), (58, 80)):
        c.draw(a.capsule(x0, 74, x1, 108, 2.5), INK)
    c.draw(a.circle(40, 46, 3.5), RED)
    return c


def compass():
    c = disc(a.rgb("#f3efe2"))
    c.draw(a.circle(64, 64, 40), BRASS)
    c.draw(a.circle(64, 64, 33), CREAM)
    c.draw(a.polygon([(64, 34), (70, 64), (58, 64)]), RED)
    c.draw(a.polygon([(64, 94), (58, 64), (70, 64)]), STEEL)
    return c


def dowsingrod():
    c = disc(a.rgb("#f6e2cf"))
    copper = a.rgb("#c7703a")
    c.draw(a.union(a.capsule(44, 100, 44, 78, 5), a.capsule(44, 78, 86, 34, 2.5)), copper)
    c.draw(a.union(a.capsule(84, 100, 84, 78, 5), a.capsule(84, 78, 42, 34, 2.5)), copper)
    return c


def bell():
    c = disc(a.rgb("#fff0c8"))
    c.draw(a.polygon([(40, 90), (50, 52), (78, 52), (88, 90)]), BRASS)
    c.draw(a.circle(64, 52, 14), BRASS)
    c.draw(a.box(64, 30, 5, 12, 2), a.rgb("#5a3a22"))
    c.draw(a.circle(64, 96, 6), STEEL)
    return c


def video():
    c = disc(a.rgb("#ffd9d9"))
    c.draw(a.box(56, 64, 28, 20, 5), INK)
    c.draw(a.polygon([(86, 64), (104, 50), (104, 78)]), INK)
    c.draw(a.circle(42, 56, 5), RED)
    return c


def sound():
    c = disc(a.rgb("#d7f1ff"))
    c.draw(a.box(64, 54, 12, 22, 12), INK)
    c.draw(a.arc(64, 60, 22, 70, 5), INK)
    c.draw(a.union(a.capsule(64, 84, 64, 98, 3), a.capsule(50, 100, 78, 100, 3)), INK)
    return c


def freeticket():
    c = disc(a.rgb("#fff3c4"))
    ticket = a.cut(a.box(64, 64, 40, 24, 4), a.circle(24, 64, 8), a.circle(104, 64, 8))
    c.draw(ticket, a.rgb("#ffc94a"))
    c.draw(a.ring(a.box(64, 64, 32, 16, 2), 2), a.with_alpha(a.rgb("#9a5c12"), 0.8))
    c.draw(a.star(64, 64, 11, 5), a.rgb("#9a5c12"))
    return c


def advert():
    c = disc(a.rgb("#e0f7e8"))
    c.draw(a.box(64, 64, 40, 28, 6), INK)
    c.draw(a.polygon([(56, 50), (80, 64), (56, 78)]), a.rgb("#8ff0c8"))
    return c


def upgrade_plus():
    c = disc(a.rgb("#c9f2dc"))
    c.draw(a.union(a.box(64, 64, 10, 34, 3), a.box(64, 64, 34, 10, 3)), a.rgb("#17604f"))
    return c


ICONS = {
    "desk_basic": desk_basic, "desk_trunk": desk_trunk, "desk_lab": desk_lab,
    "equipment": category_equipment, "app": category_app, "upgrade": category_upgrade, "skin": category_skin,
    "emf": emf, "candles": candles, "clipboard": clipboard, "uv": uv, "motionsensor": motionsensor,
    "livecamera": livecamera, "compass": compass, "dowsingrod": dowsingrod, "bell": bell, "video": video,
    "sound": sound, "freeticket": freeticket, "advert": advert, "upgrade_plus": upgrade_plus,
}


def tick(on):
    c = a.Canvas(96, 96, a.rgb("#ffffff"))
    c.draw(a.box(48, 48, 40, 40, 12), a.rgb("#ffffff"))
    c.draw(a.ring(a.box(48, 48, 40, 40, 12), 5), INK)
    if on:
        c.draw(a.union(a.capsule(28, 50, 42, 66, 6), a.capsule(42, 66, 70, 30, 6)), a.rgb("#17a05f"))
    return c


def row():
    """A white rounded card with a soft grey rim; the row's tint colours it."""
    return a.slice_panel(128, 24, a.rgb("#ffffff"), a.rgb("#b8b4c8"), 3.0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=OUT, help="folder to write the sprites to (default data/shop)")
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    if list(ICONS) != SHOP_ICONS:
        raise SystemExit("make_shop_art.py: ICONS must follow SHOP_ICONS of make_desks.py")
    for name, make in ICONS.items():
        with open(os.path.join(out, "icon_" + name + ".png"), "wb") as f:
            f.write(make().png())
    for name, canvas in (("tick_on", tick(True)), ("tick_off", tick(False)), ("row", row())):
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(canvas.png())
    with open(os.path.join(out, "icons.json"), "w") as f:
        json.dump({"shopIcons": ["shop/icon_" + name for name in SHOP_ICONS],
                   "skinIcons": ["shop/icon_" + name for name in SKIN_ICONS],
                   "checkboxTicked": "shop/tick_on", "checkboxUnticked": "shop/tick_off", "uiSprite": "shop/row"},
                  f, indent=2)
        f.write("\n")
    with open(os.path.join(out, "slices.json"), "w") as f:
        json.dump({"borderOrder": "left, bottom, right, top (texels)",
                   "sprites": {"row.png": {"size": [128, 128], "border": [28, 28, 28, 28]}}}, f, indent=2)
        f.write("\n")
    print(f"{len(ICONS)} icons, ticks and the row sprite")


if __name__ == "__main__":
    main()
