#!/usr/bin/env python3
"""Draws the object trees' node icons for skin 0: outfits and their animation groups, dialogs,
way systems, and the audio buses' chips and speaker; an SVG and a 16 x 16 PNG of each
(rsvg-convert renders the PNGs)."""
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "skins", "0", "png")

SHIRT = '<path d="M{x} 3l-3 2 1.5 3 1.5-1v7h7v-7l1.5 1 1.5-3-3-2-1.5 1.5h-3z" fill="{c}"/>'
BUBBLE = '<path d="M{x} {y}h9a1.5 1.5 0 0 1 1.5 1.5v4a1.5 1.5 0 0 1-1.5 1.5h-5l-3 2.5v-2.5h-1' \
         'a1.5 1.5 0 0 1-1.5-1.5v-4a1.5 1.5 0 0 1 1.5-1.5z" fill="{c}"/>'
NODES = '<path d="M3 12L8 4L13 11" fill="none" stroke="#d8dade" stroke-width="1.2"/>' \
        '<circle cx="3" cy="12" r="2" fill="{c}"/><circle cx="8" cy="4" r="2" fill="{c}"/>' \
        '<circle cx="13" cy="11" r="2" fill="{c}"/>'


def chip(colour, mark):
    pins = "".join('<rect x="%d" y="1.5" width="1.4" height="2" fill="#d8dade"/>'
                   '<rect x="%d" y="12.5" width="1.4" height="2" fill="#d8dade"/>' % (x, x) for x in (4.3, 7.3, 10.3))
    return pins + '<rect x="2.5" y="3.5" width="11" height="9" rx="1.5" fill="%s"/>%s' % (colour, mark)


SHAPES = {
    "treeview/tree_outfits": SHIRT.format(x=4.5, c="#8a6fc0") + SHIRT.format(x=7.5, c="#b89be8"),
    "treeview/tree_outfit": SHIRT.format(x=6, c="#b89be8"),
    "treeview/tree_walkanim": '<path d="M2 8h9M8 4l4 4-4 4" fill="none" stroke="#6fc08a" stroke-width="2.2"'
                              ' stroke-linecap="round" stroke-linejoin="round"/>'
                              '<circle cx="14" cy="8" r="1.5" fill="#6fc08a"/>',
    "treeview/tree_standinganim": '<circle cx="8" cy="3.5" r="2" fill="#d8b25a"/>'
                                  '<path d="M8 6.5v5M8 11.5l-2.5 3.5M8 11.5l2.5 3.5M4.5 8.5h7" fill="none"'
                                  ' stroke="#d8b25a" stroke-width="1.8" stroke-linecap="round"/>',
    "treeview/tree_talkanim": BUBBLE.format(x=3, y=2.5, c="#5aa8d8"),
    "treeview/tree_randomanim": '<rect x="2.5" y="2.5" width="11" height="11" rx="2" fill="#d86f6f"/>'
                                + "".join('<circle cx="%g" cy="%g" r="1.2" fill="#ffffff"/>' % p
                                          for p in ((5.5, 5.5), (8, 8), (10.5, 10.5))),
    "treeview/tree_characteranim": '<rect x="2" y="2.5" width="12" height="11" fill="#9aa0aa"/>'
                                   + "".join('<rect x="%d" y="3.5" width="1.5" height="1.5" fill="#23272e"/>'
                                             '<rect x="%d" y="11" width="1.5" height="1.5" fill="#23272e"/>' % (x, x)
                                             for x in (3, 6, 9, 12))
                                   + '<rect x="4" y="6" width="8" height="4" fill="#5aa8d8"/>',
    "treeview/tree_turnanimation": '<path d="M12.5 8a4.5 4.5 0 1 1-1.3-3.2" fill="none" stroke="#6fc0b8"'
                                   ' stroke-width="2" stroke-linecap="round"/>'
                                   '<path d="M9 2.5h4v4z" fill="#6fc0b8"/>',
    "treeview/tree_dialog": BUBBLE.format(x=2, y=1.5, c="#5a86d8") + BUBBLE.format(x=5, y=5.5, c="#8ab4f0"),
    "treeview/tree_dialogpart": BUBBLE.format(x=3, y=2.5, c="#8ab4f0")
                                + '<path d="M5 5.5h7M5 7.5h5" stroke="#23272e" stroke-width="1"/>',
    "treeview/waysystems16": NODES.format(c="#6fc08a")
                             + '<circle cx="13" cy="4" r="1.5" fill="none" stroke="#6fc08a" stroke-width="1"/>',
    "treeview/waysystem16": NODES.format(c="#6fc08a"),
    "treeview/wayborders16": '<path d="M2.5 4L9 2l4.5 5-2 6.5-8 .5z" fill="none" stroke="#d8b25a"'
                             ' stroke-width="1.8" stroke-linejoin="round"/>',
    "treeview/waypoints16": "".join('<circle cx="%g" cy="%g" r="1.8" fill="#6fc08a"/>' % p
                                    for p in ((3.5, 4), (11.5, 3.5), (7.5, 8.5), (3.5, 12.5), (12.5, 12))),
    "treeview/actionareas16": '<rect x="1.5" y="1.5" width="8" height="7" fill="#d86f6f" fill-opacity=".55"'
                              ' stroke="#d86f6f"/><rect x="6.5" y="7.5" width="8" height="7" fill="#d86f6f"'
                              ' fill-opacity=".55" stroke="#d86f6f"/>',
    "treeview/actionarea16": '<rect x="2.5" y="3.5" width="11" height="9" fill="#d86f6f" fill-opacity=".55"'
                             ' stroke="#d86f6f" stroke-dasharray="2 1"/>',
    "chip2": chip("#5a86d8", '<path d="M5.5 8h5" stroke="#ffffff" stroke-width="1.6"/>'),
    "chipm": chip("#6fc08a", '<path d="M5 10.5v-5l3 3 3-3v5" fill="none" stroke="#ffffff" stroke-width="1.4"/>'),
    "chips": chip("#d8b25a", '<circle cx="8" cy="8" r="2.2" fill="#ffffff"/>'),
    "chipsw": chip("#b89be8", '<path d="M5 10l6-4M5 6l6 4" stroke="#ffffff" stroke-width="1.4"/>'),
    "chipr": chip("#d86f6f", '<path d="M6 10.5v-5h2.5a1.5 1.5 0 0 1 0 3H6M8.5 8.5l2 2" fill="none"'
                             ' stroke="#ffffff" stroke-width="1.4"/>'),
    "audio": '<path d="M2 6h3l4-3.5v11L5 10H2z" fill="#d8dade"/>'
             '<path d="M11 5.5a3.5 3.5 0 0 1 0 5M12.5 3.5a6 6 0 0 1 0 9" fill="none" stroke="#d8dade"'
             ' stroke-width="1.3" stroke-linecap="round"/>',
}


def main():
    os.makedirs(os.path.join(ROOT, "treeview"), exist_ok=True)
    for name, shape in SHAPES.items():
        svg = os.path.join(ROOT, name + ".svg")
        with open(svg, "w") as out:
            out.write('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">%s</svg>\n'
                      % shape)
        subprocess.run(["rsvg-convert", "-w", "16", "-h", "16", "-o", svg[:-4] + ".png", svg], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
