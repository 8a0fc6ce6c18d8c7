#!/usr/bin/env python3
"""Builds the desk skins and the shop catalogue: data/desks/*.gltf and data/catalog.json.

Each desk model is authored in the desk's own frame: origin on the floor at the desk's centre, y up, +z
towards the player (the placement cursor turns the desk to face the camera), so the monitor stands at the back
(-z). Its parts are separate meshes, named as the skin's "meshes" entries list them, each with its own
material; kiln registers a glTF material at "<model path>/<material name>", which is the path a skin's
"material" names (written "Assets/Resources/" + path + ".mat", a material that lives inside the model).

The catalogue's skin entries carry each desk's layout (footprint, monitor, five evidence holders, twenty
equipment spawn poses) next to its shop keys; every item id the game relies on is listed, with prices that
fit the tutorial's budget (200 money before the EMF reader, 2250 more before the other five of its items).
The order of SHOP_ICONS is the order of the shop's `shopIcons` list (tools/make_shop_art.py draws it); the
skins' pictures lead it, so a skin's `icon` names the same picture in `shopIcons` and `skinIcons`.

Run it again after changing a desk or the catalogue: python3 tools/make_desks.py [--out DIR]
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gltf_kit import Part, Shape, rgb, write_gltf  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data")
GENERATOR = "wispdeck tools/make_desks.py"

# The shop's picture list, by index. The first entries are also the skins app's list.
SKIN_ICONS = ["desk_basic", "desk_trunk", "desk_lab"]
SHOP_ICONS = SKIN_ICONS + [
    "equipment", "app", "upgrade", "skin",
    "emf", "candles", "clipboard", "uv", "motionsensor", "livecamera", "compass", "dowsingrod", "bell",
    "video", "sound", "freeticket", "advert", "upgrade_plus",
]


def icon(name):
    return SHOP_ICONS.index(name)


# --- desk models -------------------------------------------------------------------------------------------

def basic_desk():
    """A folding work table: birch top, grey steel legs with cross braces, a slatted lower shelf."""
    top = Shape().box((-0.6, 0.71, -0.3), (0.6, 0.75, 0.3))
    frame = Shape()
    for x in (-0.56, 0.56):
        for z in (-0.26, 0.26):
            frame.box((x - 0.018, 0.0, z - 0.018), (x + 0.018, 0.71, z + 0.018))
        frame.bar((x, 0.05, -0.26), (x, 0.69, 0.26), 0.014)
        frame.bar((x, 0.69, -0.26), (x, 0.05, 0.26), 0.014)
    frame.box((-0.56, 0.66, -0.275), (0.56, 0.71, -0.245))     # apron at the back
    frame.box((-0.56, 0.66, 0.245), (0.56, 0.71, 0.275))       # and at the front
    shelf = Shape()
    for k in range(5):
        z = -0.22 + k * 0.11
        shelf.box((-0.54, 0.19, z - 0.04), (0.54, 0.21, z + 0.04))
    shelf.box((-0.55, 0.17, -0.25), (-0.53, 0.19, 0.25)).box((0.53, 0.17, -0.25), (0.55, 0.19, 0.25))
    parts = [Part("DeskTop", top, "Birch"), Part("DeskFrame", frame, "Steel"), Part("DeskShelf", shelf, "Birch")]
    materials = {"Birch": {"color": rgb("#c8a77a")}, "Steel": {"color": rgb("#6d737a")}}
    return parts, materials


def trunk_desk():
    """An old steamer trunk with its lid thrown open behind it: leather body, brass bands and corners."""
    body = Shape().box((-0.5, 0.0, -0.26), (0.5, 0.5, 0.28))
    lid = Shape().box((-0.5, 0.5, -0.3), (0.5, 1.02, -0.26))      # standing up at the back, inside facing +z
    lid.box((-0.46, 0.54, -0.26), (0.46, 0.98, -0.25))               # lining panel
    bands = Shape()
    for x in (-0.3, 0.3):
        bands.box((x - 0.03, 0.0, 0.28), (x + 0.03, 0.5, 0.29))           # front straps
        bands.box((x - 0.03, 0.5, -0.31), (x + 0.03, 1.02, -0.3))        # over the lid
    for x in (-0.5, 0.5):
        for z in (-0.26, 0.28):
            bands.centred_box((x, 0.03, z), (0.05, 0.06, 0.05))            # corner caps
            bands.centred_box((x, 0.47, z), (0.05, 0.06, 0.05))
    bands.centred_box((0.0, 0.44, 0.292), (0.08, 0.09, 0.012))            # lock plate
    parts = [Part("TrunkBody", body, "Leather"), Part("TrunkLid", lid, "Lining"), Part("TrunkBands", bands, "Brass")]
    materials = {"Leather": {"color": rgb("#6b3b24")}, "Lining": {"color": rgb("#7c2f3a")},
                 "Brass": {"color": rgb("#c9a441")}}
    return parts, materials


def lab_desk():
    """A long steel workbench with a green pegboard and a shelf running along the back."""
    top = Shape().box((-0.9, 0.86, -0.35), (0.9, 0.9, 0.35))
    frame = Shape()
    for x in (-0.86, 0.86):
        for z in (-0.31, 0.31):
            frame.box((x - 0.025, 0.0, z - 0.025), (x + 0.025, 0.86, z + 0.025))
        frame.box((x - 0.02, 0.12, -0.31), (x + 0.02, 0.16, 0.31))          # side rails
    frame.box((-0.86, 0.12, 0.29), (0.86, 0.16, 0.33))                        # foot rail
    frame.box((-0.9, 0.9, -0.35), (-0.86, 1.62, -0.31)).box((0.86, 0.9, -0.35), (0.9, 1.62, -0.31))  # uprights
    pegboard = Shape().box((-0.86, 0.9, -0.35), (0.86, 1.6, -0.33))
    shelf = Shape().box((-0.86, 1.3, -0.33), (0.86, 1.32, -0.17))
    for x in (-0.6, 0.0, 0.6):
        shelf.bar((x, 1.3, -0.18), (x, 1.12, -0.33), 0.02)                    # brackets
    parts = [Part("BenchTop", top, "Zinc"), Part("BenchFrame", frame, "Enamel"),
             Part("Pegboard", pegboard, "Pegboard"), Part("BenchShelf", shelf, "Zinc")]
    materials = {"Zinc": {"color": rgb("#b9c2c8")}, "Enamel": {"color": rgb("#2f4f6f")},
                 "Pegboard": {"color": rgb("#5f8a5a")}}
    return parts, materials


# --- skin layouts ------------------------------------------------------------------------------------------

SPAWN_ORDER = ["emf", "bell", "compass", "dowsing", "clipboard_1", "clipboard_2", "motion_1", "motion_2",
               "motion_3", "motion_4", "uv_1", "uv_2", "candle_1", "candle_2", "candle_3", "lighter", "camera_1",
               "camera_2", "camera_3", "camera_4"]


def vec(x, y, z):
    return {"x": round(x, 4), "y": round(y, 4), "z": round(z, 4)}


def pose(x, y, z, yaw=0.0, pitch=0.0, roll=0.0):
    return {"position": vec(x, y, z), "rotation": vec(pitch, yaw, roll)}


BASIC = {
    "monitor": pose(0.0, 0.75, -0.18),
    "holders": [pose(x, 0.75, 0.2, yaw) for x, yaw in ((-0.26, 4), (-0.13, -3), (0.0, 2), (0.13, -4), (0.26, 3))],
    "spawns": {
        "emf": pose(0.36, 0.75, 0.18, -15), "bell": pose(0.52, 0.75, -0.2), "compass": pose(0.52, 0.75, 0.16),
        "dowsing": pose(0.36, 0.75, -0.05, 90), "clipboard_1": pose(-0.44, 0.75, 0.06, 8),
        "clipboard_2": pose(-0.44, 0.765, 0.06, -6),
        "motion_1": pose(-0.48, 0.21, 0.1), "motion_2": pose(-0.36, 0.21, 0.1),
        "motion_3": pose(-0.48, 0.21, -0.1), "motion_4": pose(-0.36, 0.21, -0.1),
        "uv_1": pose(0.24, 0.75, -0.14, 80), "uv_2": pose(0.24, 0.75, -0.22, 80),
        "candle_1": pose(-0.52, 0.75, -0.2), "candle_2": pose(-0.44, 0.75, -0.24), "candle_3": pose(-0.36, 0.75, -0.2),
        "lighter": pose(-0.28, 0.75, -0.1, 30),
        "camera_1": pose(-0.1, 0.21, 0.05), "camera_2": pose(0.08, 0.21, 0.05),
        "camera_3": pose(0.26, 0.21, 0.05), "camera_4": pose(0.44, 0.21, 0.05),
    },
}

TRUNK = {
    "monitor": pose(0.0, 0.5, -0.18),
    "holders": [pose(x, 0.5, 0.2, yaw) for x, yaw in ((-0.3, 25), (-0.15, 12), (0.0, 0), (0.15, -12), (0.3, -25))],
    "spawns": {
        "emf": pose(0.3, 0.5, 0.04, -35), "bell": pose(0.42, 0.5, -0.18), "compass": pose(0.42, 0.5, 0.06),
        "dowsing": pose(0.28, 0.5, -0.14, 60), "clipboard_1": pose(-0.34, 0.5, 0.02, 25),
        "clipboard_2": pose(-0.34, 0.515, 0.02, 40),
        "motion_1": pose(-0.44, 0.5, -0.2, 45), "motion_2": pose(-0.44, 0.5, 0.16, -45),
        "motion_3": pose(-0.2, 0.5, -0.2, 20), "motion_4": pose(0.2, 0.5, -0.2, -20),
        "uv_1": pose(0.16, 0.5, 0.08, 120), "uv_2": pose(0.16, 0.5, 0.0, 120),
        "candle_1": pose(-0.1, 0.5, 0.08), "candle_2": pose(-0.04, 0.5, 0.1), "candle_3": pose(0.02, 0.5, 0.08),
        "lighter": pose(0.08, 0.5, 0.09, -40),
        "camera_1": pose(-0.55, 0.0, 0.42, 20), "camera_2": pose(-0.25, 0.0, 0.42, 10),
        "camera_3": pose(0.25, 0.0, 0.42, -10), "camera_4": pose(0.55, 0.0, 0.42, -20),
    },
}

LAB = {
    "monitor": pose(0.5, 0.9, -0.2, -10),
    "holders": [pose(x, 0.9, 0.24) for x in (-0.56, -0.42, -0.28, -0.14, 0.0)],
    "spawns": {
        "emf": pose(0.2, 0.9, 0.18, 90), "bell": pose(-0.75, 1.32, -0.25), "compass": pose(-0.6, 1.32, -0.25),
        "dowsing": pose(0.8, 0.9, 0.05, 0), "clipboard_1": pose(-0.72, 0.9, 0.05, 90),
        "clipboard_2": pose(-0.72, 0.9, -0.2, 90),
        "motion_1": pose(-0.3, 1.32, -0.25), "motion_2": pose(-0.15, 1.32, -0.25),
        "motion_3": pose(0.0, 1.32, -0.25), "motion_4": pose(0.15, 1.32, -0.25),
        "uv_1": pose(0.32, 0.9, 0.18, 90), "uv_2": pose(0.44, 0.9, 0.18, 90),
        "candle_1": pose(-0.45, 0.9, -0.18), "candle_2": pose(-0.38, 0.9, -0.22), "candle_3": pose(-0.31, 0.9, -0.18),
        "lighter": pose(-0.22, 0.9, -0.12, 90),
        "camera_1": pose(0.35, 1.32, -0.25), "camera_2": pose(0.5, 1.32, -0.25),
        "camera_3": pose(0.65, 1.32, -0.25), "camera_4": pose(0.8, 1.32, -0.25),
    },
}

# id, shop text, price, level, description, model builder, shown meshes (name, collision), layout, footprint
DESKS = [
    ("desk_basic", "FOLDING TABLE", 0, -1, "The trusty folding table every investigator starts with.", basic_desk,
     [("DeskTop", True), ("DeskFrame", False), ("DeskShelf", True)], BASIC, (0.6, 0.375, 0.3)),
    ("desk_trunk", "STEAMER TRUNK", 1500, 2,
     "A well travelled trunk with its lid thrown open. Cameras wait on the floor in front.", trunk_desk,
     [("TrunkBody", True), ("TrunkLid", True), ("TrunkBands", False)], TRUNK, (0.55, 0.5, 0.45)),
    ("desk_lab", "LAB WORKBENCH", 4000, 5,
     "A long steel bench with a pegboard shelf: room for everything, and it looks the part.", lab_desk,
     [("BenchTop", True), ("BenchFrame", False), ("Pegboard", True), ("BenchShelf", True)], LAB, (0.9, 0.8, 0.35)),
]


def skin_entry(desk):
    skin_id, text, price, level, description, _, meshes, layout, space = desk
    model = "desks/" + skin_id
    entry = item(skin_id, "skin", text, price, level, "", icon(skin_id), description)
    entry["appearance"] = {
        "model": "Assets/Resources/" + model + ".gltf",
        "meshes": [{"mesh": name, "collision": collision,
                    "material": "Assets/Resources/" + model + "/" + material_of(desk, name) + ".mat"}
                   for name, collision in meshes],
        "modelScale": 1.0,
        "modelOffset": vec(0, 0, 0),
        "spaceSize": vec(*space),
    }
    entry["monitor_spawn"] = layout["monitor"]
    for k, holder in enumerate(layout["holders"]):
        entry["evidence_%d_spawn" % (k + 1)] = holder
    entry["equipment_spawns"] = {name: layout["spawns"][name] for name in SPAWN_ORDER}
    return entry


def material_of(desk, mesh):
    parts, _ = desk[5]()
    return next(part.material for part in parts if part.name == mesh)


# --- shop entries ------------------------------------------------------------------------------------------

def item(item_id, section, text, price, level, required, icon_index, description, ad=False):
    return {"id": item_id, "type": section, "text": text, "price": price, "requiredLevel": level,
            "requiredId": required, "icon": icon_index, "description": description, "ad": ad}


def catalogue():
    category = [
        item("equipment", "category", "EQUIPMENT", -1, -1, "", icon("equipment"), "Tools for the desk."),
        item("app", "category", "APPS", -1, -1, "", icon("app"), "More apps for your phone."),
        item("upgrade", "category", "UPGRADES", -1, -1, "", icon("upgrade"), "More of what works, and tickets."),
        item("skin", "category", "DESK SKINS", -1, -1, "", icon("skin"), "A new look for your desk."),
    ]
    # The tutorial buys the first six in this order, with 200 money for the EMF reader and 2250 more (plus
    # whatever is left) for the other five: 150, then 250 + 300 + 450 + 500 + 700 = 2200 of 2300.
    equipment = [
        item("emf", "equipment", "EMF READER", 150, -1, "", icon("emf"),
             "Five lights for electromagnetic spikes. Beeps when a presence comes close."),
        item("candles", "equipment", "CANDLES", 250, -1, "", icon("candles"),
             "Three candles and a lighter. A draught nobody made blows them out."),
        item("clipboard", "equipment", "CLIPBOARD", 300, -1, "", icon("clipboard"),
             "A page and a bottle of ink. Leave it alone and see whether something writes."),
        item("uv", "equipment", "UV LIGHT", 450, 1, "", icon("uv"),
             "Reveals handprints nobody can see. Mount it on a tripod to keep it shining."),
        item("motionsensor", "equipment", "MOTION SENSOR", 500, 1, "", icon("motionsensor"),
             "Lights up when something walks past it."),
        item("livecamera", "equipment", "LIVE CAMERA", 700, 1, "motionsensor", icon("livecamera"),
             "Put it on a tripod and watch the room from the desk's monitor."),
        item("compass", "equipment", "COMPASS", 800, 2, "", icon("compass"),
             "Points north, unless something pulls the needle away."),
        item("dowsingrod", "equipment", "DOWSING RODS", 1200, 3, "compass", icon("dowsingrod"),
             "Hold them and face a haunted spot: the rods cross."),
        item("bell", "equipment", "BELL", 1600, 4, "", icon("bell"),
             "Rings when the air stirs around it."),
    ]
    app = [
        item("video", "app", "VIDEO APP", 900, 2, "", icon("video"),
             "Records 15 seconds of video for evidence that moves."),
        item("sound", "app", "SOUND RECORDER", 700, 2, "", icon("sound"),
             "Records 15 seconds of sound. Listen closely for words."),
    ]
    plus = icon("upgrade_plus")
    upgrade = [
        item("freeticket", "upgrade", "FREE TICKET", 0, -1, "", icon("freeticket"),
             "One free analysis ticket a day. Hold up to five."),
        item("adticket", "upgrade", "BONUS TICKET", -1, -1, "", icon("advert"),
             "Watch a short advert for a ticket that speeds up an analysis.", ad=True),
        item("clipboardupgrade1", "upgrade", "SECOND CLIPBOARD", 600, 2, "clipboard", plus,
             "Another clipboard for a second room."),
        item("motionsensorupgrade1", "upgrade", "MOTION SENSOR II", 700, 2, "motionsensor", plus,
             "A second motion sensor."),
        item("motionsensorupgrade2", "upgrade", "MOTION SENSOR III", 1000, 4, "motionsensorupgrade1", plus,
             "A third motion sensor."),
        item("motionsensorupgrade3", "upgrade", "MOTION SENSOR IV", 1400, 6, "motionsensorupgrade2", plus,
             "A fourth motion sensor: cover every doorway."),
        item("uvupgrade1", "upgrade", "SECOND UV LIGHT", 900, 3, "uv", plus,
             "Another UV light, for one hand and one tripod."),
        item("cameraupgrade1", "upgrade", "LIVE CAMERA II", 1100, 3, "livecamera", plus,
             "A second live camera for the monitor."),
        item("cameraupgrade2", "upgrade", "LIVE CAMERA III", 1600, 5, "cameraupgrade1", plus,
             "A third live camera for the monitor."),
        item("cameraupgrade3", "upgrade", "LIVE CAMERA IV", 2200, 7, "cameraupgrade2", plus,
             "A fourth live camera: watch the whole house."),
    ]
    skin = [skin_entry(desk) for desk in DESKS]
    return {"category": category, "equipment": equipment, "app": app, "upgrade": upgrade, "skin": skin}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=OUT, help="content folder to write desks/ and catalog.json to (default data)")
    out = parser.parse_args().out
    os.makedirs(os.path.join(out, "desks"), exist_ok=True)
    for desk in DESKS:
        parts, materials = desk[5]()
        triangles = write_gltf(os.path.join(out, "desks", desk[0] + ".gltf"), desk[0], GENERATOR, parts, materials)
        print(f"desks/{desk[0]}.gltf: {triangles} triangles")
    with open(os.path.join(out, "catalog.json"), "w") as f:
        json.dump(catalogue(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
