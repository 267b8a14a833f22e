#!/usr/bin/python3
# Writes single_polygon_cases.txt: random star-shaped polygons and probe points labelled inside
# or outside by shapely, whose contains() puts boundary points outside; the probes include each
# polygon's vertices and points on its axis-parallel edges. Points off the boundary on a
# vertex's scan line are left out: the engine defines their handling itself.
# Run (Debian python3 with python3-shapely): /usr/bin/python3 make_single_polygon_cases.py > single_polygon_cases.txt
import math
import random

from shapely.geometry import Point, Polygon

random.seed(70)


def star(n):
    angles = sorted(random.uniform(0, 2 * math.pi) for _ in range(n))
    return [(round(random.uniform(20, 200) * math.cos(a)), round(random.uniform(20, 200) * math.sin(a)))
            for a in angles]


def main():
    print("# P: polygon (x y pairs); Q: probe x y inside(0/1)")
    written = 0
    while written < 30:
        points = star(random.randint(3, 12))
        if random.random() < 0.3:
            points = [(x - x % 25, y - y % 25) for x, y in points]  # axis-parallel edges
        shape = Polygon(points)
        if not shape.is_valid or shape.area == 0:
            continue
        vertex_ys = {y for _, y in points}
        probes = [(x, y) for x, y in points]
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if y1 == y2 and abs(x2 - x1) > 1:
                probes.append(((x1 + x2) // 2, y1))
        while len(probes) < 40:
            x, y = random.randint(-150, 150), random.randint(-150, 150)
            if y not in vertex_ys:
                probes.append((x, y))
        print("P " + " ".join(f"{x} {y}" for x, y in points))
        for x, y in probes:
            print(f"Q {x} {y} {1 if shape.contains(Point(x, y)) else 0}")
        written += 1


main()
