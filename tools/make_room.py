#!/usr/bin/env python3
"""Builds the default virtual room: data/rooms/living_room.gltf and living_room.json.

The room is authored in kiln's axes (x right, y up, z forward, metres) and stored as is: the loader uses the
positions unchanged. Every triangle's front is the side out of which cross(b - a, c - a) points, the engine's
winding rule, and the room's shell faces into the room. Lighting is baked into the vertex colours (the
material is marked unlit) from an ambient term, the window and the floor lamp, so the camera feed looks lit.

Run it again after changing the layout: python3 tools/make_room.py
"""
import base64
import json
import math
import os
import random
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "rooms")

sys.path.insert(0, HERE)
from gltf_kit import add, cross, dot, mul, norm, sub  # noqa: E402

# Room shell: x -3..3, z -2..3, floor y 0, ceiling 2.6. The player starts at (0, 1.4, 0) facing +z.
X0, X1, Z0, Z1, H = -3.0, 3.0, -2.0, 3.0, 2.6
DOOR_Z0, DOOR_Z1, DOOR_H = 0.5, 1.4, 2.05          # doorway in the left wall (x = -3)
HALL_X0, HALL_Z0, HALL_Z1 = -7.0, 0.35, 1.55       # 1.2 m wide, 4 m long hallway
WINDOW = dict(z0=0.9, z1=2.3, y0=0.9, y1=2.1)      # in the right wall (x = 3)

LAMP_POS = (-2.45, 1.55, 2.45)

# What object detection may also take a piece for, as a share of the confidence of its own category.
CONFUSIONS = {
    "chair": {"couch": 0.4},
    "couch": {"chair": 0.5, "bed": 0.3},
    "table": {"desk": 0.6},
    "tv": {"monitor": 0.7, "laptop": 0.3},
    "cabinet": {"table": 0.4},
    "shelf": {"cabinet": 0.5},
    "plant": {"flower": 0.5},
    "lamp": {"plant": 0.2},
    "book": {"shelf": 0.3},
}
WINDOW_DIR = (-0.8, -0.45, -0.1)                  # light falling in through the window


def light_at(p, n, emissive=False):
    """Baked light reaching a surface point: warm ambient, window daylight, floor lamp."""
    if emissive:
        return (1.0, 1.0, 1.0)
    ambient = (0.42, 0.40, 0.38)
    # A little sky light from above, less near the floor.
    sky = 0.10 * max(0.0, n[1]) + 0.05 * min(1.0, p[1] / H)
    d = norm(mul(WINDOW_DIR, -1))
    day = 0.38 * max(0.0, dot(n, d)) * (0.6 + 0.4 * max(0.0, (p[0] - X0) / (X1 - X0)))
    to_lamp = sub(LAMP_POS, p)
    dist2 = dot(to_lamp, to_lamp)
    lamp = 0.95 * max(0.0, dot(n, norm(to_lamp))) / (1.0 + 0.55 * dist2)
    return (ambient[0] + sky + day * 0.92 + lamp * 1.0,
            ambient[1] + sky + day * 0.96 + lamp * 0.82,
            ambient[2] + sky + day * 1.00 + lamp * 0.58)


