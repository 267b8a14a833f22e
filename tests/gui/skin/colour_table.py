#!/usr/bin/env python3
# Prints the reference table of the colour conversion test, computed by colorsys on the
# toolkit's 0..255 scales (hue: degrees x 255/360).
import colorsys
import itertools

levels = [0, 1, 17, 64, 127, 128, 200, 254, 255]
for r, g, b in itertools.product(levels, repeat=3):
    h, s, v = colorsys.rgb_to_hsv(r / 255, g / 255, b / 255)
    print("rgb", r, g, b, h * 255, s * 255, v * 255)
for h, s, v in itertools.product([0, 10, 42.5, 85, 127.5, 170, 212.5, 250, 254.9], [0, 1, 128, 255], [0, 64, 255]):
    r, g, b = colorsys.hsv_to_rgb(h / 255, s / 255, v / 255)
    print("hsv", h, s, v, r * 255, g * 255, b * 255)
