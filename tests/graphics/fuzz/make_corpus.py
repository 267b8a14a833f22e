#!/usr/bin/env python3
"""Writes the seed corpus of the shader container fuzzer into
tests/data/graphics/shader-binary-corpus. The first byte of each input picks the path:
0 reads the rest as a container, 1 as compiled shader text."""
import base64
import os
import struct
import zlib

root = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(root, "..", "..", "data", "graphics", "shader-binary-corpus")
shaders = os.path.join(root, "..", "..", "..", "graphics", "shaders")


def entry(target, stage, layout, code):
    return b"%s;%s;%d;%s%d;%s" % (target, stage, len(layout), layout, len(code), code)


def glsl(name):
    vertex = open(os.path.join(shaders, name + ".vert"), "rb").read()
    fragment = open(os.path.join(shaders, name + ".frag"), "rb").read()
    return entry(b"glsl", b"vs", b"position;2;4;POSITION;uv;2;4;TEXCOORD;", vertex) + \
        entry(b"glsl", b"ps", b"", fragment)


def compiled(container):
    return b"QSCBIN" + base64.b64encode(struct.pack("<I", len(container)) + zlib.compress(container))


hlsl = entry(b"hlsl4", b"vs", b"position;2;4;POSITION;#mvp_mat;0;0;depth;16;1;#size;17;", b"\x01;#\x00;\n") + \
    entry(b"hlsl4", b"ps", b"#color;0;4;_t_texel;0;5;#size;4;", b"\x02#;\n")
inputs = {
    "textured-glsl": b"\x00QSBIN\n" + glsl("textured"),
    "hlsl4-constants": b"\x00QSBIN\n" + hlsl,
    "hlsl3-arrays": b"\x00QSBIN\n" + entry(b"hlsl3", b"vs", b"#bones[0];4;0;s.m[1];90;3;#size;20;", b"x\n"),
    "compiled-text": b"\x01" + compiled(b"QSBIN\n" + hlsl + glsl("color")),
    "huge-offsets": b"\x00QSBIN\n" + entry(b"hlsl4", b"ps", b"#far;99999999;4;neg;-40;1;#size;99999999;", b"c"),
    "negative-length": b"\x00QSBIN\nglsl;vs;-3;ab2;cd",
    "truncated": b"\x00" + (b"QSBIN\n" + hlsl)[:50],
    "bad-magic": b"\x00QSBIM\n" + hlsl,
    "lying-length": b"\x01QSCBIN" + base64.b64encode(struct.pack("<I", 0x7FFFFFFF) + b"x\x9c"),
    "no-size-terminator": b"\x00QSBIN\n" + entry(b"pssl", b"ps", b"#a;1;b;2;c;", b"k"),
}
os.makedirs(out, exist_ok=True)
for name, data in inputs.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