class Mesh:
    def __init__(self, name):
        self.name = name
        self.positions, self.normals, self.colors, self.indices = [], [], [], []

    def quad(self, a, b, c, d, normal, color, emissive=False):
        """Adds quad a-b-c-d (in order around its edge) with its front toward `normal`."""
        base = len(self.positions)
        for p in (a, b, c, d):
            self.positions.append(p)
            self.normals.append(normal)
            lit = light_at(p, normal, emissive)
            self.colors.append(tuple(min(1.0, color[i] * lit[i]) for i in range(3)))
        for tri in ((0, 1, 2), (0, 2, 3)):
            i, j, k = (base + t for t in tri)
            face = cross(sub(self.positions[j], self.positions[i]), sub(self.positions[k], self.positions[i]))
            if dot(face, normal) < 0:
                j, k = k, j
            self.indices += [i, j, k]

    def grid(self, origin, u, v, nu, nv, normal, color_of, emissive=False):
        """A plane cut into nu x nv quads so that baked light varies across it."""
        for i in range(nu):
            for j in range(nv):
                a = add(origin, add(mul(u, i / nu), mul(v, j / nv)))
                b = add(origin, add(mul(u, (i + 1) / nu), mul(v, j / nv)))
                c = add(origin, add(mul(u, (i + 1) / nu), mul(v, (j + 1) / nv)))
                d = add(origin, add(mul(u, i / nu), mul(v, (j + 1) / nv)))
                center = mul(add(a, c), 0.5)
                self.quad(a, b, c, d, normal, color_of(center, i, j), emissive)

    def box(self, lo, hi, color, inward=False, skip=(), cells=1):
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        s = -1.0 if inward else 1.0
        faces = {
            "+x": ((x1, y0, z0), (0, 0, z1 - z0), (0, y1 - y0, 0), (s, 0, 0)),
            "-x": ((x0, y0, z0), (0, 0, z1 - z0), (0, y1 - y0, 0), (-s, 0, 0)),
            "+y": ((x0, y1, z0), (x1 - x0, 0, 0), (0, 0, z1 - z0), (0, s, 0)),
            "-y": ((x0, y0, z0), (x1 - x0, 0, 0), (0, 0, z1 - z0), (0, -s, 0)),
            "+z": ((x0, y0, z1), (x1 - x0, 0, 0), (0, y1 - y0, 0), (0, 0, s)),
            "-z": ((x0, y0, z0), (x1 - x0, 0, 0), (0, y1 - y0, 0), (0, 0, -s)),
        }
        for key, (o, u, v, n) in faces.items():
            if key in skip:
                continue
            nu = max(1, int(round(math.sqrt(dot(u, u)) * cells)))
            nv = max(1, int(round(math.sqrt(dot(v, v)) * cells)))
            self.grid(o, u, v, nu, nv, n, lambda c, i, j: color)

    def cylinder(self, center, radius, height, color, sides=16, top=True):
        cx, cy, cz = center
        for k in range(sides):
            a0 = 2 * math.pi * k / sides
            a1 = 2 * math.pi * (k + 1) / sides
            p0 = (cx + radius * math.cos(a0), cy, cz + radius * math.sin(a0))
            p1 = (cx + radius * math.cos(a1), cy, cz + radius * math.sin(a1))
            n = norm((math.cos((a0 + a1) / 2), 0, math.sin((a0 + a1) / 2)))
            self.quad(p0, p1, add(p1, (0, height, 0)), add(p0, (0, height, 0)), n, color)
            if top:
                c = (cx, cy + height, cz)
                self.tri(c, add(p0, (0, height, 0)), add(p1, (0, height, 0)), (0, 1, 0), color)

    def tri(self, a, b, c, normal, color):
        base = len(self.positions)
        for p in (a, b, c):
            self.positions.append(p)
            self.normals.append(normal)
            lit = light_at(p, normal)
            self.colors.append(tuple(min(1.0, color[i] * lit[i]) for i in range(3)))
        face = cross(sub(b, a), sub(c, a))
        self.indices += [base, base + 1, base + 2] if dot(face, normal) >= 0 else [base, base + 2, base + 1]

    def sphere(self, center, radius, color, rings=8, sides=12, squash=1.0):
        def point(r, s):
            theta = math.pi * r / rings
            phi = 2 * math.pi * s / sides
            return (math.sin(theta) * math.cos(phi), math.cos(theta), math.sin(theta) * math.sin(phi))
        for r in range(rings):
            for s in range(sides):
                corners = [point(r, s), point(r + 1, s), point(r + 1, s + 1), point(r, s + 1)]
                ps = [add(center, (c[0] * radius, c[1] * radius * squash, c[2] * radius)) for c in corners]
                n = norm(mul(add(add(corners[0], corners[1]), add(corners[2], corners[3])), 0.25))
                self.quad(*ps, n, color)


