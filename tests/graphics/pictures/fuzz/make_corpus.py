#!/usr/bin/env python3
"""Writes the seed corpus of the picture reader fuzz target: small PNG files of every colour
type, bit depth and interlace, WebP files made from them by cwebp (lossless, lossy, with
alpha), and truncated copies. Run from the tree's root."""
import os
import struct
import subprocess
import zlib

OUT = "tests/data/graphics/picture-corpus"


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, depth, colour, rows, interlace=0, extra=b""):
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    raw = b"".join(b"\0" + row for row in rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {
        "grey1.png": png(16, 4, 1, 0, [bytes([0xA5, 0x5A])] * 4),
        "grey16.png": png(3, 2, 16, 0, [bytes(range(6))] * 2),
        "rgb8.png": png(4, 3, 8, 2, [bytes(range(12))] * 3),
        "rgba16.png": png(2, 2, 16, 6, [bytes(range(16))] * 2),
        "greyalpha.png": png(3, 3, 8, 4, [bytes([9, 200] * 3)] * 3),
        "palette4-trns.png": png(5, 2, 4, 3, [bytes([0x01, 0x23, 0x40])] * 2,
                                 extra=chunk(b"PLTE", bytes(range(15))) + chunk(b"tRNS", bytes([0, 128, 255]))),
        # Adam7 over an image of one row per pass set: the filter bytes of every pass row.
        "rgba-adam7.png": png(1, 1, 8, 6, [bytes([1, 2, 3, 4])], interlace=1),
    }
    for name, data in files.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
        with open(os.path.join(OUT, "cut-" + name), "wb") as f:
            f.write(data[: len(data) * 2 // 3])
    for flags, name in ((["-lossless"], "lossless.webp"), (["-q", "80"], "lossy-alpha.webp"),
                        (["-q", "80", "-noalpha"], "lossy.webp")):
        path = os.path.join(OUT, name)
        subprocess.run(["cwebp", "-quiet", *flags, os.path.join(OUT, "rgb8.png"), "-o", path], check=True)
        with open(path, "rb") as f:
            data = f.read()
        with open(os.path.join(OUT, "cut-" + name), "wb") as f:
            f.write(data[: len(data) // 2])


if __name__ == "__main__":
    main()
