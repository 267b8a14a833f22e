"""What the export tests read back from an app bundle, with readers independent of the editor's.

  bundle_tool.py png FILE...     one line per PNG file, read by Pillow: its width, its height and
                                 the red, green and blue of its middle pixel, separated by spaces
  bundle_tool.py plist FILE      the property list, XML or binary, read by plistlib: one line per
                                 value, its path of keys and list indexes joined by "/", a tab
                                 and the value
  bundle_tool.py binary IN OUT   the property list IN written to OUT in the binary format
"""
import plistlib
import sys

from PIL import Image


def pngs(paths):
    for path in paths:
        with Image.open(path) as picture:
            picture.load()
            if picture.format != "PNG":
                raise SystemExit("%s is %s, not PNG" % (path, picture.format))
            red, green, blue = picture.convert("RGB").getpixel((picture.width // 2, picture.height // 2))
            print(picture.width, picture.height, red, green, blue)


def flatten(value, path, lines):
    if isinstance(value, dict):
        for key, item in value.items():
            flatten(item, path + [key], lines)
    elif isinstance(value, list):
        for index, item in enumerate(value):
            flatten(item, path + [str(index)], lines)
    else:
        lines.append("/".join(path) + "\t" + str(value))


def plist(path):
    with open(path, "rb") as source:
        lines = []
        flatten(plistlib.load(source), [], lines)
    print("\n".join(lines))


def binary(source_path, target_path):
    with open(source_path, "rb") as source, open(target_path, "wb") as target:
        plistlib.dump(plistlib.load(source), target, fmt=plistlib.FMT_BINARY)


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "png":
        pngs(sys.argv[2:])
    elif command == "plist":
        plist(sys.argv[2])
    else:
        binary(sys.argv[2], sys.argv[3])
