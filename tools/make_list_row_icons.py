#!/usr/bin/env python3
"""Writes the object list's row pictures into skins/0: the folder of a folder row, the marks of
an object with a picture or with components, the mark of a disabled action and the SVG forms of
the condition marks. Each is an SVG of plain shapes and a 16-pixel PNG drawn from it by
rsvg-convert (the condition PNGs already exist and are kept). Run after changing them."""
import os
import subprocess

LINE = "#d8dade"
ACCENT = "#ff9a3c"
GOOD = "#5dd25d"
BAD = "#e8584a"

ICONS = {
    "folder": f"""<path d="M1.5 4.5V13.5H14.5V5.5H7.5L6 3.5H2.5Z" fill="none" stroke="{LINE}" stroke-width="1.2"/>""",
    "has_image": f"""<rect x="1.5" y="3.5" width="13" height="10" fill="none" stroke="{LINE}" stroke-width="1.2"/>
<path d="M3 12L6.5 7.5L9 10.5L10.5 9L13 12Z" fill="{ACCENT}"/>
<circle cx="11" cy="6.5" r="1.2" fill="{LINE}"/>""",
    "has_comp": f"""<rect x="2" y="2" width="5" height="5" fill="{LINE}"/>
<rect x="9" y="2" width="5" height="5" fill="none" stroke="{LINE}" stroke-width="1.2"/>
<rect x="2" y="9" width="5" height="5" fill="none" stroke="{LINE}" stroke-width="1.2"/>
<rect x="9" y="9" width="5" height="5" fill="{ACCENT}"/>""",
    "disabled": f"""<circle cx="8" cy="8" r="5.5" fill="none" stroke="{BAD}" stroke-width="1.6"/>
<path d="M4.2 11.8L11.8 4.2" stroke="{BAD}" stroke-width="1.6"/>""",
    "condition-true": f"""<circle cx="8" cy="8" r="6" fill="{GOOD}"/>
<path d="M5 8.2L7.2 10.4L11 5.8" fill="none" stroke="#ffffff" stroke-width="1.6"/>""",
    "condition-false": f"""<circle cx="8" cy="8" r="6" fill="{BAD}"/>
<path d="M5.5 5.5L10.5 10.5M10.5 5.5L5.5 10.5" stroke="#ffffff" stroke-width="1.6"/>""",
}
# Pictures whose PNG the skin already has.
SVG_ONLY = {"condition-true", "condition-false"}

SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
{shapes}
</svg>
"""


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "skins", "0")
    for name, shapes in ICONS.items():
        svg = os.path.join(folder, name + ".svg")
        with open(svg, "w", encoding="utf-8") as out:
            out.write(SVG.format(shapes=shapes))
        if name not in SVG_ONLY:
            subprocess.run(["rsvg-convert", "-w", "16", "-h", "16", "-o", os.path.join(folder, name + ".png"), svg],
                           check=True)


if __name__ == "__main__":
    main()
