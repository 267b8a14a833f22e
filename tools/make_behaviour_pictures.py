#!/usr/bin/env python3
"""Writes the pictures the blocks canvas draws blocks with into skins/0/behaviours: the block
body (bbox), its error and selection frames (bbox_error, bbox_select), the white title bar that
the canvas tints (bboxwhite), the data and execution pins free and connected (connect_free,
connect, exec, exec_con) and the comment box's resize frame (resizer). Frames are 64 pixels
square and stretched by nine slices; pins are white and tinted with their type's colour. Each
is an SVG of plain shapes and a PNG drawn from it by rsvg-convert. Run after changing them."""
import os
import subprocess

WHITE = "#ffffff"

# Name: (width, height, shapes).
PICTURES = {
    "bbox": (64, 64, """<rect x="4" y="4" width="52" height="52" rx="10" fill="#1b1e23" fill-opacity="0.95"
 stroke="#5a606a" stroke-width="2"/>"""),
    "bbox_error": (64, 64, """<rect x="3" y="3" width="54" height="54" rx="11" fill="none" stroke="#ff3b30"
 stroke-width="4"/>"""),
    "bbox_select": (64, 64, f"""<rect x="3" y="3" width="54" height="54" rx="11" fill="none" stroke="{WHITE}"
 stroke-width="3"/>"""),
    "bboxwhite": (64, 64, f"""<path d="M4 14A10 10 0 0 1 14 4H60V64H4Z" fill="{WHITE}"/>"""),
    "connect_free": (16, 16, f"""<circle cx="8" cy="8" r="6" fill="none" stroke="{WHITE}" stroke-width="2"/>"""),
    "connect": (16, 16, f"""<circle cx="8" cy="8" r="6" fill="{WHITE}" stroke="{WHITE}" stroke-width="2"/>"""),
    "exec": (16, 16, f"""<path d="M2 2H9L14 8L9 14H2Z" fill="none" stroke="{WHITE}" stroke-width="2"
 stroke-linejoin="round"/>"""),
    "exec_con": (16, 16, f"""<path d="M2 2H9L14 8L9 14H2Z" fill="{WHITE}" stroke="{WHITE}" stroke-width="2"
 stroke-linejoin="round"/>"""),
    "resizer": (96, 96, """<rect x="12" y="12" width="72" height="72" fill="none" stroke="#ffff00" stroke-width="4"
 stroke-dasharray="8 6"/>
<rect x="2" y="2" width="20" height="20" fill="#ffff00"/><rect x="74" y="2" width="20" height="20" fill="#ffff00"/>
<rect x="2" y="74" width="20" height="20" fill="#ffff00"/><rect x="74" y="74" width="20" height="20" fill="#ffff00"/>"""),
}

SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">
{shapes}
</svg>
"""


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "skins", "0", "behaviours")
    os.makedirs(folder, exist_ok=True)
    for name, (width, height, shapes) in PICTURES.items():
        svg = os.path.join(folder, name + ".svg")
        with open(svg, "w", encoding="utf-8") as out:
            out.write(SVG.format(width=width, height=height, shapes=shapes))
        subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", os.path.join(folder, name + ".png"),
                        svg], check=True)


if __name__ == "__main__":
    main()
