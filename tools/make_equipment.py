#!/usr/bin/env python3
"""Builds the equipment and media-prop models and the candle's flame sprites.

Writes data/equipment/<kind>.gltf for the ten equipment templates, data/props/<prop>.gltf for the three media
props, data/equipment/flame_0.png ... flame_3.png and data/equipment/icon_lighter.png, the lighter's off-hand
icon (the shop sells no lighter, so its icons hold none; this one stands on the shop's round badge). Models are authored in kiln's axes (x right, y up,
z forward, metres) with the item's origin on the surface it stands on; an item's front (a lens, a beam, the
rods' tips) points along +z. Every part the equipment moves, lights or switches is a mesh of its own, with its
node named like the mesh (the EMF reader's "Light1" ... "Light5", the compass "Needle", the rods "Rod1" and
"Rod2", the lighter's "Flame", the UV light's "Beam", the clipboard's "InkBottle" and "InkContents", the
motion sensor's and camera's "Light"); a turning part's node sits on its pivot. Lights, the beam and the
flame are unlit so the key colours read exactly.

The props are each one mesh of several submeshes for one renderer: the photograph's picture is the material
"Photo" (textured 0 to 1 over the picture), the disc case's nine stills are "Shot1" ... "Shot9" in three rows
from the top left, and each prop has a "Label" surface for its 3D text.

Run it again after changing a model or sprite: python3 tools/make_equipment.py [--out DIR]
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gltf_kit import Part, Shape, rgb, write_gltf  # noqa: E402
import make_phone_art as art  # noqa: E402
import make_shop_art as shop  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data")
GENERATOR = "wispdeck tools/make_equipment.py"

PLASTIC_DARK = {"color": rgb("#2b2d33")}
PLASTIC_LIGHT = {"color": rgb("#e6e4de")}
METAL = {"color": rgb("#a7adb4")}
BRASS = {"color": rgb("#c9a441")}


def lit(color):
    return {"color": rgb(color), "unlit": True}


def clipboard():
    board = Shape().box((-0.115, 0.0, -0.16), (0.115, 0.006, 0.16))
    paper = Shape().box((-0.1, 0.006, -0.145), (0.1, 0.008, 0.12))
    clip = Shape().box((-0.05, 0.006, 0.12), (0.05, 0.02, 0.15)).box((-0.015, 0.02, 0.125), (0.015, 0.026, 0.145))
    # The bottle and its ink lie along +z from the pivot, one radius up: the game stands the bottle upright
    # by tilting it -90 degrees about x and pours it by tilting it back to -5, when it rests on its side on
    # the pivot's ground. Its yaw of 30 degrees then points the neck across the page's lower corner.
    bottle = Shape().cylinder((0.0, 0.0, 0.0), 0.022, 0.05, sides=8).cylinder((0.0, 0.05, 0.0), 0.01, 0.015, sides=6)
    bottle.turned("z").moved((0.0, 0.022, 0.0))
    ink = Shape().cylinder((0.0, 0.004, 0.0), 0.019, 0.03, sides=8, bottom=False).turned("z").moved((0.0, 0.022, 0.0))
    pivot = (-0.125, 0.0, -0.13)    # beside the board, so tipping it pours onto the page
    parts = [Part("Board", board, "Hardboard"), Part("Paper", paper, "Paper"), Part("Clip", clip, "Metal"),
             Part("InkBottle", bottle, "Glass", pivot=pivot), Part("InkContents", ink, "Ink", pivot=pivot)]
    materials = {"Hardboard": {"color": rgb("#8a5a32")}, "Paper": {"color": rgb("#f7f4ea")}, "Metal": METAL,
                 "Glass": {"color": rgb("#6f8fb0"), "alpha": 0.55, "blend": True}, "Ink": {"color": rgb("#15163a")}}
    return parts, materials


def motion():
    # A squat sensor with its dome on top: it watches along its own up axis, so on the floor it looks at the
    # ceiling and on a wall straight out into the room.
    body = Shape().box((-0.04, 0.0, -0.04), (0.04, 0.035, 0.04))
    collar = Shape().cylinder((0.0, 0.035, 0.0), 0.031, 0.006, sides=12, bottom=False)
    lens = Shape().sphere((0.0, 0.041, 0.0), 0.026, rings=4, sides=12, squash=0.7)
    light = Shape().centred_box((0.022, 0.018, 0.041), (0.008, 0.008, 0.003))
    parts = [Part("Body", body, "Casing"), Part("Collar", collar, "Trim"), Part("Lens", lens, "Lens"),
             Part("Light", light, "Led")]
    materials = {"Casing": PLASTIC_LIGHT, "Trim": {"color": rgb("#8c9096")},
                 "Lens": {"color": rgb("#f0f0ff"), "alpha": 0.8, "blend": True}, "Led": lit("#ff2a2a")}
    return parts, materials


def emf():
    body = Shape().box((-0.035, 0.0, -0.07), (0.035, 0.025, 0.07))
    face = Shape().box((-0.03, 0.025, -0.06), (0.03, 0.027, 0.02))
    parts = [Part("Body", body, "Casing"), Part("Face", face, "Face")]
    colors = ["#22e04a", "#9be22a", "#f2e21c", "#ff9a1a", "#ff2a1e"]
    materials = {"Casing": PLASTIC_DARK, "Face": {"color": rgb("#3f444c")}}
    for k in range(5):
        light = Shape().centred_box((-0.024 + k * 0.012, 0.028, 0.045), (0.008, 0.004, 0.012))
        parts.append(Part("Light%d" % (k + 1), light, "Light%d" % (k + 1)))
        materials["Light%d" % (k + 1)] = lit(colors[k])
    return parts, materials


def candle():
    wax = Shape().cylinder((0.0, 0.0, 0.0), 0.02, 0.12, sides=10)
    wick = Shape().centred_box((0.0, 0.126, 0.0), (0.003, 0.012, 0.003))
    return [Part("Wax", wax, "Wax"), Part("Wick", wick, "Wick")], {"Wax": {"color": rgb("#f3e7c9")},
                                                                   "Wick": {"color": rgb("#222222")}}


def lighter():
    body = Shape().box((-0.012, 0.0, -0.022), (0.012, 0.06, 0.022))
    cap = Shape().box((-0.012, 0.06, -0.022), (0.012, 0.072, 0.022))
    flame = Shape().cylinder((0.0, 0.0, 0.0), 0.007, 0.03, sides=6, top_radius=0.0)
    parts = [Part("Body", body, "Plastic"), Part("Cap", cap, "Metal"),
             Part("Flame", flame, "Flame", pivot=(0.0, 0.072, 0.01))]
    return parts, {"Plastic": {"color": rgb("#c8352b")}, "Metal": METAL, "Flame": lit("#ffb43a")}


def compass():
    case = Shape().cylinder((0.0, 0.0, 0.0), 0.04, 0.014, sides=14)
    face = Shape().cylinder((0.0, 0.014, 0.0), 0.034, 0.001, sides=14, bottom=False)
    needle = Shape()
    needle.face([(0.0, 0.0, 0.028), (-0.005, 0.0, 0.0), (0.005, 0.0, 0.0)], (0, 1, 0))
    tail = Shape().face([(0.0, 0.0, -0.028), (0.005, 0.0, 0.0), (-0.005, 0.0, 0.0)], (0, 1, 0))
    parts = [Part("Case", case, "Brass"), Part("Face", face, "Face"),
             Part("Needle", pieces=[(needle, "North"), (tail, "South")], pivot=(0.0, 0.017, 0.0))]
    return parts, {"Brass": BRASS, "Face": {"color": rgb("#f4efe2")}, "North": {"color": rgb("#d22a2a")},
                   "South": {"color": rgb("#e8e8e8")}}


def dowsing():
    def rod():
        shape = Shape().cylinder((0.0, 0.0, 0.0), 0.008, 0.1, sides=6)             # sleeve held in the hand
        shape.bar((0.0, 0.1, 0.0), (0.0, 0.11, 0.0), 0.004).bar((0.0, 0.108, 0.0), (0.0, 0.108, 0.3), 0.004)
        return shape
    parts = [Part("Rod1", pieces=[(rod(), "Copper")], pivot=(-0.06, 0.0, 0.0)),
             Part("Rod2", pieces=[(rod(), "Copper")], pivot=(0.06, 0.0, 0.0))]
    return parts, {"Copper": {"color": rgb("#c7703a")}}


def bell():
    cup = Shape().cylinder((0.0, 0.0, 0.0), 0.045, 0.06, sides=12, top_radius=0.022, bottom=False)
    cup.sphere((0.0, 0.06, 0.0), 0.022, rings=3, sides=12, squash=0.6)
    handle = Shape().cylinder((0.0, 0.07, 0.0), 0.008, 0.08, sides=8).sphere((0.0, 0.155, 0.0), 0.014, rings=4)
    clapper = Shape().sphere((0.0, -0.045, 0.0), 0.01, rings=4, sides=6).bar((0.0, -0.04, 0.0), (0.0, 0.0, 0.0), 0.003)
    parts = [Part("Bell", cup, "Brass"), Part("Handle", handle, "Wood"),
             Part("Clapper", clapper, "Metal", pivot=(0.0, 0.055, 0.0))]
    return parts, {"Brass": BRASS, "Wood": {"color": rgb("#5a3a22")}, "Metal": METAL}


def uv():
    body = Shape().cylinder((0.0, 0.0, 0.0), 0.018, 0.16, sides=10).turned("z").moved((0.0, 0.02, -0.08))
    head = Shape().cylinder((0.0, 0.0, 0.0), 0.026, 0.04, sides=10, top_radius=0.03).turned("z").moved((0.0, 0.02, 0.08))
    lens = Shape().cylinder((0.0, 0.0, 0.0), 0.026, 0.002, sides=10, bottom=False).turned("z").moved((0.0, 0.02, 0.12))
    beam = Shape().cylinder((0.0, 0.0, 0.0), 0.03, 1.2, sides=12, top_radius=0.3, top=False, bottom=False)
    beam.turned("z")
    parts = [Part("Body", body, "Casing"), Part("Head", head, "Casing"), Part("Lens", lens, "Glow"),
             Part("Beam", beam, "Beam", pivot=(0.0, 0.02, 0.122))]
    return parts, {"Casing": {"color": rgb("#3b2a5c")}, "Glow": lit("#b48cff"),
                   "Beam": {"color": rgb("#9a6bff"), "alpha": 0.25, "unlit": True, "blend": True, "double": True}}


def livecamera():
    body = Shape().box((-0.045, 0.012, -0.07), (0.045, 0.085, 0.05))
    lens = Shape().cylinder((0.0, 0.0, 0.0), 0.025, 0.04, sides=10).turned("z").moved((0.0, 0.048, 0.05))
    feet = Shape().box((-0.04, 0.0, -0.06), (0.04, 0.012, 0.04))
    light = Shape().centred_box((0.03, 0.075, 0.051), (0.008, 0.008, 0.004))
    # The dark glass of the back screen; the game lays its pictures just behind it.
    screen = Shape().face([(0.04, 0.019, -0.0705), (-0.04, 0.019, -0.0705), (-0.04, 0.078, -0.0705),
                           (0.04, 0.078, -0.0705)], (0, 0, -1))
    parts = [Part("Body", body, "Casing"), Part("Lens", lens, "Lens"), Part("Feet", feet, "Rubber"),
             Part("Light", light, "Tally"), Part("Screen", screen, "Glass")]
    return parts, {"Casing": {"color": rgb("#4a5058")}, "Lens": {"color": rgb("#111318")},
                   "Rubber": {"color": rgb("#1c1c1c")}, "Tally": lit("#ff2a2a"), "Glass": lit("#0b0e12")}


EQUIPMENT = {
    "clipboard": clipboard, "motion": motion, "emf": emf, "candle": candle, "lighter": lighter,
    "compass": compass, "dowsing": dowsing, "bell": bell, "uv": uv, "livecamera": livecamera,
}


# --- media props -------------------------------------------------------------------------------------------

def photograph():
    """An instant print lying face up: white card, the picture on its upper part, the label strip below."""
    card = Shape().box((-0.045, 0.0, -0.055), (0.045, 0.002, 0.055))
    picture = Shape().face([(-0.038, 0.0021, -0.022), (0.038, 0.0021, -0.022), (0.038, 0.0021, 0.048),
                            (-0.038, 0.0021, 0.048)], (0, 1, 0), uvs=[(0, 0), (1, 0), (1, 1), (0, 1)])
    label = Shape().face([(-0.038, 0.0021, -0.05), (0.038, 0.0021, -0.05), (0.038, 0.0021, -0.027),
                          (-0.038, 0.0021, -0.027)], (0, 1, 0))
    parts = [Part("Photograph", pieces=[(card, "Card"), (picture, "Photo"), (label, "Label")])]
    return parts, {"Card": {"color": rgb("#f6f4ee")}, "Photo": {"color": (1.0, 1.0, 1.0), "unlit": True},
                   "Label": {"color": rgb("#fffbe6")}}


def dvd():
    """A slim disc case lying face up: nine stills in three rows on the cover, a label strip at the bottom."""
    case = Shape().box((-0.065, 0.0, -0.09), (0.065, 0.012, 0.09))
    pieces = [(case, "Case")]
    materials = {"Case": {"color": rgb("#1d2230")}}
    size, gap = 0.036, 0.006
    for row in range(3):
        for column in range(3):
            n = row * 3 + column + 1
            x0 = -0.057 + column * (size + gap)
            z1 = 0.082 - row * (size + gap)
            shot = Shape().face([(x0, 0.0121, z1 - size), (x0 + size, 0.0121, z1 - size), (x0 + size, 0.0121, z1),
                                 (x0, 0.0121, z1)], (0, 1, 0), uvs=[(0, 0), (1, 0), (1, 1), (0, 1)])
            pieces.append((shot, "Shot%d" % n))
            materials["Shot%d" % n] = {"color": (1.0, 1.0, 1.0), "unlit": True}
    label = Shape().face([(-0.057, 0.0121, -0.082), (0.057, 0.0121, -0.082), (0.057, 0.0121, -0.05),
                          (-0.057, 0.0121, -0.05)], (0, 1, 0))
    pieces.append((label, "Label"))
    materials["Label"] = {"color": rgb("#fffbe6")}
    return [Part("Disc", pieces=pieces)], materials


def cassette():
    shell = Shape().box((-0.05, 0.0, -0.032), (0.05, 0.012, 0.032))
    label = Shape().face([(-0.042, 0.0121, -0.012), (0.042, 0.0121, -0.012), (0.042, 0.0121, 0.026),
                          (-0.042, 0.0121, 0.026)], (0, 1, 0))
    reels = Shape()
    for x in (-0.022, 0.022):
        reels.cylinder((x, 0.0121, 0.006), 0.009, 0.0005, sides=8, bottom=False)
    window = Shape().face([(-0.03, 0.0122, -0.002), (0.03, 0.0122, -0.002), (0.03, 0.0122, 0.014),
                           (-0.03, 0.0122, 0.014)], (0, 1, 0))
    parts = [Part("Cassette", pieces=[(shell, "Shell"), (label, "Label"), (window, "Window"), (reels, "Reels")])]
    return parts, {"Shell": {"color": rgb("#202024")}, "Label": {"color": rgb("#f2d36b")},
                   "Window": {"color": rgb("#4b4038")}, "Reels": {"color": rgb("#e8e8e8")}}


PROPS = {"photograph": photograph, "dvd": dvd, "cassette": cassette}


# --- flame sprites -----------------------------------------------------------------------------------------

FLAME_SIZE = (64, 128)


def flame(frame):
    """A candle flame: a teardrop of warm light leaning a little left or right, a pale core, a soft glow."""
    width, height = FLAME_SIZE
    canvas = art.Canvas(width, height, art.rgb("#ffb43a"))
    lean = (-3.0, 1.5, 3.0, -1.5)[frame]
    stretch = (1.0, 1.06, 0.96, 1.03)[frame]
    cx, base = width / 2, height - 18

    def drop(scale):
        r = 15 * scale
        tip = base - 78 * stretch * scale
        return art.blend(art.circle(cx, base - r, r), art.polygon([(cx - r * 0.8, base - r * 1.4),
                                                                   (cx + lean * scale, tip),
                                                                   (cx + r * 0.8, base - r * 1.4)]), 10)

    canvas.glow(drop(1.0), art.rgb("#ff8a1e"), 14, opacity=0.5)
    canvas.draw(drop(1.0), art.vertical(art.rgb("#ff7a18"), art.rgb("#ffc24a"), base - 80, base))
    canvas.draw(drop(0.62), art.rgb("#ffe7a0"))
    canvas.draw(art.circle(cx, base - 6, 5), art.rgb("#6a8cff", 0.8))
    return canvas


def lighter_icon():
    """A red lighter with its steel cap open and a flame over the wheel, on the shop's badge."""
    c = shop.disc(art.rgb("#2c2a4a"))
    c.draw(art.box(60, 80, 18, 26, 4), art.rgb("#c8352b"))
    c.draw(art.box(56, 82, 3, 20, 1.5), art.rgb("#e0625a"))
    c.draw(art.box(60, 50, 18, 6, 2), art.rgb("#a7adb4"))
    c.draw(art.circle(70, 42, 5), art.rgb("#6d747c"))
    flame_shape = art.blend(art.circle(56, 34, 7), art.polygon([(50, 31), (57, 10), (63, 31)]), 6)
    c.glow(flame_shape, art.rgb("#ff8a1e"), 8, opacity=0.6)
    c.draw(flame_shape, art.vertical(art.rgb("#ffc24a"), art.rgb("#ff7a18"), 10, 41))
    c.draw(art.blend(art.circle(56, 35, 3.5), art.polygon([(53, 34), (56.5, 22), (60, 34)]), 3), art.rgb("#ffe7a0"))
    return c


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=OUT, help="content folder to write equipment/ and props/ to (default data)")
    out = parser.parse_args().out
    for folder, models in (("equipment", EQUIPMENT), ("props", PROPS)):
        os.makedirs(os.path.join(out, folder), exist_ok=True)
        for name, make in models.items():
            parts, materials = make()
            triangles = write_gltf(os.path.join(out, folder, name + ".gltf"), name, GENERATOR, parts, materials)
            print(f"{folder}/{name}.gltf: {triangles} triangles")
    for frame in range(4):
        with open(os.path.join(out, "equipment", "flame_%d.png" % frame), "wb") as f:
            f.write(flame(frame).png())
    with open(os.path.join(out, "equipment", "icon_lighter.png"), "wb") as f:
        f.write(lighter_icon().png())


if __name__ == "__main__":
    main()
