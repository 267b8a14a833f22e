#!/usr/bin/env python3
"""Writes the small glTF 2.0 models of the 3D model tests (embedded buffers, no outside files).

two_bones.gltf: a box of two parts, the lower on bone "root_bone", the upper on "tip_bone" (a
child one unit up). Animation "wave" over 2 s: root_bone turns about z from 0 to 90 degrees at 1 s (its last key,
so it turns back across the end of the animation), tip_bone moves from y 1 to 2 at 1 s and back
to 1 at 2 s.
many_bones.gltf: 64 bones in a chain, one triangle per bone, each triangle on its own bone.
static_box.gltf: the box without skin or animation, coloured red.
textured_box.gltf: the box with texture coordinates, each face showing the whole of
textured_box.png: its left half red, its right half blue.
With --dense <file>: a tube of about 10,000 triangles bent by two bones over 2 s (benchmarks).

usage: make_model_fixtures.py [folder] | --dense <file>
"""
import base64
import json
import math
import os
import struct
import sys
import zlib


class Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views = []
        self.accessors = []

    def add(self, fmt, rows, kind, component, target=None, minmax=False):
        while len(self.data) % 4:
            self.data.append(0)
        start = len(self.data)
        for row in rows:
            self.data += struct.pack("<" + fmt, *(row if isinstance(row, (list, tuple)) else [row]))
        view = {"buffer": 0, "byteOffset": start, "byteLength": len(self.data) - start}
        if target:
            view["target"] = target
        self.views.append(view)
        accessor = {"bufferView": len(self.views) - 1, "componentType": component, "count": len(rows), "type": kind}
        if minmax:
            columns = list(zip(*[r if isinstance(r, (list, tuple)) else [r] for r in rows]))
            accessor["min"] = [min(c) for c in columns]
            accessor["max"] = [max(c) for c in columns]
        self.accessors.append(accessor)
        return len(self.accessors) - 1

    def gltf(self, body):
        body["asset"] = {"version": "2.0"}
        body["buffers"] = [{"byteLength": len(self.data),
                            "uri": "data:application/octet-stream;base64," + base64.b64encode(self.data).decode()}]
        body["bufferViews"] = self.views
        body["accessors"] = self.accessors
        return json.dumps(body, indent=1)


FLOAT, USHORT, UINT = 5126, 5123, 5125


def skinned_primitive(buf, positions, joints, weights, indices):
    return {"attributes": {"POSITION": buf.add("3f", positions, "VEC3", FLOAT, 34962, True),
                           "JOINTS_0": buf.add("4H", joints, "VEC4", USHORT, 34962),
                           "WEIGHTS_0": buf.add("4f", weights, "VEC4", FLOAT, 34962)},
            "indices": buf.add("I", indices, "SCALAR", UINT, 34963)}


def box(y0, y1):
    corners = [(x, y, z) for y in (y0, y1) for z in (-0.5, 0.5) for x in (-0.5, 0.5)]
    quads = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    return corners, [i for a, b, c, d in quads for i in (a, b, c, a, c, d)]


def two_parts():
    positions, indices = [], []
    for part, (y0, y1) in enumerate(((0.0, 1.0), (1.05, 2.0))):
        corners, faces = box(y0, y1)
        base = len(positions)
        positions += corners
        indices += [base + i for i in faces]
    joints = [(0, 0, 0, 0)] * 8 + [(1, 0, 0, 0)] * 8
    weights = [(1.0, 0, 0, 0)] * 16
    return positions, indices, joints, weights


def quaternion_z(degrees):
    half = math.radians(degrees) / 2
    return (0.0, 0.0, math.sin(half), math.cos(half))


def two_bones():
    buf = Buffer()
    positions, indices, joints, weights = two_parts()
    primitive = skinned_primitive(buf, positions, joints, weights, indices)
    inverse = buf.add("16f", [[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1],
                              [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1]], "MAT4", FLOAT)
    times3 = buf.add("f", [0.0, 1.0, 2.0], "SCALAR", FLOAT, minmax=True)
    lift = buf.add("3f", [(0, 1, 0), (0, 2, 0), (0, 1, 0)], "VEC3", FLOAT)
    times2 = buf.add("f", [0.0, 1.0], "SCALAR", FLOAT, minmax=True)
    turn = buf.add("4f", [quaternion_z(0), quaternion_z(90)], "VEC4", FLOAT)
    return buf.gltf({
        "scene": 0, "scenes": [{"nodes": [0, 1]}],
        "nodes": [{"name": "body", "mesh": 0, "skin": 0},
                  {"name": "root_bone", "children": [2]},
                  {"name": "tip_bone", "translation": [0, 1, 0]}],
        "meshes": [{"name": "figure", "primitives": [primitive]}],
        "skins": [{"joints": [1, 2], "inverseBindMatrices": inverse, "skeleton": 1}],
        "animations": [{"name": "wave",
                        "samplers": [{"input": times3, "output": lift}, {"input": times2, "output": turn}],
                        "channels": [{"sampler": 0, "target": {"node": 2, "path": "translation"}},
                                     {"sampler": 1, "target": {"node": 1, "path": "rotation"}}]}],
    })


