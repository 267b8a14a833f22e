#!/usr/bin/env python3
"""Draws the new-project template's pictures into template/: the hero's frames for each of the
four directions (standing, and four walking steps), each an SVG of plain shapes, and then every
SVG of the folder as the PNG of the same name by rsvg-convert (the room, the lamp to click and the
soft dot a new particle container starts with). Run after changing them."""
import glob
import os
import subprocess

TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "template")
WIDTH, HEIGHT = 64, 150
SKIN, SHIRT, TROUSERS, HAIR, LINE = "#f0c8a0", "#3f7fbf", "#34384a", "#5a3a22", "#1e2026"


def hero(direction, step):
    """One frame: step 0 stands, steps 1-4 swing the legs and arms forward and back."""
    swing = [0, 9, 0, -9, 0][step]
    lift = [0, 2, 0, 2, 0][step]
    side = direction in ("left", "right")
    facing = -1 if direction == "left" else 1
    parts = []
    # Legs: apart front to back when seen from the side, side by side otherwise.
    if side:
        parts.append(f'<path d="M32 96 L{32 + swing} 146 M32 96 L{32 - swing} {146 - lift}" stroke="{TROUSERS}" stroke-width="11" stroke-linecap="round"/>')
    else:
        parts.append(f'<path d="M25 96 L25 {146 - (lift if swing > 0 else 0)} M39 96 L39 {146 - (lift if swing < 0 else 0)}" stroke="{TROUSERS}" stroke-width="11" stroke-linecap="round"/>')
    parts.append(f'<rect x="{22 if side else 16}" y="44" width="{20 if side else 32}" height="56" rx="8" fill="{SHIRT}" stroke="{LINE}" stroke-width="2"/>')
    arm = f'M32 52 L{32 - swing} 92' if side else f'M14 52 L{12} {92 - lift} M50 52 L52 {92 - lift}'
    parts.append(f'<path d="{arm}" stroke="{SKIN}" stroke-width="7" stroke-linecap="round"/>')
    parts.append(f'<circle cx="32" cy="26" r="17" fill="{SKIN}" stroke="{LINE}" stroke-width="2"/>')
    if direction == "back":
        parts.append(f'<path d="M15 24 A17 17 0 0 1 49 24 L49 32 L15 32 Z" fill="{HAIR}"/>')
    else:
        parts.append(f'<path d="M15 22 A17 17 0 0 1 49 22 L{49 if facing > 0 else 40} 16 L{24 if facing > 0 else 15} 16 Z" fill="{HAIR}"/>')
    if direction == "front":
        parts.append(f'<circle cx="26" cy="27" r="2.2" fill="{LINE}"/><circle cx="38" cy="27" r="2.2" fill="{LINE}"/>')
    elif side:
        parts.append(f'<circle cx="{32 + 9 * facing}" cy="27" r="2.2" fill="{LINE}"/>')
    body = "".join(parts)
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">{body}</svg>\n'


for direction in ("front", "back", "left", "right"):
    for step in range(5):
        name = f"hero-{direction}.svg" if step == 0 else f"hero-walk-{direction}-{step}.svg"
        with open(os.path.join(TEMPLATE, name), "w") as out:
            out.write(hero(direction, step))

for svg in sorted(glob.glob(os.path.join(TEMPLATE, "*.svg"))):
    subprocess.run(["rsvg-convert", svg, "-o", svg[:-4] + ".png"], check=True)
