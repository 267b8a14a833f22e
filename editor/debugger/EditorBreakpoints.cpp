#include "editor/debugger/EditorBreakpoints.h"

#include <charconv>
#include <fstream>

#include "platform/PathFunctions.h"
#include "platform/wxFile.h"

namespace {

std::string BreakpointFilePath(const wxString& projectFile) {
    return ToOsPath(projectFile) + ".breakpoints";
}

std::string LengthPrefixed(const std::string& text) {
    return std::to_string(text.size()) + ";" + text + ";";
}

// The digits before the next ";" from position, as a number; false when no ";" follows or
// the digits are no count.
bool ReadBreakpointNumber(const std::string& text, size_t& position, int64_t& value) {
    const size_t end = text.find(';', position);
    if (end == std::string::npos) return false;
    const auto [last, error] = std::from_chars(text.data() + position, text.data() + end, value);
    if (error != std::errc() || last != text.data() + end) return false;
    position = end + 1;
    return true;
}

bool ReadLengthPrefixed(const std::string& text, size_t& position, std::string& field) {
    size_t at = position;
    int64_t length = 0;
    if (!ReadBreakpointNumber(text, at, length) || length < 0 || uint64_t(length) > text.size() - at)
        return false;
    field = text.substr(at, size_t(length));
    position = std::min(text.size(), at + size_t(length) + 1);
    return true;
}

} // namespace

EditorBreakpointTable& EditorBreakpoints() {
    static EditorBreakpointTable table;
    return table;
}

std::string FormatBreakpointFile(const EditorBreakpointTable& table) {
    std::string line;
    for (const EditorBreakpointSource& source : table) {
        std::string record = LengthPrefixed(source.name);
        for (int32_t number : source.lines)
            record += std::to_string(number) + ";";
        line += LengthPrefixed(record);
    }
    return line;
}

EditorBreakpointTable ParseBreakpointFile(const std::string& text) {
    EditorBreakpointTable table;
    size_t position = 0;
    std::string record;
    while (ReadLengthPrefixed(text, position, record)) {
        size_t at = 0;
        std::string name;
        if (!ReadLengthPrefixed(record, at, name)) continue;
        EditorBreakpointSource* source = nullptr;
        for (EditorBreakpointSource& known : table)
            if (known.name == name) source = &known;
        if (!source) source = &table.emplace_back(EditorBreakpointSource{name, {}});
        int64_t number = 0;
        while (ReadBreakpointNumber(record, at, number))
            source->lines.push_back(int32_t(number));
    }
    return table;
}

namespace {
// The project whose breakpoints file was read last: the script editors save into it.
wxString& BreakpointsProjectFile() {
    static auto* file = new wxString;
    return *file;
}
} // namespace

void LoadEditorBreakpoints(const wxString& projectFile) {
    BreakpointsProjectFile() = projectFile;
    // A missing file reads as empty, which is no breakpoint.
    EditorBreakpoints() = ParseBreakpointFile(ReadFileToString(BreakpointFilePath(projectFile).c_str()));
}

bool SaveEditorBreakpoints(const wxString& projectFile) {
    std::ofstream out(BreakpointFilePath(projectFile), std::ios::binary | std::ios::trunc);
    out << FormatBreakpointFile(EditorBreakpoints()) << "\r\n";
    return bool(out);
}

bool SaveScriptBreakpoints() {
    return !BreakpointsProjectFile().empty() && SaveEditorBreakpoints(BreakpointsProjectFile());
}
