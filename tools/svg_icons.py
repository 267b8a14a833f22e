"""Writes icons drawn as SVGs of plain shapes into a skin folder, each beside its PNG drawn by
rsvg-convert at the given size; shared by the icon scripts."""
import os
import subprocess


def write_icons(folder, icons, template, size):
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", folder)
    os.makedirs(folder, exist_ok=True)
    for name, shapes in icons.items():
        svg = os.path.join(folder, name + ".svg")
        with open(svg, "w", encoding="utf-8") as out:
            out.write(template.format(shapes=shapes))
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", os.path.join(folder, name + ".png"),
                        svg], check=True)
