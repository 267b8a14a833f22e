#!/usr/bin/env python3
"""Renders a stroke with cairo as the coverage reference of the tessellator's test.

usage: stroke_reference.py WIDTH HEIGHT LINE_WIDTH JOIN CAP x0 y0 x1 y1 ...
JOIN is miter, bevel or round; CAP butt, round or square. Prints HEIGHT lines of WIDTH
two-digit hexadecimal coverage values (alpha 0-255), top row first.
"""
import sys

import cairo

width, height = int(sys.argv[1]), int(sys.argv[2])
line_width = float(sys.argv[3])
join = {"miter": cairo.LINE_JOIN_MITER, "bevel": cairo.LINE_JOIN_BEVEL, "round": cairo.LINE_JOIN_ROUND}[sys.argv[4]]
cap = {"butt": cairo.LINE_CAP_BUTT, "round": cairo.LINE_CAP_ROUND, "square": cairo.LINE_CAP_SQUARE}[sys.argv[5]]
coords = [float(v) for v in sys.argv[6:]]

surface = cairo.ImageSurface(cairo.FORMAT_A8, width, height)
context = cairo.Context(surface)
context.set_antialias(cairo.ANTIALIAS_GRAY)
context.set_line_width(line_width)
context.set_line_join(join)
context.set_line_cap(cap)
context.move_to(coords[0], coords[1])
for i in range(2, len(coords), 2):
    context.line_to(coords[i], coords[i + 1])
context.stroke()
surface.flush()
data = surface.get_data()
stride = surface.get_stride()
for y in range(height):
    print("".join("%02x" % data[y * stride + x] for x in range(width)))