def many_bones(count=64):
    buf = Buffer()
    positions, joints, weights = [], [], []
    for j in range(count):
        x = float(j)
        positions += [(x, 0, 0), (x + 0.5, 0, 0), (x, 0.5, 0.1 * j)]
        joints += [(j, 0, 0, 0)] * 3
        weights += [(1.0, 0, 0, 0)] * 3
    primitive = skinned_primitive(buf, positions, joints, weights, list(range(len(positions))))
    identity = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]
    inverse = buf.add("16f", [identity] * count, "MAT4", FLOAT)
    nodes = [{"name": "body", "mesh": 0, "skin": 0}]
    for j in range(count):
        node = {"name": "bone%d" % j}
        if j + 1 < count:
            node["children"] = [j + 2]
        nodes.append(node)
    return buf.gltf({
        "scene": 0, "scenes": [{"nodes": [0, 1]}], "nodes": nodes,
        "meshes": [{"primitives": [primitive]}],
        "skins": [{"joints": list(range(1, count + 1)), "inverseBindMatrices": inverse}],
    })


def static_box():
    buf = Buffer()
    corners, faces = box(0.0, 1.0)
    primitive = {"attributes": {"POSITION": buf.add("3f", corners, "VEC3", FLOAT, 34962, True)},
                 "indices": buf.add("I", faces, "SCALAR", UINT, 34963), "material": 0}
    return buf.gltf({
        "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"name": "box", "mesh": 0}],
        "meshes": [{"primitives": [primitive]}],
        "materials": [{"name": "red", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
    })


def textured_box():
    buf = Buffer()
    # Four corners per face, so that each face spans the texture from left to right.
    faces = [((0, 1), 2, 0.5), ((0, 1), 2, -0.5), ((2, 1), 0, 0.5), ((2, 1), 0, -0.5), ((0, 2), 1, 1.0), ((0, 2), 1, 0.0)]
    positions, uvs, indices = [], [], []
    for (a, b), axis, at in faces:
        base = len(positions)
        for u, v in ((0, 0), (1, 0), (1, 1), (0, 1)):
            point = [0.0, 0.0, 0.0]
            point[a] = (-0.5, 0.5)[u] if a != 1 else float(u)
            point[b] = (-0.5, 0.5)[v] if b != 1 else float(v)
            point[axis] = at
            positions.append(tuple(point))
            uvs.append((float(u), 1.0 - v))
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    primitive = {"attributes": {"POSITION": buf.add("3f", positions, "VEC3", FLOAT, 34962, True),
                                "TEXCOORD_0": buf.add("2f", uvs, "VEC2", FLOAT, 34962)},
                 "indices": buf.add("I", indices, "SCALAR", UINT, 34963), "material": 0}
    return buf.gltf({
        "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"name": "box", "mesh": 0}],
        "meshes": [{"primitives": [primitive]}],
        "images": [{"uri": "textured_box.png"}], "textures": [{"source": 0}],
        "materials": [{"name": "painted", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
    })


def red_and_blue_png(size=16):
    rows = b"".join(b"\0" + (b"\xff\0\0" * (size // 2) + b"\0\0\xff" * (size // 2)) for _ in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def dense_tube(rings=100, sides=50):
    buf = Buffer()
    positions, joints, weights, indices = [], [], [], []
    for r in range(rings + 1):
        y = 2.0 * r / rings
        upper = min(max((y - 0.5), 0.0), 1.0)
        for s in range(sides):
            a = 2 * math.pi * s / sides
            positions.append((0.3 * math.cos(a), y, 0.3 * math.sin(a)))
            joints.append((0, 1, 0, 0))
            weights.append((1.0 - upper, upper, 0, 0))
    for r in range(rings):
        for s in range(sides):
            a, b = r * sides + s, r * sides + (s + 1) % sides
            c, d = a + sides, b + sides
            indices += [a, c, b, b, c, d]
    primitive = skinned_primitive(buf, positions, joints, weights, indices)
    inverse = buf.add("16f", [[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1],
                              [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1]], "MAT4", FLOAT)
    times = buf.add("f", [0.0, 1.0, 2.0], "SCALAR", FLOAT, minmax=True)
    turn = buf.add("4f", [quaternion_z(0), quaternion_z(40), quaternion_z(0)], "VEC4", FLOAT)
    return buf.gltf({
        "scene": 0, "scenes": [{"nodes": [0, 1]}],
        "nodes": [{"name": "tube", "mesh": 0, "skin": 0},
                  {"name": "root_bone", "children": [2]},
                  {"name": "tip_bone", "translation": [0, 1, 0]}],
        "meshes": [{"primitives": [primitive]}],
        "skins": [{"joints": [1, 2], "inverseBindMatrices": inverse}],
        "animations": [{"name": "bend", "samplers": [{"input": times, "output": turn}],
                        "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}}]}],
    })


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--dense":
        with open(sys.argv[2], "w") as f:
            f.write(dense_tube() + "\n")
        return
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, text in (("two_bones.gltf", two_bones()), ("many_bones.gltf", many_bones()),
                       ("static_box.gltf", static_box()), ("textured_box.gltf", textured_box())):
        with open(os.path.join(folder, name), "w") as f:
            f.write(text + "\n")
    with open(os.path.join(folder, "textured_box.png"), "wb") as f:
        f.write(red_and_blue_png())


if __name__ == "__main__":
    main()
