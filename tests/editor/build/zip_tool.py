"""Zips for the export tests, read and written by Python's zipfile, a reader independent of libzip.

  zip_tool.py list ZIP    one line per entry: name, method, host system, the attribute word's
                          high and low halves in octal and hex, the time, the comment and the
                          content (both in hex), separated by tabs
  zip_tool.py make ZIP    entries from standard input, one JSON object a line: "name", "text",
                          optional "mode" (Unix mode), "system", "attributes" (the whole word),
                          "comment", "time" (six numbers) and "stored"
"""
import json
import sys
import zipfile


def list_entries(path):
    with zipfile.ZipFile(path) as archive:
        for info in archive.infolist():
            data = b"" if info.is_dir() else archive.read(info)
            print("\t".join([info.filename, str(info.compress_type), str(info.create_system),
                             "%o" % (info.external_attr >> 16), "%x" % (info.external_attr & 0xFFFF),
                             "%04d-%02d-%02d %02d:%02d:%02d" % info.date_time, info.comment.hex(), data.hex()]))


def make(path):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for line in sys.stdin:
            if not line.strip():
                continue
            entry = json.loads(line)
            info = zipfile.ZipInfo(entry["name"], tuple(entry.get("time", (2020, 1, 2, 3, 4, 6))))
            info.create_system = entry.get("system", 3)
            if "attributes" in entry:
                info.external_attr = entry["attributes"]
            else:
                info.external_attr = entry.get("mode", 0o100644) << 16
            info.comment = entry.get("comment", "").encode()
            info.compress_type = zipfile.ZIP_STORED if entry.get("stored") else zipfile.ZIP_DEFLATED
            archive.writestr(info, entry.get("text", "").encode("latin-1"))


if __name__ == "__main__":
    {"list": list_entries, "make": make}[sys.argv[1]](sys.argv[2])
