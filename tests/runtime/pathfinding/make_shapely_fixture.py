#!/usr/bin/python3
"""Writes shapely-oracle.txt: random polygons with holes, random points and segments, and what
shapely (python3-shapely) says of them: whether a point is inside, whether a segment meets the
border, whether the area contains it. Points and segments that come within half a pixel of the
border's corners or edges are left out, where rounding rules rather than geometry decide.
Run once by hand: ./make_shapely_fixture.py > ../../data/runtime/pathfinding/shapely-oracle.txt"""
import math
import random

from shapely.geometry import LineString, Point, Polygon

random.seed(24)


def star(cx, cy, rmin, rmax, n):
    angles = sorted(random.uniform(0, 2 * math.pi) for _ in range(n))
    ring = []
    for a in angles:
        r = random.uniform(rmin, rmax)
        p = (round(cx + r * math.cos(a)), round(cy + r * math.sin(a)))
        if p not in ring:
            ring.append(p)
    return ring


lines = []
cases = 0
while cases < 30:
    rings = [star(0, 0, 150, 400, random.randint(3, 40))]
    for _ in range(random.randint(0, 3)):
        c = (random.randint(-120, 120), random.randint(-120, 120))
        rings.append(star(c[0], c[1], 10, 30, random.randint(3, 10)))
    area = Polygon(rings[0], rings[1:])
    if not area.is_valid:
        continue
    cases += 1
    lines.append("polygon %d" % len(rings))
    lines += ["ring " + " ".join("%d %d" % p for p in ring) for ring in rings]
    corners = [Point(p) for ring in rings for p in ring]
    for _ in range(40):
        p = Point(random.randint(-450, 450), random.randint(-450, 450))
        if area.boundary.distance(p) < 0.5:
            continue
        lines.append("point %d %d %d" % (p.x, p.y, area.contains(p)))
    for _ in range(40):
        a = (random.randint(-450, 450), random.randint(-450, 450))
        b = (random.randint(-450, 450), random.randint(-450, 450))
        segment = LineString([a, b])
        if a == b or area.boundary.distance(Point(a)) < 0.5 or area.boundary.distance(Point(b)) < 0.5:
            continue
        if any(segment.distance(c) < 0.5 for c in corners):
            continue
        lines.append("segment %d %d %d %d %d %d" % (a + b + (segment.intersects(area.boundary), area.contains(segment))))
print("\n".join(lines))
