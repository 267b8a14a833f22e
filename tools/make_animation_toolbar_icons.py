#!/usr/bin/env python3
"""Draws the animation frame editor's toolbar icons for skin 0: an SVG and a 24 x 24 PNG of
each, and a greyed "_disabled" variant of the frame editor's own icons (rsvg-convert renders
the PNGs); and the frame strip's two cell markers at the width of a cell."""
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "skins", "0", "png")
ENABLED, DISABLED = "#d8d8d8", "#6c6c6c"


def tri(points):
    return '<polygon points="%s" fill="{c}"/>' % " ".join("%g,%g" % p for p in points)


FRAME = '<rect x="5" y="6" width="14" height="12" rx="1" fill="none" stroke="{c}" stroke-width="2"/>'
LENS = '<circle cx="10" cy="10" r="6" fill="none" stroke="{c}" stroke-width="2"/>' \
       '<line x1="14.5" y1="14.5" x2="20" y2="20" stroke="{c}" stroke-width="3" stroke-linecap="round"/>'

SHAPES = {
    "toolbar_anim/anim_editor":
        '<rect x="3" y="5" width="18" height="14" fill="none" stroke="{c}" stroke-width="2"/>'
        + "".join('<rect x="%d" y="6.5" width="2" height="2" fill="{c}"/><rect x="%d" y="15.5" width="2" height="2" '
                  'fill="{c}"/>' % (x, x) for x in (5, 9, 13, 17)),
    "toolbar_anim/anim_properties":
        "".join('<rect x="4" y="%d" width="3" height="2" fill="{c}"/><rect x="9" y="%d" width="11" height="2" '
                'fill="{c}"/>' % (y, y) for y in (6, 11, 16)),
    "toolbar_anim/anim_seekfirst": '<rect x="5" y="6" width="2.5" height="12" fill="{c}"/>'
                                   + tri([(19, 6), (19, 18), (9, 12)]),
    "toolbar_anim/anim_steprewind": tri([(16, 6), (16, 18), (7, 12)]),
    "toolbar_anim/anim_play": tri([(7, 5), (7, 19), (19, 12)]),
    "toolbar_anim/anim_stepforward": tri([(8, 6), (8, 18), (17, 12)]),
    "toolbar_anim/anim_seeklast": tri([(5, 6), (5, 18), (15, 12)])
                                  + '<rect x="16.5" y="6" width="2.5" height="12" fill="{c}"/>',
    "toolbar_anim/anim_addframe": FRAME + '<rect x="11" y="8.5" width="2" height="7" fill="{c}"/>'
                                          '<rect x="8.5" y="11" width="7" height="2" fill="{c}"/>',
    "toolbar_anim/anim_deleteframe": FRAME + '<path d="M9 9 L15 15 M15 9 L9 15" stroke="{c}" stroke-width="2"/>',
    "toolbar_anim/anim_editframe": FRAME + '<path d="M9 15.5 L9.5 13 L15 7.5 L16.5 9 L11 14.5 Z" fill="{c}"/>',
    "toolbar_anim/anim_loadseq":
        "".join('<rect x="%d" y="%d" width="11" height="9" fill="none" stroke="{c}" stroke-width="1.5"/>' % (x, y)
                for x, y in ((3, 11), (7, 8), (11, 5))),
    "toolbar_anim/anim_oniontool": '<rect x="3" y="4" width="12" height="11" fill="{c}" fill-opacity="0.4"/>'
                                   '<rect x="9" y="9" width="12" height="11" fill="{c}"/>',
    "toolbar_anim/anim_framepos": '<path d="M4 4 H11 M4 4 V11 M20 20 H13 M20 20 V13" stroke="{c}" stroke-width="2"/>'
                                  '<rect x="8" y="8" width="8" height="8" fill="none" stroke="{c}" stroke-width="1"/>',
    "toolbar_anim/anim_feetcentre": '<path d="M12 3 V21 M3 12 H21" stroke="{c}" stroke-width="2"/>'
                                    '<circle cx="12" cy="12" r="3" fill="none" stroke="{c}" stroke-width="1.5"/>',
    "toolbar_anim/anim_studio": '<rect x="3" y="9" width="18" height="11" rx="1" fill="{c}"/>'
                                '<path d="M3 7 L20 3 L20.5 5.5 L3.5 9.5 Z" fill="{c}"/>',
    "toolbar_anim/anim_walkcycle": '<line x1="3" y1="18" x2="21" y2="18" stroke="{c}" stroke-width="1.5"/>'
                                   + "".join('<rect x="%d" y="16" width="4" height="4" fill="{c}"/>' % x
                                             for x in (3, 10, 17))
                                   + '<path d="M5 12 C8 6 14 6 18 10" fill="none" stroke="{c}" stroke-width="2"/>'
                                   + tri([(19.5, 6.5), (20, 12), (15, 10.5)]),
    "toolbar_anim/anim_time": '<circle cx="12" cy="12" r="8" fill="none" stroke="{c}" stroke-width="2"/>'
                              '<path d="M12 7 V12 H16" fill="none" stroke="{c}" stroke-width="2"/>',
    "toolbar/zoomin": LENS + '<path d="M7 10 H13 M10 7 V13" stroke="{c}" stroke-width="2"/>',
    "toolbar/zoomoriginal": LENS + '<path d="M9 8 L10.5 7 V13" fill="none" stroke="{c}" stroke-width="1.8"/>',
    "toolbar/zoomout": LENS + '<path d="M7 10 H13" stroke="{c}" stroke-width="2"/>',
}

# The frame strip's markers: the selected cell's and the onion-skin cell's, 8 x 6.
MARKERS = {
    "toolbar_anim/anim_marker": tri([(0, 0), (8, 0), (4, 5)]).replace("{c}", "#ffd24a"),
    "toolbar_anim/anim_onionmarker": '<circle cx="4" cy="3" r="2.6" fill="#7fd0ff"/>',
}


def write_marker(name):
    svg = os.path.join(ROOT, name + ".svg")
    with open(svg, "w") as out:
        out.write('<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6" viewBox="0 0 8 6">%s</svg>\n'
                  % MARKERS[name])
    subprocess.run(["rsvg-convert", "-w", "8", "-h", "6", "-o", svg[:-4] + ".png", svg], check=True)


def write(name, colour):
    svg = os.path.join(ROOT, name + ".svg")
    with open(svg, "w") as out:
        out.write('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">%s</svg>\n'
                  % SHAPES[name.replace("_disabled", "")].replace("{c}", colour))
    subprocess.run(["rsvg-convert", "-w", "24", "-h", "24", "-o", svg[:-4] + ".png", svg], check=True)


def main():
    for name in SHAPES:
        write(name, ENABLED)
        if name.startswith("toolbar_anim/"):
            write(name + "_disabled", DISABLED)
    for name in MARKERS:
        write_marker(name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
