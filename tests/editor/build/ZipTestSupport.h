// Zips of the export tests made and read back by Python's zipfile (zip_tool.py), a reader
// independent of the libzip the exporters write with.
#pragma once

#include <string>
#include <vector>

struct ZipEntry {
    std::string name;
    int method = -1; // 0 stored, 8 deflated
    int system = -1; // 0 MS-DOS, 3 Unix
    unsigned mode = 0;           // the attribute word's high half (the Unix mode)
    unsigned lowAttributes = 0;  // its low half (the MS-DOS attributes)
    std::string time;            // "YYYY-MM-DD hh:mm:ss"
    std::string comment;
    std::string content;
};

// Empty when the zip cannot be read.
std::vector<ZipEntry> ListZip(const std::string& zip);
const ZipEntry* FindZipEntry(const std::vector<ZipEntry>& entries, const std::string& name);
std::vector<std::string> ZipEntryNames(const std::vector<ZipEntry>& entries);
// Entries as zip_tool.py's JSON lines.
void MakeZip(const std::string& zip, const std::vector<std::string>& entries);
// A JSON string literal of the bytes (each byte one character, as zip_tool.py decodes it).
std::string JsonText(const std::string& bytes);
