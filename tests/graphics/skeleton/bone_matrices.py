#!/usr/bin/env python3
"""World matrices of a skeleton file's bones in the setup pose, for the tests to compare.

Works in y-up coordinates with plain 2x2 matrices, then turns the result to y-down (the
screen's way) by flipping the y row at the end. Prints one line per bone:
name a b c d x y
"""
import json
import math
import sys


def mul(p, q):
    return [[p[0][0] * q[0][0] + p[0][1] * q[1][0], p[0][0] * q[0][1] + p[0][1] * q[1][1]],
            [p[1][0] * q[0][0] + p[1][1] * q[1][0], p[1][0] * q[0][1] + p[1][1] * q[1][1]]]


def rot(deg):
    r = math.radians(deg)
    return [[math.cos(r), -math.sin(r)], [math.sin(r), math.cos(r)]]


def local(rotation, sx, sy, shx, shy):
    """Columns: the bone's x axis turned by rotation + shearX, its y axis by rotation + 90 + shearY."""
    ax, ay = math.radians(rotation + shx), math.radians(rotation + 90 + shy)
    return [[math.cos(ax) * sx, math.cos(ay) * sy], [math.sin(ax) * sx, math.sin(ay) * sy]]


def world(bones):
    out = {}
    for bone in bones:
        g = lambda key, default=0.0: float(bone.get(key, default))
        rotation, sx, sy, shx, shy = g("rotation"), g("scaleX", 1), g("scaleY", 1), g("shearX"), g("shearY")
        mode = bone.get("inherit", bone.get("transform", "normal"))
        if "parent" not in bone:
            out[bone["name"]] = (local(rotation, sx, sy, shx, shy), (g("x"), g("y")))
            continue
        p, (px, py) = out[bone["parent"]]
        pos = (px + p[0][0] * g("x") + p[0][1] * g("y"), py + p[1][0] * g("x") + p[1][1] * g("y"))
        if mode == "normal":
            m = mul(p, local(rotation, sx, sy, shx, shy))
        elif mode == "onlyTranslation":
            m = local(rotation, sx, sy, shx, shy)
        elif mode == "noRotationOrReflection":
            # The parent's stretch along its own axes, without its turn or mirroring.
            length = math.hypot(p[0][0], p[1][0])
            angle = math.degrees(math.atan2(p[1][0], p[0][0]))
            det = abs(p[0][0] * p[1][1] - p[0][1] * p[1][0])
            stretch = [[length, 0], [0, det / length]]
            m = mul(mul(mul(rot(angle), stretch), rot(-angle)), local(rotation, sx, sy, shx, shy))
        else:  # noScale, noScaleOrReflection: the parent's turn of the bone's direction, unit size
            dx = p[0][0] * math.cos(math.radians(rotation)) + p[0][1] * math.sin(math.radians(rotation))
            dy = p[1][0] * math.cos(math.radians(rotation)) + p[1][1] * math.sin(math.radians(rotation))
            mirrored = mode == "noScale" and p[0][0] * p[1][1] - p[0][1] * p[1][0] < 0
            turn = rot(math.degrees(math.atan2(dy, dx)))
            if mirrored:
                turn = mul(turn, [[1, 0], [0, -1]])
            m = mul(turn, local(0, sx, sy, shx, shy))
        out[bone["name"]] = (m, pos)
    return out


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        skeleton = json.load(f)
    for name, (m, (x, y)) in world(skeleton["bones"]).items():
        print(name, m[0][0], m[0][1], -m[1][0], -m[1][1], x, -y)


if __name__ == "__main__":
    main()