def shade(color, amount):
    return tuple(max(0.0, min(1.0, c * amount)) for c in color)


def build():
    rng = random.Random(7)
    meshes, pieces = [], []

    def piece(mesh, category):
        meshes.append(mesh)
        if category:
            entry = {"node": mesh.name, "category": category}
            if category in CONFUSIONS:
                entry["confusions"] = CONFUSIONS[category]
            pieces.append(entry)

    # Floor: oak planks running along z, each plank its own tone.
    floor = Mesh("floor")
    plank_tones = [rng.uniform(0.86, 1.08) for _ in range(64)]
    oak = (0.62, 0.45, 0.30)
    floor.grid((X0, 0, Z0), (X1 - X0, 0, 0), (0, 0, Z1 - Z0), 30, 20, (0, 1, 0),
               lambda c, i, j: shade(oak, plank_tones[i % 64] * (0.97 if (j + i * 7) % 9 == 0 else 1.0)))
    piece(floor, "floor")

    ceiling = Mesh("ceiling")
    ceiling.grid((X0, H, Z0), (X1 - X0, 0, 0), (0, 0, Z1 - Z0), 12, 10, (0, -1, 0), lambda c, i, j: (0.93, 0.92, 0.90))
    piece(ceiling, "ceiling")

    walls = Mesh("walls")
    wall = (0.78, 0.74, 0.66)
    step = 0.25
    # Back wall (z = Z0) and front wall (z = Z1), facing in.
    walls.grid((X0, 0, Z0), (X1 - X0, 0, 0), (0, H, 0), 24, 10, (0, 0, 1), lambda c, i, j: wall)
    walls.grid((X0, 0, Z1), (X1 - X0, 0, 0), (0, H, 0), 24, 10, (0, 0, -1), lambda c, i, j: wall)
    # Left wall (x = X0) with the doorway cut out.
    for (z0, z1, y0, y1) in ((Z0, DOOR_Z0, 0, H), (DOOR_Z1, Z1, 0, H), (DOOR_Z0, DOOR_Z1, DOOR_H, H)):
        walls.grid((X0, y0, z0), (0, 0, z1 - z0), (0, y1 - y0, 0), max(1, int((z1 - z0) / step)),
                   max(1, int((y1 - y0) / step)), (1, 0, 0), lambda c, i, j: wall)
    # Right wall (x = X1) with the window cut out.
    w = WINDOW
    for (z0, z1, y0, y1) in ((Z0, w["z0"], 0, H), (w["z1"], Z1, 0, H), (w["z0"], w["z1"], 0, w["y0"]),
                             (w["z0"], w["z1"], w["y1"], H)):
        walls.grid((X1, y0, z0), (0, 0, z1 - z0), (0, y1 - y0, 0), max(1, int((z1 - z0) / step)),
                   max(1, int((y1 - y0) / step)), (-1, 0, 0), lambda c, i, j: wall)
    # Skirting boards.
    skirting = (0.92, 0.91, 0.88)
    walls.box((X0, 0, Z0), (X1, 0.08, Z0 + 0.015), skirting, skip=("-z",))
    walls.box((X0, 0, Z1 - 0.015), (X1, 0.08, Z1), skirting, skip=("+z",))
    piece(walls, "wall")

    window = Mesh("window")
    window.grid((X1 - 0.002, w["y0"], w["z0"]), (0, 0, w["z1"] - w["z0"]), (0, w["y1"] - w["y0"], 0), 2, 2,
                (-1, 0, 0), lambda c, i, j: (0.78, 0.88, 0.97), emissive=True)
    frame = (0.95, 0.95, 0.94)
    window.box((X1 - 0.06, w["y0"] - 0.05, w["z0"] - 0.05), (X1, w["y0"], w["z1"] + 0.05), frame)
    window.box((X1 - 0.06, w["y1"], w["z0"] - 0.05), (X1, w["y1"] + 0.05, w["z1"] + 0.05), frame)
    window.box((X1 - 0.05, w["y0"], (w["z0"] + w["z1"]) / 2 - 0.025), (X1, w["y1"], (w["z0"] + w["z1"]) / 2 + 0.025),
               frame)
    piece(window, "window")

    hall = Mesh("hallway")
    hall.box((HALL_X0, 0, HALL_Z0), (X0, DOOR_H + 0.3, HALL_Z1), (0.70, 0.68, 0.62), inward=True, skip=("+x",),
             cells=4)
    piece(hall, "wall")

    door = Mesh("door")
    door.box((X0 - 0.85, 0, HALL_Z1 - 0.05), (X0 - 0.05, DOOR_H - 0.02, HALL_Z1 - 0.01), (0.55, 0.36, 0.24))
    door.box((X0 - 0.02, 0, DOOR_Z0 - 0.06), (X0 + 0.02, DOOR_H + 0.06, DOOR_Z0), frame)
    door.box((X0 - 0.02, 0, DOOR_Z1), (X0 + 0.02, DOOR_H + 0.06, DOOR_Z1 + 0.06), frame)
    door.box((X0 - 0.02, DOOR_H, DOOR_Z0), (X0 + 0.02, DOOR_H + 0.06, DOOR_Z1), frame)
    piece(door, "door")

    rug = Mesh("rug")
    rug.box((-1.2, 0, -1.7), (1.2, 0.012, -0.3), (0.55, 0.20, 0.18), skip=("-y",), cells=4)
    rug.box((-1.05, 0.012, -1.55), (1.05, 0.014, -0.45), (0.74, 0.62, 0.44), skip=("-y",), cells=4)
    piece(rug, "rug")

    sofa = Mesh("sofa")
    fabric = (0.30, 0.40, 0.52)
    sofa.box((-1.0, 0.08, -2.0), (1.0, 0.45, -1.15), fabric, cells=4)           # seat base
    sofa.box((-1.0, 0.45, -2.0), (1.0, 0.92, -1.78), shade(fabric, 0.95), cells=4)  # back
    sofa.box((-1.0, 0.45, -1.78), (-0.82, 0.66, -1.15), shade(fabric, 0.92))       # arms
    sofa.box((0.82, 0.45, -1.78), (1.0, 0.66, -1.15), shade(fabric, 0.92))
    for x0 in (-0.8, 0.02):
        sofa.box((x0, 0.45, -1.76), (x0 + 0.78, 0.55, -1.18), shade(fabric, 1.08), cells=4)  # cushions
    for x in (-0.92, 0.92):
        for z in (-1.92, -1.22):
            sofa.box((x - 0.03, 0, z - 0.03), (x + 0.03, 0.08, z + 0.03), (0.2, 0.14, 0.1))
    piece(sofa, "couch")

    coffee = Mesh("coffee_table")
    wood = (0.45, 0.30, 0.19)
    coffee.box((-0.5, 0.40, -1.35), (0.5, 0.45, -0.75), wood, cells=4)
    for x in (-0.45, 0.45):
        for z in (-1.3, -0.8):
            coffee.box((x - 0.025, 0, z - 0.025), (x + 0.025, 0.40, z + 0.025), shade(wood, 0.8))
    coffee.cylinder((0.2, 0.45, -1.05), 0.045, 0.1, (0.85, 0.84, 0.80))           # a mug
    coffee.box((-0.35, 0.45, -1.2), (-0.05, 0.48, -0.95), (0.75, 0.25, 0.2))      # a magazine
    piece(coffee, "table")

    stand = Mesh("tv_stand")
    stand.box((-0.75, 0, 2.58), (0.75, 0.48, 2.98), (0.25, 0.22, 0.21), cells=4)
    piece(stand, "cabinet")
    tv = Mesh("tv")
    tv.box((-0.62, 0.58, 2.86), (0.62, 1.30, 2.92), (0.06, 0.06, 0.07), cells=4)
    tv.box((-0.58, 0.62, 2.855), (0.58, 1.26, 2.86), (0.10, 0.12, 0.15), cells=4)  # dark screen
    tv.box((-0.15, 0.48, 2.84), (0.15, 0.58, 2.94), (0.1, 0.1, 0.1))
    piece(tv, "tv")

    dining = Mesh("dining_table")
    oak_dark = (0.50, 0.34, 0.22)
    dining.box((1.45, 0.71, 0.1), (2.65, 0.75, 0.9), oak_dark, cells=4)  # top at 0.75 m
    for x in (1.52, 2.58):
        for z in (0.17, 0.83):
            dining.box((x - 0.03, 0, z - 0.03), (x + 0.03, 0.71, z + 0.03), shade(oak_dark, 0.85))
    piece(dining, "table")
    for name, z, back in (("chair_1", -0.35, -1), ("chair_2", 1.35, 1)):
        chair = Mesh(name)
        cz0, cz1 = z - 0.22, z + 0.22
        chair.box((1.83, 0.42, cz0), (2.27, 0.46, cz1), (0.36, 0.25, 0.17), cells=4)
        for x in (1.86, 2.24):
            for zz in (cz0 + 0.03, cz1 - 0.03):
                chair.box((x - 0.02, 0, zz - 0.02), (x + 0.02, 0.42, zz + 0.02), (0.3, 0.21, 0.14))
        bz = cz0 if back < 0 else cz1 - 0.04
        chair.box((1.83, 0.46, bz), (2.27, 0.95, bz + 0.04), (0.36, 0.25, 0.17))
        piece(chair, "chair")

    bookcase = Mesh("bookcase")
    case = (0.40, 0.28, 0.19)
    bx0, bx1, bz0, bz1 = 2.62, 2.98, -1.95, -1.05
    bookcase.box((bx0, 0, bz0), (bx1, 1.9, bz0 + 0.02), case)
    bookcase.box((bx0, 0, bz1 - 0.02), (bx1, 1.9, bz1), case)
    bookcase.box((bx1 - 0.02, 0, bz0), (bx1, 1.9, bz1), case)
    for y in (0.0, 0.45, 0.9, 1.35, 1.88):
        bookcase.box((bx0, y, bz0), (bx1, y + 0.02, bz1), case)
    piece(bookcase, "shelf")
    books = Mesh("books")
    palette = [(0.55, 0.15, 0.12), (0.15, 0.30, 0.50), (0.20, 0.42, 0.25), (0.75, 0.62, 0.30), (0.35, 0.20, 0.40),
               (0.85, 0.82, 0.75)]
    for shelf_y in (0.02, 0.47, 0.92, 1.37):
        z = bz0 + 0.04
        while z < bz1 - 0.1:
            width = rng.uniform(0.025, 0.05)
            height = rng.uniform(0.24, 0.36)
            books.box((bx0 + 0.05, shelf_y, z), (bx1 - 0.04, shelf_y + height, z + width), rng.choice(palette))
            z += width + 0.004
            if rng.random() < 0.08:
                z += 0.08
    piece(books, "book")

    plant = Mesh("plant")
    plant.cylinder((-2.55, 0, -1.55), 0.2, 0.38, (0.60, 0.32, 0.22))
    leaf = (0.22, 0.48, 0.22)
    for (dx, dy, dz, r) in ((0, 0.75, 0, 0.3), (0.15, 0.95, 0.08, 0.22), (-0.14, 1.05, -0.06, 0.2),
                            (0.05, 1.22, 0.02, 0.16)):
        plant.sphere((-2.55 + dx, dy, -1.55 + dz), r, shade(leaf, rng.uniform(0.85, 1.15)))
    plant.cylinder((-2.55, 0.38, -1.55), 0.025, 0.45, (0.30, 0.25, 0.12), sides=6)
    piece(plant, "plant")

    lamp = Mesh("floor_lamp")
    lx, _, lz = LAMP_POS
    lamp.cylinder((lx, 0, lz), 0.16, 0.03, (0.15, 0.15, 0.15))
    lamp.cylinder((lx, 0.03, lz), 0.015, 1.45, (0.2, 0.2, 0.2), sides=8)
    lamp.cylinder((lx, 1.40, lz), 0.22, 0.32, (1.0, 0.93, 0.75), sides=20)
    piece(lamp, "lamp")

    art = Mesh("picture")
    art.box((-0.9, 1.35, Z0 + 0.015), (0.9, 2.0, Z0 + 0.04), (0.15, 0.12, 0.1))
    art.box((-0.84, 1.41, Z0 + 0.04), (0.84, 1.94, Z0 + 0.045), (0.40, 0.55, 0.62), cells=6)
    piece(art, "picture")

    return meshes, pieces


