#!/usr/bin/env python3
"""Writes the demo game's project file (Demo.qed, XML) and the pictures it names into a folder.

So far the project holds what the player's first load pass reads: the game object (names,
screen size, input timing, frame limit) and its loading screen with a picture drawn here.
Scenes, characters, dialogs and sounds follow as the runtime that plays them arrives.
"""
import os
import struct
import sys
import zlib
from xml.sax.saxutils import quoteattr

SCREEN = (640, 360)
LOADINGS_TABLE = 21


def write_png(path, width, height, pixel):
    """An RGBA PNG; pixel(x, y) gives the (r, g, b, a) of each pixel."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                  + chunk(b"IEND", b""))


def loading_picture(path):
    """A dark gradient with a bright bar across the middle; drawn here, so the tree holds no binary."""
    width, height = SCREEN

    def pixel(x, y):
        if width // 8 <= x < width * 7 // 8 and abs(y - height // 2) < 6:
            return (200, 170, 90, 255)
        shade = 24 + 40 * y // height
        return (shade, shade // 2, shade + 24, 255)

    write_png(path, width, height, pixel)


def attributes(values):
    return "".join(f" {name}={quoteattr(str(value))}" for name, value in values.items())


def project_xml():
    game = {
        "name": "Demo", "id": 1, "order": 1,
        "GameCompanyName": "Quelvarine", "GameGameName": "Demo",
        "GameHoldTime": 600, "GameLimitFramerate": 60,
    }
    lines = [
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>',
        '<QuelvarineAdventure projectType="0" revision="0" version="209">',
        f"\t<Game{attributes(game)}>",
        f'\t\t<GameWindowResolution x="{SCREEN[0]}" y="{SCREEN[1]}"/>',
        f'\t\t<GameLoading parentLink="true" id="0" tableId="{LOADINGS_TABLE}"/>',
        "\t</Game>",
        f'\t<Loadings newId="1" tableId="{LOADINGS_TABLE}">',
        '\t\t<Loading name="Loading" id="0" order="0">',
        '\t\t\t<LoadingSprite path="pictures\\loading.png"/>',
        "\t\t</Loading>",
        "\t</Loadings>",
        "</QuelvarineAdventure>",
    ]
    return "\r\n".join(lines) + "\r\n"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_project.py OUTPUT_FOLDER")
    folder = sys.argv[1]
    os.makedirs(os.path.join(folder, "pictures"), exist_ok=True)
    loading_picture(os.path.join(folder, "pictures", "loading.png"))
    with open(os.path.join(folder, "Demo.qed"), "w", encoding="utf-8", newline="") as out:
        out.write(project_xml())


if __name__ == "__main__":
    main()
