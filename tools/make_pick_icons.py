#!/usr/bin/env python3
"""Writes the property pages' icons into skins/0/png/toolbar: a cross-hair over a point (pick a
position), a level line under an arrow (pick an object's centre line), and the play and stop
buttons of the sound preview, each an SVG of plain shapes and a 16-pixel PNG drawn from it by
rsvg-convert. Run after changing them."""
import os

from svg_icons import write_icons

LINE = "#d8dade"
ACCENT = "#ff9a3c"

ICONS = {
    "selectpos": f"""<circle cx="8" cy="8" r="5" fill="none" stroke="{LINE}" stroke-width="1.5"/>
<path d="M8 0.5V4.5M8 11.5V15.5M0.5 8H4.5M11.5 8H15.5" stroke="{LINE}" stroke-width="1.5"/>
<circle cx="8" cy="8" r="1.8" fill="{ACCENT}"/>""",
    "selectcenter": f"""<path d="M1 10H15" stroke="{ACCENT}" stroke-width="2"/>
<path d="M8 1V7M5.5 4.5L8 7L10.5 4.5" fill="none" stroke="{LINE}" stroke-width="1.5"/>
<path d="M3 13.5H13" stroke="{LINE}" stroke-width="1" stroke-dasharray="2 1.5"/>""",
    "play": f"""<path d="M4 2.5L13 8L4 13.5Z" fill="{LINE}"/>""",
    "stop": f"""<rect x="3.5" y="3.5" width="9" height="9" fill="{LINE}"/>""",
}

SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
{shapes}
</svg>
"""


def main():
    write_icons(os.path.join("skins", "0", "png", "toolbar"), ICONS, SVG, 16)


if __name__ == "__main__":
    main()
