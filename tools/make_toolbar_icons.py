#!/usr/bin/env python3
"""Writes the list and field controls' toolbar icons into skins/0/png/toolbar (add, delete,
clear, move up and down, search, browse left and right, open, link, open an action, choose an
action part, preview a sound's waveform, stop and skip a text preview, choose a list's filter)
and the action-part administration's write button and the direction control's compass into
skins/0/png, each an SVG of plain shapes and a PNG drawn from it by rsvg-convert. Run after
changing them."""
import math
import os
import subprocess

LINE = "#d8dade"
ACCENT = "#ff9a3c"
RED = "#e0605a"

TOOLBAR = {
    "add": f"""<path d="M8 2.5V13.5M2.5 8H13.5" stroke="{LINE}" stroke-width="2"/>""",
    "delete": f"""<path d="M3.5 3.5L12.5 12.5M12.5 3.5L3.5 12.5" stroke="{RED}" stroke-width="2"/>""",
    "clear": f"""<circle cx="8" cy="8" r="5.5" fill="none" stroke="{LINE}" stroke-width="1.5"/>
<path d="M5.5 5.5L10.5 10.5M10.5 5.5L5.5 10.5" stroke="{LINE}" stroke-width="1.5"/>""",
    "moveup": f"""<path d="M8 13.5V3M3.5 7.5L8 3L12.5 7.5" fill="none" stroke="{LINE}" stroke-width="2"/>""",
    "movedown": f"""<path d="M8 2.5V13M3.5 8.5L8 13L12.5 8.5" fill="none" stroke="{LINE}" stroke-width="2"/>""",
    "search": f"""<circle cx="6.5" cy="6.5" r="4" fill="none" stroke="{LINE}" stroke-width="1.5"/>
<path d="M9.5 9.5L14 14" stroke="{LINE}" stroke-width="2.2" stroke-linecap="round"/>""",
    "browseleft": f"""<path d="M11 2.5L4.5 8L11 13.5Z" fill="{LINE}"/>""",
    "browseright": f"""<path d="M5 2.5L11.5 8L5 13.5Z" fill="{LINE}"/>""",
    "open": f"""<path d="M1.5 4H6L7.5 5.5H14.5V13H1.5Z" fill="none" stroke="{LINE}" stroke-width="1.3"/>
<path d="M1.5 7H14.5" stroke="{ACCENT}" stroke-width="1.3"/>""",
    "link": f"""<rect x="1.5" y="5.5" width="7" height="5" rx="2.5" fill="none" stroke="{LINE}" stroke-width="1.4"/>
<rect x="7.5" y="5.5" width="7" height="5" rx="2.5" fill="none" stroke="{ACCENT}" stroke-width="1.4"/>""",
    "choose_action": f"""<rect x="2" y="2" width="12" height="12" rx="2" fill="none" stroke="{LINE}" stroke-width="1.4"/>
<path d="M6 5L11 8L6 11Z" fill="{ACCENT}"/>""",
    "preview": f"""<path d="M2 8H3.5M5 5V11M7.5 2.5V13.5M10 4.5V11.5M12.5 6.5V9.5M14 8H14.5" stroke="{ACCENT}" stroke-width="1.5" stroke-linecap="round"/>""",
    "select_actionpart": f"""<path d="M2 3.5H10M2 8H10M2 12.5H10" stroke="{LINE}" stroke-width="1.5"/>
<path d="M11.5 5.5L14.5 8L11.5 10.5Z" fill="{ACCENT}"/>""",
    "stop16": f"""<rect x="3.5" y="3.5" width="9" height="9" fill="{LINE}"/>""",
    "skip16": f"""<path d="M3 3L9 8L3 13Z" fill="{LINE}"/><path d="M12 3V13" stroke="{LINE}" stroke-width="2"/>""",
    "setfilter": f"""<path d="M2 2.5H14L9.5 8V13.5L6.5 12V8Z" fill="none" stroke="{LINE}" stroke-width="1.4" stroke-linejoin="round"/>
<path d="M4.5 5H11.5" stroke="{ACCENT}" stroke-width="1.3"/>""",
}


# Pictures of skins/0/png itself.
SKIN = {
    "checked": f"""<path d="M2.5 8.5L6.5 12.5L13.5 3.5" fill="none" stroke="{ACCENT}" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>""",
}


def compass_shapes():
    """The direction control's 60-pixel compass: the free inner disc, the outer ring of 16
    snapped directions, and the clearing spot in the middle."""
    shapes = [f'<circle cx="30" cy="30" r="29" fill="#2c3036" stroke="{LINE}" stroke-width="1"/>',
              f'<circle cx="30" cy="30" r="22" fill="#3a3f47" stroke="{LINE}" stroke-width="1"/>']
    for i in range(16):
        angle = math.radians(i * 22.5)
        inner = 23 if i % 2 else 22
        outer = 28 if i % 4 == 0 else 26
        x1, y1 = 30 + inner * math.cos(angle), 30 - inner * math.sin(angle)
        x2, y2 = 30 + outer * math.cos(angle), 30 - outer * math.sin(angle)
        shapes.append(f'<path d="M{x1:.2f} {y1:.2f}L{x2:.2f} {y2:.2f}" stroke="{LINE}" stroke-width="1.2"/>')
    shapes.append(f'<circle cx="30" cy="30" r="4" fill="none" stroke="{RED}" stroke-width="1.2"/>')
    return "\n".join(shapes)


SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">
{shapes}
</svg>
"""


def write(folder, name, shapes, size):
    svg = os.path.join(folder, name + ".svg")
    with open(svg, "w", encoding="utf-8") as out:
        out.write(SVG.format(size=size, shapes=shapes))
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", os.path.join(folder, name + ".png"), svg],
                   check=True)


def main():
    skin = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "skins", "0", "png")
    toolbar = os.path.join(skin, "toolbar")
    os.makedirs(toolbar, exist_ok=True)
    for name, shapes in TOOLBAR.items():
        write(toolbar, name, shapes, 16)
    for name, shapes in SKIN.items():
        write(skin, name, shapes, 16)
    write(skin, "compass", compass_shapes(), 60)


if __name__ == "__main__":
    main()
