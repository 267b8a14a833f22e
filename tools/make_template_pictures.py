#!/usr/bin/env python3
"""Draws the new-project template's pictures: each SVG of template/ becomes the PNG of the same
name by rsvg-convert (the room, and the soft dot a new particle container starts with). Run after
changing them."""
import glob
import os
import subprocess

TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "template")

for svg in sorted(glob.glob(os.path.join(TEMPLATE, "*.svg"))):
    subprocess.run(["rsvg-convert", svg, "-o", svg[:-4] + ".png"], check=True)
