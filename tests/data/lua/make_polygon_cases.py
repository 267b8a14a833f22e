#!/usr/bin/python3
# Writes polygon_cases.txt: random star-shaped polygons, each with a hole and an island in the
# hole, and probe points labelled inside or outside by shapely (points on any boundary are
# left out, as are points on a vertex's scan line, whose handling the engine defines itself).
# Run (Debian python3 with python3-shapely): /usr/bin/python3 make_polygon_cases.py > polygon_cases.txt
import math
import random

from shapely.geometry import Point, Polygon

random.seed(20)


def star(cx, cy, r_min, r_max, n):
    angles = sorted(random.uniform(0, 2 * math.pi) for _ in range(n))
    return [(round(cx + random.uniform(r_min, r_max) * math.cos(a)),
             round(cy + random.uniform(r_min, r_max) * math.sin(a))) for a in angles]


def main():
    print("# polygons: outer, hole, island (x y pairs); then probes: x y inside(0/1)")
    for _ in range(40):
        cx, cy = random.randint(-500, 500), random.randint(-500, 500)
        outer = star(cx, cy, 150, 300, random.randint(3, 14))
        hole = star(cx, cy, 60, 110, random.randint(3, 10))
        island = star(cx, cy, 10, 40, random.randint(3, 8))
        shapes = [Polygon(p) for p in (outer, hole, island)]
        if not all(s.is_valid for s in shapes):
            continue
        if not (shapes[0].contains(shapes[1]) and shapes[1].contains(shapes[2])):
            continue
        area = Polygon(outer, [hole]).union(shapes[2])
        vertex_ys = {y for p in (outer, hole, island) for _, y in p}
        probes = []
        while len(probes) < 60:
            x, y = random.randint(cx - 320, cx + 320), random.randint(cy - 320, cy + 320)
            point = Point(x, y)
            if y in vertex_ys or any(s.boundary.distance(point) < 1e-9 for s in shapes):
                continue
            probes.append((x, y, 1 if area.contains(point) else 0))
        for polygon in (outer, hole, island):
            print("P " + " ".join(f"{x} {y}" for x, y in polygon))
        for x, y, inside in probes:
            print(f"Q {x} {y} {inside}")
        print("E")


main()
