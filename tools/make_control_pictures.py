#!/usr/bin/env python3
"""Writes the pictures that the editor's controls name beside the toolbars: the fader's knob
(smallfader) and groove (faderbgv), the audio mixer's volume fader (fader, faderbg) and rotary
knob (knob, its pointer up at rest) and the language flag of no language (languages/lang_none)
into skins/0/png, and the script editor's breakpoint marker and the tabs' close and pin marks
(breakpoint, close_small, pin_small) into skins/0. Each is an SVG of plain shapes and a PNG
drawn from it by rsvg-convert. The tab marks are white: the tab tints them grey. Run after
changing them."""
import os
import subprocess

LINE = "#d8dade"
DARK = "#2c3036"
ACCENT = "#ff9a3c"
RED = "#e0605a"
WHITE = "#ffffff"

# Name: (width, height, shapes), in skins/0/png.
ICON_FOLDER = {
    # Stretched along the track: every column is the same.
    "faderbgv": (8, 4, f"""<rect x="0" y="0" width="8" height="4" fill="{DARK}"/>
<rect x="0" y="0" width="8" height="1" fill="#1e2126"/>
<rect x="0" y="3" width="8" height="1" fill="#4a5058"/>"""),
    "smallfader": (11, 18, f"""<rect x="1.5" y="0.5" width="8" height="17" rx="2" fill="#4a5058" stroke="{LINE}" stroke-width="1"/>
<path d="M3.5 9H7.5" stroke="{ACCENT}" stroke-width="1.5"/>"""),
    # The handle stands 10 pixels left of the groove's left edge: both share a centre line.
    "fader": (26, 14, f"""<rect x="0.5" y="0.5" width="25" height="13" rx="2" fill="#4a5058" stroke="{LINE}" stroke-width="1"/>
<path d="M3 7H23" stroke="{ACCENT}" stroke-width="1.5"/>"""),
    # Stretched along the track: every row is the same.
    "faderbg": (6, 4, f"""<rect x="0" y="0" width="6" height="4" fill="{DARK}"/>
<rect x="0" y="0" width="1" height="4" fill="#1e2126"/>
<rect x="5" y="0" width="1" height="4" fill="#4a5058"/>"""),
    "knob": (43, 43, f"""<circle cx="21.5" cy="21.5" r="19" fill="#4a5058" stroke="{LINE}" stroke-width="1.5"/>
<path d="M21.5 4V15" stroke="{ACCENT}" stroke-width="3" stroke-linecap="round"/>"""),
    "languages/lang_none": (16, 11, f"""<rect x="0.5" y="0.5" width="15" height="10" fill="{DARK}" stroke="{LINE}" stroke-width="1"/>
<path d="M3 8.5L13 2.5" stroke="{LINE}" stroke-width="1"/>"""),
}

# Name: (width, height, shapes), in skins/0.
SKIN_FOLDER = {
    "breakpoint": (12, 12, f"""<circle cx="6" cy="6" r="5" fill="{RED}" stroke="#a8403c" stroke-width="1"/>"""),
    "close_small": (8, 8, f"""<path d="M1 1L7 7M7 1L1 7" stroke="{WHITE}" stroke-width="1.6"/>"""),
    "pin_small": (8, 8, f"""<rect x="2" y="0.5" width="4" height="4" fill="{WHITE}"/>
<path d="M0.5 4.75H7.5" stroke="{WHITE}" stroke-width="1.2"/>
<path d="M4 5V8" stroke="{WHITE}" stroke-width="1.2"/>"""),
}

SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">
{shapes}
</svg>
"""


def write(folder, name, width, height, shapes):
    svg = os.path.join(folder, name + ".svg")
    os.makedirs(os.path.dirname(svg), exist_ok=True)
    with open(svg, "w", encoding="utf-8") as out:
        out.write(SVG.format(width=width, height=height, shapes=shapes))
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", os.path.join(folder, name + ".png"),
                    svg], check=True)


def main():
    skin = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "skins", "0")
    for name, (width, height, shapes) in ICON_FOLDER.items():
        write(os.path.join(skin, "png"), name, width, height, shapes)
    for name, (width, height, shapes) in SKIN_FOLDER.items():
        write(skin, name, width, height, shapes)


if __name__ == "__main__":
    main()
