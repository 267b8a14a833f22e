#!/usr/bin/env python3
"""Writes the seed corpus of the container fuzzer into tests/data/files/container-corpus.

The containers are built here from the format's description, independently of the C++
writer. Each input starts with two bytes that FuzzComposedFileInput reads: bit 0 of the
first chooses a whole container (0) or one member window (1); for a member, the second
byte is its flags and the first shifted right by one its unpacked size."""
import hashlib
import os
import struct
import zlib

PASSWORD = "fuzz"


def password_key(password):
    key = b""
    counter = 0
    while len(key) < 256:
        key += hashlib.sha1(password.encode() + struct.pack(">I", counter)).digest()
        counter += 1
    return key[:256]


KEY = password_key(PASSWORD)


def encipher(data, position=0):
    return bytes(b ^ KEY[(position + i) & 255] for i, b in enumerate(data))


def member_hash(path):
    mask = (1 << 64) - 1
    h = 0
    for ch in path:
        c = ord("/") if ch == "\\" else ord(ch)
        h = ((h + c) * 1025) & mask
        h ^= h >> 6
    t = (h * 9) & mask
    u = t ^ (t >> 11)
    return (u * 32769) & 0xFFFFFFFF


def version5(members):
    start = 8 + 20 * len(members) + 6
    records, data = [], b""
    for name, stored, flags in members:
        records.append((member_hash(name), 0xFFFFFFFF, start + len(data), len(stored), flags))
        data += stored
    records.sort(key=lambda r: r[0])
    block = b"HDR" + b"".join(struct.pack(">I", r[0]) for r in records)
    block += b"".join(struct.pack(">IIII", *r[1:]) for r in records) + b"END"
    return b"QEL5" + struct.pack(">I", len(members)) + encipher(block) + data


def chunks(raw, cipher=False, piece=7):
    out = b""
    for i in range(0, len(raw), piece):
        packed = zlib.compress(raw[i:i + piece])
        if cipher:
            packed = encipher(packed)
        out += struct.pack(">II", len(raw[i:i + piece]), len(packed)) + packed
    return out + struct.pack(">II", 0xFFEEFFEE, 0)


def main():
    text = b"The quick brown fox jumps over the lazy dog. " * 20
    v3_header = b"HDR" + struct.pack(">IIII", 0, 3, 3, 0) + struct.pack(">IIII", 3, 4, 4, 2) + b"END"
    inputs = {
        "v5-plain": b"\0\0" + version5([("a.txt", b"hello", 0), ("b.txt", encipher(b"secret"), 2)]),
        "v5-mixed": b"\0\0" + version5([
            ("z.bin", zlib.compress(text), 1),
            ("c.bin", chunks(text), 16),
            ("e.bin", chunks(text, True), 18),
            ("h.bin", encipher(text[:300]) + text[300:], 4),
            ("x.bin", encipher(zlib.compress(text)), 3),
        ]),
        "v5-empty": b"\0\0" + version5([]),
        "v5-noheader": b"\0\0QEL5\xff\xff\xff\xffdata",
        "v3-two": b"\0\0QEL3" + struct.pack(">I", 2) + encipher(v3_header) + b"abc" + encipher(b"wxyz"),
        "member-chunked": b"\x01\x10" + chunks(text),
        "member-chunked-enciphered": b"\x01\x12" + chunks(text, True),
        "member-compressed": b"\x01\x01" + zlib.compress(text),
        "member-compressed-sized": bytes([1 | (4 << 1), 1]) + zlib.compress(text[:4]),
        "member-head": b"\x01\x04" + encipher(text[:300]) + text[300:],
        "bad-count": b"\0\0QEL5" + struct.pack(">I", 999999) + b"\0" * 40,
    }
    folder = os.path.join(os.path.dirname(__file__), "..", "..", "data", "files", "container-corpus")
    os.makedirs(folder, exist_ok=True)
    for name, data in inputs.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