def write(meshes, pieces):
    blob = bytearray()
    accessors, views, gltf_meshes, nodes = [], [], [], []

    def add_view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        return len(views) - 1

    for mesh in meshes:
        attrs = {}
        for key, values in (("POSITION", mesh.positions), ("NORMAL", mesh.normals), ("COLOR_0", mesh.colors)):
            data = b"".join(struct.pack("<3f", *v) for v in values)
            view = add_view(data, 34962)
            acc = {"bufferView": view, "componentType": 5126, "count": len(values), "type": "VEC3"}
            if key == "POSITION":
                acc["min"] = [min(v[i] for v in values) for i in range(3)]
                acc["max"] = [max(v[i] for v in values) for i in range(3)]
            accessors.append(acc)
            attrs[key] = len(accessors) - 1
        view = add_view(struct.pack("<%dI" % len(mesh.indices), *mesh.indices), 34963)
        accessors.append({"bufferView": view, "componentType": 5125, "count": len(mesh.indices), "type": "SCALAR"})
        gltf_meshes.append({"name": mesh.name,
                            "primitives": [{"attributes": attrs, "indices": len(accessors) - 1, "material": 0}]})
        nodes.append({"name": mesh.name, "mesh": len(gltf_meshes) - 1})

    gltf = {
        "asset": {"version": "2.0", "generator": "wispdeck tools/make_room.py"},
        "extensionsUsed": ["KHR_materials_unlit"],
        "scene": 0,
        "scenes": [{"name": "living_room", "nodes": list(range(len(nodes)))}],
        "nodes": nodes,
        "meshes": gltf_meshes,
        "materials": [{"name": "baked", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1]},
                       "extensions": {"KHR_materials_unlit": {}}}],
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()}],
    }
    with open(os.path.join(OUT, "living_room.gltf"), "w") as f:
        json.dump(gltf, f, separators=(",", ":"))

    info = {
        "name": "living room",
        "model": "living_room.gltf",
        "axes": "kiln: x right, y up, z forward, metres; positions are used as stored",
        "bounds": {"min": [HALL_X0, 0, Z0], "max": [X1, H, Z1]},
        "north": [0, 0, 1],
        "start": {"position": [0, 1.4, 0], "yaw": 0, "pitch": 0},
        "freeFloor": {"min": [-2.0, 0, -0.3], "max": [0.0, 0, 1.7]},
        "pieces": pieces,
        "lights": [
            {"name": "window", "kind": "directional", "position": [X1, 1.5, (WINDOW["z0"] + WINDOW["z1"]) / 2],
             "direction": list(norm(WINDOW_DIR)), "color": [0.92, 0.96, 1.0], "intensity": 1.0,
             "temperature": 6500},
            {"name": "floor lamp", "kind": "point", "position": list(LAMP_POS), "color": [1.0, 0.82, 0.58],
             "intensity": 0.8, "range": 5.0, "temperature": 2700},
        ],
        "ambient": [0.42, 0.40, 0.38],
    }
    with open(os.path.join(OUT, "living_room.json"), "w") as f:
        json.dump(info, f, indent=2)
        f.write("\n")
    print("triangles:", sum(len(m.indices) // 3 for m in meshes), "bytes:", len(blob))


if __name__ == "__main__":
    write(*build())
