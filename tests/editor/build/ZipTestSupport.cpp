// Python's zipfile as the export tests' independent zip reader and writer.
#include "tests/editor/build/ZipTestSupport.h"

#include <cstdio>
#include <sstream>

#include "tests/editor/build/BuildTestSupport.h"
#include "tests/platform/CommandOutput.h"

namespace {

// Two digits make one byte, so "4a0d" gives 0x4A and 0x0D. A digit left over at the end is
// ignored, and an empty field gives an empty string.
std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string Tool() {
    return std::string(QEL_SYSTEM_PYTHON) + " '" + QEL_BUILD_TEST_DIR + "/zip_tool.py'";
}

} // namespace

std::vector<ZipEntry> ListZip(const std::string& zip) {
    std::vector<ZipEntry> entries;
    std::istringstream lines(CommandOutput(Tool() + " list '" + zip + "' 2>/dev/null"));
    for (std::string line; std::getline(lines, line);) {
        // Each line is one entry with tab-separated fields. Comment and content come as hex, so
        // tabs or newlines inside them cannot split a field or a line.
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '\t');)
            fields.push_back(field);
        // getline yields no field after a final tab, so an entry with empty content arrives short.
        // Padding keeps the indexes below in range.
        while (fields.size() < 8)
            fields.emplace_back();
        ZipEntry entry;
        entry.name = fields[0];
        entry.method = std::stoi(fields[1]);
        entry.system = std::stoi(fields[2]);
        // The mode is read as octal: "100644" becomes 0100644.
        entry.mode = unsigned(std::stoul(fields[3], nullptr, 8));
        entry.lowAttributes = unsigned(std::stoul(fields[4], nullptr, 16));
        entry.time = fields[5];
        entry.comment = FromHex(fields[6]);
        entry.content = FromHex(fields[7]);
        entries.push_back(entry);
    }
    return entries;
}

// The pointer leads into the caller's vector, so it holds only while that vector lives unchanged.
// With duplicate names the first entry wins, and without a match the result is null.
const ZipEntry* FindZipEntry(const std::vector<ZipEntry>& entries, const std::string& name) {
    for (const ZipEntry& entry : entries)
        if (entry.name == name) return &entry;
    return nullptr;
}

std::vector<std::string> ZipEntryNames(const std::vector<ZipEntry>& entries) {
    std::vector<std::string> names;
    for (const ZipEntry& entry : entries)
        names.push_back(entry.name);
    return names;
}

void MakeZip(const std::string& zip, const std::vector<std::string>& entries) {
    std::string input;
    for (const std::string& entry : entries)
        input += entry + "\n";
    // The lines reach the tool through a file on its standard input, which spares them shell
    // quoting.
    const std::string spec = zip + ".spec";
    WriteTextFile(spec, input);
    RunShell(Tool() + " make '" + zip + "' < '" + spec + "'");
    std::remove(spec.c_str());
}

std::string JsonText(const std::string& bytes) {
    std::string text = "\"";
    for (const unsigned char c : bytes) {
        char escaped[8];
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7F) {
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            text += escaped;
        } else {
            text += char(c);
        }
    }
    return text + "\"";
}
