#!/usr/bin/env python3
"""Writes the main window's top-bar icons into skins/0/png: each a glyph on a transparent
square, as SVG (drawn at every UI scale) and as a 25-pixel PNG (UI scale 1, through
rsvg-convert). Run from the tree's root after changing the table."""
import os
import subprocess

GLYPHS = {
    "workspaces/menu25": "\u2630", "workspaces/home25": "\u2302", "workspaces/back25": "\u2190",
    "workspaces/forward25": "\u2192", "workspaces/game25": "G", "workspaces/scene25": "S",
    "workspaces/character25": "C", "workspaces/interface25": "I", "workspaces/item25": "O",
    "workspaces/cursor25": "\u2196", "workspaces/font25": "F", "workspaces/script25": "{}",
    "workspaces/particle25": "\u2234", "workspaces/text25": "T", "workspaces/shader25": "\u25d1",
    "workspaces/audio25": "\u266a", "workspaces/block25": "\u25a6", "workspaces/debug25": "D",
    "workspaces/profiler25": "P", "workspaces/plugin25": "+", "workspaces/play25": "\u25b6",
    "workspaces/playscene25": "\u25b7", "toolbar/open": "\u2026",
    "toolbar/clear": "\u00d7",
}

SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="25" height="25" viewBox="0 0 25 25">
<text x="12.5" y="18" font-family="DejaVu Sans" font-size="{size}" fill="#d8dade" text-anchor="middle">{glyph}</text>
</svg>
"""


# Drawn by hand: only their PNGs are made here.
DRAWN = ["workspaces/r_minimize", "workspaces/r_maximize", "workspaces/r_close"]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "skins", "0", "png")
    for name, glyph in GLYPHS.items():
        base = os.path.join(root, name)
        os.makedirs(os.path.dirname(base), exist_ok=True)
        size = 13 if len(glyph) > 1 else 16
        with open(base + ".svg", "w", encoding="utf-8") as out:
            out.write(SVG.format(size=size, glyph=glyph.replace("&", "&amp;")))
    for name in list(GLYPHS) + DRAWN:
        base = os.path.join(root, name)
        subprocess.run(["rsvg-convert", "-w", "25", "-h", "25", "-o", base + ".png", base + ".svg"], check=True)


if __name__ == "__main__":
    main()
