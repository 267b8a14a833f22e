#!/usr/bin/env python3
"""Reference pixels of the rounded rectangle: evaluates the distance-field formula at every
pixel centre of a target in double precision and prints one "r g b a" line per pixel, rows
top first; pixels outside the drawn quad are transparent black.

usage: rounded_rect.py width height x y w h softness dx dy radius border fill border_colour shadow_colour
(colours as 0xAABBGGRR)
"""
import math
import sys


def smoothstep(e0, e1, x):
    if e1 <= e0:
        return 0.0 if x < e0 else 1.0
    t = min(max((x - e0) / (e1 - e0), 0.0), 1.0)
    return t * t * (3 - 2 * t)


def box(qx, qy, hx, hy, r):
    dx, dy = abs(qx) - hx + r, abs(qy) - hy + r
    return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - r


def channels(c):
    return [(c & 0xFF) / 255, ((c >> 8) & 0xFF) / 255, ((c >> 16) & 0xFF) / 255, (c >> 24) / 255]


def mix(a, b, t):
    return [x * (1 - t) + y * t for x, y in zip(a, b)]


def main():
    a = sys.argv[1:]
    tw, th = int(a[0]), int(a[1])
    x, y, w, h, s, ox, oy, r, bw = map(float, a[2:11])
    fill, border, shadow = (int(v, 16) for v in a[11:14])
    f = channels(fill)
    # An unset fill (0xFEFEFEFC) fills nothing.
    rect = [0.0] * 4 if fill == 0xFEFEFEFC else [f[0] * f[3], f[1] * f[3], f[2] * f[3], f[3]]
    bc = channels(border)[:3] + [1.0]
    sc = channels(shadow)[:3]
    cx, cy = x + w / 2, y + h / 2
    left, top = x - s, y - s
    right, bottom = x + w + 2 * s + ox + 1, y + h + 2 * s + oy + 1
    for py in range(th):
        for px in range(tw):
            pxc, pyc = px + 0.5, py + 0.5
            if not (left <= pxc < right and top <= pyc < bottom):
                print("0 0 0 0")
                continue
            d = box(pxc - cx, pyc - cy, w / 2, h / 2, r)
            body = 1 - smoothstep(0, 1, d)
            band = 1 - smoothstep(bw - 1, bw, abs(d))
            sh = 1 - smoothstep(-s, s, box(pxc - cx + ox, pyc - cy + oy, w / 2, h / 2, r))
            c = mix([0, 0, 0, 0], sc + [sh], sh)
            c = mix(c, rect, min(rect[3], body))
            c = mix(c, bc, min(1, band, body))
            print(" ".join(str(int(round(v * 255))) for v in c))


main()
