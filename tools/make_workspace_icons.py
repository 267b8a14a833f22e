#!/usr/bin/env python3
"""Writes the main window's top-bar icons, the workspaces' tool icons and the graphics tool
panel's mode icons into skins/0/png: each a glyph on a transparent square, drawn by rsvg-convert
as a 25-pixel PNG (UI scale 1) and kept for the other scales as an SVG that holds the glyph drawn
at three times the size, so that reading the SVG needs no fonts. Run after changing the table."""
import base64
import os
import subprocess
import tempfile

GLYPHS = {
    "workspaces/menu25": "\u2630", "workspaces/home25": "\u2302", "workspaces/back25": "\u2190",
    "workspaces/forward25": "\u2192", "workspaces/game25": "G", "workspaces/scene25": "S",
    "workspaces/character25": "C", "workspaces/interface25": "I", "workspaces/item25": "O",
    "workspaces/cursor25": "\u2196", "workspaces/font25": "F", "workspaces/script25": "{}",
    "workspaces/particle25": "\u2234", "workspaces/text25": "T", "workspaces/shader25": "\u25d1",
    "workspaces/audio25": "\u266a", "workspaces/block25": "\u25a6", "workspaces/debug25": "D",
    "workspaces/profiler25": "P", "workspaces/plugin25": "+", "workspaces/play25": "\u25b6",
    "workspaces/playscene25": "\u25b7",
    # The scenes workspace's tool toolbar, its settings picture and the overlays' close icon.
    "toolbar/tool_objectpolygon": "\u25c7", "toolbar/tool_graphics": "\u25a3",
    "toolbar/tool_savegamearea": "\u25ad", "toolbar/tool_snoopanimations": "\u25ce",
    "toolbar/tool_placement": "\u2316", "toolbar/tool_union": "\u222a", "toolbar/play16": "\u25b6",
    "toolbar/mute": "\u266a", "toolbar/zoomsize": "\u21f2", "small_settings": "\u2699",
    "workspaces/r_close2": "\u2715",
    # The characters workspace's dialog area rectangle.
    "toolbar/tool_dialogarea": "\u25a2",
    # The interfaces workspace's tools, the object list's sort button and the graphics tool
    # page's sprite and condition modes.
    "toolbar/tool_interfacepolygon": "\u25b1", "toolbar/tool_actiontext": "Aa", "toolbar/sort": "\u21c5",
    "scene_preview/preview_sprites_all": "\u25a0", "scene_preview/preview_sprites_std": "\u25a7",
    "scene_preview/preview_sprites_none": "\u25a1", "scene_preview/preview_conditions_true": "\u2713",
    "scene_preview/preview_conditions_initial": "\u25cb", "scene_preview/preview_conditions_false": "\u2717",
}

# The search results' row pictures, 16 pixels: actions and conditions; and the component
# header's toggle, which closes an open component and opens a closed one.
SMALL_GLYPHS = {"search/search-action16": "\u25b8", "search/search-condition16": "?",
                "workspaces/comp_close": "\u25be", "workspaces/comp_open": "\u25b8"}

IMAGE_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="{side}" height="{side}" viewBox="0 0 {side} {side}">
<image width="{side}" height="{side}" href="data:image/png;base64,{data}"/>
</svg>
"""

SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="{side}" height="{side}" viewBox="0 0 {side} {side}">
<text x="{middle}" y="{baseline}" font-family="DejaVu Sans" font-size="{size}" fill="#d8dade" text-anchor="middle">{glyph}</text>
</svg>
"""


# Drawn by hand: only their PNGs are made here.
DRAWN = ["workspaces/r_minimize", "workspaces/r_maximize", "workspaces/r_close"]


def write_glyph(base, glyph, side, size, baseline):
    os.makedirs(os.path.dirname(base), exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        text = os.path.join(scratch, "glyph.svg")
        large = os.path.join(scratch, "glyph.png")
        with open(text, "w", encoding="utf-8") as out:
            out.write(SVG.format(side=side, middle=side / 2, baseline=baseline, size=size,
                                 glyph=glyph.replace("&", "&amp;")))
        big, small = str(3 * side), str(side)
        subprocess.run(["rsvg-convert", "-w", big, "-h", big, "-o", large, text], check=True)
        subprocess.run(["rsvg-convert", "-w", small, "-h", small, "-o", base + ".png", text], check=True)
        with open(large, "rb") as picture:
            data = base64.b64encode(picture.read()).decode("ascii")
    with open(base + ".svg", "w", encoding="utf-8") as out:
        out.write(IMAGE_SVG.format(side=side, data=data))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "skins", "0", "png")
    for name, glyph in GLYPHS.items():
        write_glyph(os.path.join(root, name), glyph, 25, 13 if len(glyph) > 1 else 16, 18)
    for name, glyph in SMALL_GLYPHS.items():
        write_glyph(os.path.join(root, name), glyph, 16, 12, 12.5)
    for name in DRAWN:
        base = os.path.join(root, name)
        subprocess.run(["rsvg-convert", "-w", "25", "-h", "25", "-o", base + ".png", base + ".svg"], check=True)


if __name__ == "__main__":
    main()
