"""What pefile, a reader independent of the patcher, reads in a Windows program, one fact a line:

  section NAME VA VSIZE RAWSIZE RAWPOINTER     every section, in table order
  image_size N / symbols POINTER
  checksum STORED COMPUTED                     the optional header's checksum, and pefile's own
  directory resources|certificates|relocations ADDRESS SIZE
  resource TYPE/NAME/LANGUAGE SIZE             every leaf of the resource tree, in tree order
  fixed FILEMS FILELS PRODUCTMS PRODUCTLS      the version block's fixed information
  string KEY=VALUE                             its strings, in their order
  manifest HEX                                 the manifest's bytes
  relocation_blocks COUNT INSIDE               blocks, and 1 when each lies inside the image
  warnings COUNT / warning TEXT                pefile's complaints
"""
import sys

import pefile


def name_of(entry):
    return str(entry.name) if entry.name is not None else str(entry.id)


def main(path):
    pe = pefile.PE(path)
    for section in pe.sections:
        print("section %s %d %d %d %d" % (section.Name.rstrip(b"\0").decode(), section.VirtualAddress,
                                          section.Misc_VirtualSize, section.SizeOfRawData,
                                          section.PointerToRawData))
    print("image_size %d" % pe.OPTIONAL_HEADER.SizeOfImage)
    print("symbols %d" % pe.FILE_HEADER.PointerToSymbolTable)
    print("checksum %d %d" % (pe.OPTIONAL_HEADER.CheckSum, pe.generate_checksum()))
    directories = pe.OPTIONAL_HEADER.DATA_DIRECTORY
    for label, index in (("resources", 2), ("certificates", 4), ("relocations", 5)):
        print("directory %s %d %d" % (label, directories[index].VirtualAddress, directories[index].Size))
    manifest = b""
    root = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for kind in root.entries if root else []:
        for item in kind.directory.entries:
            for language in item.directory.entries:
                size = language.data.struct.Size
                print("resource %s/%s/%s %d" % (name_of(kind), name_of(item), name_of(language), size))
                if kind.id == 24:
                    manifest = pe.get_data(language.data.struct.OffsetToData, size)
    for info in getattr(pe, "VS_FIXEDFILEINFO", []):
        print("fixed %d %d %d %d" % (info.FileVersionMS, info.FileVersionLS, info.ProductVersionMS,
                                     info.ProductVersionLS))
    for group in getattr(pe, "FileInfo", []):
        for block in group:
            for table in getattr(block, "StringTable", []):
                for key, value in table.entries.items():
                    print("string %s=%s" % (key.decode(), value.decode()))
    print("manifest %s" % manifest.hex())
    blocks = getattr(pe, "DIRECTORY_ENTRY_BASERELOC", [])
    inside = all(block.struct.VirtualAddress < pe.OPTIONAL_HEADER.SizeOfImage for block in blocks)
    print("relocation_blocks %d %d" % (len(blocks), 1 if inside else 0))
    # Without the guess that a file of many equal bytes is damaged: an icon's colours are such.
    warnings = [text for text in pe.get_warnings() if not text.startswith("Byte 0x")]
    print("warnings %d" % len(warnings))
    for warning in warnings:
        print("warning %s" % warning)


if __name__ == "__main__":
    main(sys.argv[1])
