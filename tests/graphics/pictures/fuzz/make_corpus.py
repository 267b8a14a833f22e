#!/usr/bin/env python3
"""Writes the seed corpus of the picture reader fuzz target: small PNG files of every colour
type, bit depth and interlace, WebP files made from them by cwebp (lossless, lossy, with
alpha), small JPEG (cjpeg), GIF (hand-made LZW) and PCX (ppmtopcx) files, and truncated
copies. Run from the tree's root."""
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
    ppm = os.path.join(OUT, "source.ppm")
    with open(ppm, "wb") as f:
        f.write(b"P6\n9 7\n255\n" + bytes((x * 28 + y * 3 + c * 70) % 256 for y in range(7) for x in range(9)
                                          for c in range(3)))
    seeds = {}
    for flags, name in ((["-sample", "2x2"], "s420.jpg"), (["-progressive"], "progressive.jpg"),
                        (["-grayscale", "-restart", "1"], "grey-restart.jpg")):
        seeds[name] = subprocess.run(["cjpeg", *flags, ppm], check=True, capture_output=True).stdout
    for flags, name in ((["-24bit"], "rgb24.pcx"), (["-8bit"], "palette8.pcx")):
        seeds[name] = subprocess.run(["ppmtopcx", *flags, ppm], check=True, capture_output=True).stdout
    os.remove(ppm)
    seeds["interlaced.gif"] = gif(3, 10, bytes(i % 4 for i in range(30)), interlaced=True)
    seeds["extensions.gif"] = gif(2, 2, bytes([0, 1, 2, 3]), extensions=b"\x21\xf9\x04\x01\x2c\x00\x2c\x00"
                                  b"\x21\xfe\x02,,\x00")
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
        with open(os.path.join(OUT, "cut-" + name), "wb") as f:
            f.write(data[: len(data) * 2 // 3])


def gif(width, height, indices, interlaced=False, extensions=b""):
    """A GIF with a 4-entry global palette whose LZW data sends a clear code before every pair
    of indices, so that codes stay 3 bits wide."""
    codes = []
    for i, index in enumerate(indices):
        if i % 2 == 0:
            codes.append(4)
        codes.append(index)
    codes.append(5)
    value = sum(code << (3 * i) for i, code in enumerate(codes))
    data = value.to_bytes((3 * len(codes) + 7) // 8, "little")
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
    screen = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x81, 0, 0) + bytes(range(30, 42))
    image = b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0x40 if interlaced else 0) + b"\x02"
    return screen + extensions + image + blocks + b"\x00\x3b"


if __name__ == "__main__":
    main()
