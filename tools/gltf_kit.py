"""Small solid shapes and a glTF 2.0 writer shared by the model generators under tools/.

Shapes are authored in kiln's axes (x right, y up, z forward, metres) and stored as is. A triangle's front is
the side out of which cross(b - a, c - a) points, kiln's winding rule; every solid faces outwards. Faces are
flat-shaded (each face has its own vertices and normal), which keeps the triangle counts of these small
props honest and reads well under the software rasteriser's lighting.

A model is a list of parts. Each part becomes one glTF mesh with one primitive and one node of the same name,
so a part can be shown alone by its mesh name (the desk skins do that) or the whole model instantiated with a
child object per part (the equipment does that, turning rods, needles and lights by their names). A part's
geometry is relative to its node's translation, its pivot.
"""
import base64
import json
import math
import struct


def sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def mul(a, s): return (a[0] * s, a[1] * s, a[2] * s)
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    length = math.sqrt(dot(a, a))
    return a if length == 0 else mul(a, 1.0 / length)


def rgb(hex_text):
    v = int(hex_text.lstrip("#"), 16)
    return (round((v >> 16) / 255.0, 4), round(((v >> 8) & 255) / 255.0, 4), round((v & 255) / 255.0, 4))


class Shape:
    """Triangles with flat normals and optional texture coordinates."""

    def __init__(self):
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []

    def triangles(self):
        return len(self.indices) // 3

    def face(self, points, normal, uvs=None):
        """A convex polygon (points in order around its edge) with its front toward `normal`."""
        base = len(self.positions)
        for k, p in enumerate(points):
            self.positions.append(tuple(round(c, 5) for c in p))
            self.normals.append(tuple(round(c, 5) for c in norm(normal)))
            self.uvs.append(uvs[k] if uvs else (0.0, 0.0))
        for k in range(1, len(points) - 1):
            i, j, m = base, base + k, base + k + 1
            facing = cross(sub(points[k], points[0]), sub(points[k + 1], points[0]))
            if dot(facing, normal) < 0:
                j, m = m, j
            self.indices += [i, j, m]
        return self

    def box(self, lo, hi, skip=()):
        """An axis-aligned box from corner `lo` to corner `hi`; `skip` leaves out faces such as "-y"."""
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        faces = {
            "+x": ([(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)], (1, 0, 0)),
            "-x": ([(x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (x0, y0, z0)], (-1, 0, 0)),
            "+y": ([(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)], (0, 1, 0)),
            "-y": ([(x0, y0, z1), (x0, y0, z0), (x1, y0, z0), (x1, y0, z1)], (0, -1, 0)),
            "+z": ([(x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (x0, y0, z1)], (0, 0, 1)),
            "-z": ([(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)], (0, 0, -1)),
        }
        for key, (points, normal) in faces.items():
            if key not in skip:
                self.face(points, normal)
        return self

    def centred_box(self, centre, size):
        half = mul(size, 0.5)
        return self.box(sub(centre, half), add(centre, half))

    def cylinder(self, base, radius, height, sides=10, top=True, bottom=True, top_radius=None):
        """An upright prism (or frustum with `top_radius`) standing on `base`; `sides` faces around."""
        r1 = radius if top_radius is None else top_radius
        cx, cy, cz = base
        ring0, ring1 = [], []
        for k in range(sides):
            a = 2 * math.pi * k / sides
            ring0.append((cx + radius * math.cos(a), cy, cz + radius * math.sin(a)))
            ring1.append((cx + r1 * math.cos(a), cy + height, cz + r1 * math.sin(a)))
        for k in range(sides):
            n = (k + 1) % sides
            mid = 2 * math.pi * (k + 0.5) / sides
            slope = (radius - r1) / height if height else 0.0
            normal = norm((math.cos(mid), slope, math.sin(mid)))
            if r1 == 0:
                self.face([ring0[k], ring0[n], ring1[k]], normal)
            else:
                self.face([ring0[k], ring0[n], ring1[n], ring1[k]], normal)
        if top and r1 > 0:
            self.face(ring1, (0, 1, 0))
        if bottom:
            self.face(list(reversed(ring0)), (0, -1, 0))
        return self

    def bar(self, a, b, thickness):
        """A square beam of side `thickness` from point a to point b (b - a not vertical or vertical)."""
        axis = norm(sub(b, a))
        helper = (0, 1, 0) if abs(axis[1]) < 0.9 else (1, 0, 0)
        u = mul(norm(cross(axis, helper)), thickness / 2)
        v = mul(norm(cross(axis, u)), thickness / 2)
        corners = [add(u, v), sub(u, v), mul(add(u, v), -1), sub(v, u)]
        for k in range(4):
            n = (k + 1) % 4
            normal = norm(add(corners[k], corners[n]))
            self.face([add(a, corners[k]), add(a, corners[n]), add(b, corners[n]), add(b, corners[k])], normal)
        self.face([add(a, c) for c in reversed(corners)], mul(axis, -1))
        self.face([add(b, c) for c in corners], axis)
        return self

    def sphere(self, centre, radius, rings=5, sides=8, squash=1.0):
        def point(r, s):
            theta = math.pi * r / rings
            phi = 2 * math.pi * s / sides
            return (math.sin(theta) * math.cos(phi), math.cos(theta), math.sin(theta) * math.sin(phi))
        for r in range(rings):
            for s in range(sides):
                corners = [point(r, s), point(r + 1, s), point(r + 1, s + 1), point(r, s + 1)]
                ps = [add(centre, (c[0] * radius, c[1] * radius * squash, c[2] * radius)) for c in corners]
                n = norm(mul(add(add(corners[0], corners[1]), add(corners[2], corners[3])), 0.25))
                if r == 0:
                    self.face([ps[0], ps[1], ps[2]], n)
                elif r == rings - 1:
                    self.face([ps[0], ps[1], ps[3]], n)
                else:
                    self.face(ps, n)
        return self

    def turned(self, to_axis):
        """The shape turned so that its +y axis points along +z ("z") or +x ("x"), about the origin."""
        def turn(v):
            x, y, z = v
            return (x, -z, y) if to_axis == "z" else (y, -x, z)
        self.positions = [tuple(round(c, 5) for c in turn(p)) for p in self.positions]
        self.normals = [tuple(round(c, 5) for c in turn(n)) for n in self.normals]
        return self

    def moved(self, offset):
        self.positions = [tuple(round(c, 5) for c in add(p, offset)) for p in self.positions]
        return self

    def quad_uv(self, origin, u, v, normal):
        """A textured rectangle from `origin` along u and v, texture (0, 0) at origin and (1, 1) at u + v.

        Texture v runs from the bottom of the picture up, as kiln stores it; the glTF file stores 1 - v."""
        corners = [origin, add(origin, u), add(add(origin, u), v), add(origin, v)]
        return self.face(corners, normal, uvs=[(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)])


class Part:
    """One mesh and its node. `material` names its material; or pass `pieces`, a list of (shape, material)
    pairs, for one mesh of several submeshes drawn by one renderer (a prop whose picture is a submesh)."""

    def __init__(self, name, shape=None, material=None, pivot=(0.0, 0.0, 0.0), pieces=None):
        self.name, self.pivot = name, pivot
        self.pieces = pieces if pieces is not None else [(shape, material)]
        self.material = self.pieces[0][1]

    def triangles(self):
        return sum(shape.triangles() for shape, _ in self.pieces)


def write_gltf(path, scene_name, generator, parts, materials):
    """Writes parts and their materials (name -> dict of color, unlit, blend, double) as one .gltf file."""
    names = list(materials)
    blob = bytearray()
    accessors, views, meshes, nodes = [], [], [], []

    def add_view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        return len(views) - 1

    def add_accessor(values, width, kind, bounds=False):
        data = b"".join(struct.pack("<%df" % width, *v) for v in values)
        accessor = {"bufferView": add_view(data, 34962), "componentType": 5126, "count": len(values), "type": kind}
        if bounds:
            accessor["min"] = [min(v[i] for v in values) for i in range(width)]
            accessor["max"] = [max(v[i] for v in values) for i in range(width)]
        accessors.append(accessor)
        return len(accessors) - 1

    for part in parts:
        primitives = []
        # kiln keeps texture coordinates only when every submesh of a mesh has them.
        textured = any(uv != (0.0, 0.0) for shape, _ in part.pieces for uv in shape.uvs)
        for shape, material in part.pieces:
            attributes = {"POSITION": add_accessor(shape.positions, 3, "VEC3", bounds=True),
                          "NORMAL": add_accessor(shape.normals, 3, "VEC3")}
            if textured:
                attributes["TEXCOORD_0"] = add_accessor([(u, 1.0 - v) for u, v in shape.uvs], 2, "VEC2")
            index_view = add_view(struct.pack("<%dH" % len(shape.indices), *shape.indices), 34963)
            accessors.append({"bufferView": index_view, "componentType": 5123, "count": len(shape.indices),
                              "type": "SCALAR"})
            primitives.append({"attributes": attributes, "indices": len(accessors) - 1,
                               "material": names.index(material)})
        meshes.append({"name": part.name, "primitives": primitives})
        node = {"name": part.name, "mesh": len(meshes) - 1}
        if part.pivot != (0.0, 0.0, 0.0):
            node["translation"] = list(part.pivot)
        nodes.append(node)

    gltf_materials = []
    uses_unlit = False
    for name in names:
        spec = materials[name]
        color = list(spec["color"]) + [spec.get("alpha", 1.0)]
        material = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": color, "metallicFactor": 0.0,
                                                          "roughnessFactor": 0.8}}
        if spec.get("unlit"):
            material["extensions"] = {"KHR_materials_unlit": {}}
            uses_unlit = True
        if spec.get("blend"):
            material["alphaMode"] = "BLEND"
        if spec.get("double"):
            material["doubleSided"] = True
        gltf_materials.append(material)

    gltf = {"asset": {"version": "2.0", "generator": generator}}
    if uses_unlit:
        gltf["extensionsUsed"] = ["KHR_materials_unlit"]
    gltf.update({
        "scene": 0,
        "scenes": [{"name": scene_name, "nodes": list(range(len(nodes)))}],
        "nodes": nodes,
        "meshes": meshes,
        "materials": gltf_materials,
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()}],
    })
    with open(path, "w") as f:
        json.dump(gltf, f, separators=(",", ":"))
    return sum(part.triangles() for part in parts)
