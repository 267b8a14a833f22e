/*
 * Keeps the breakpoints in one static table and mirrors it to a text file beside the project.
 * LoadEditorBreakpoints replaces the table and remembers the project; ToggleEditorBreakpoint
 * changes one line and saves through SaveScriptBreakpoints, which writes beside that remembered
 * project. Until a load has named a project, toggles change the table in memory but write no file.
 */
#include "editor/debugger/EditorBreakpoints.h"

#include <algorithm>
#include <fstream>

#include "platform/DebugPayloadFields.h"
#include "platform/PathFunctions.h"
#include "platform/wxFile.h"

namespace {

std::string BreakpointFilePath(const wxString& projectFile) {
    return ToOsPath(projectFile) + ".breakpoints";
}

std::string LengthPrefixed(const std::string& text) {
    return std::to_string(text.size()) + ";" + text + ";";
}

// A counted field that lies wholly inside the text; one cut short stops the reader.
bool ReadWholeField(const std::string& text, size_t& position, std::string& field) {
    // The length is read through a copy of position, because ReadStringField has to start at the
    // length again.
    size_t at = position;
    int64_t length = 0;
    if (!ReadIntField(text, at, length) || length < 0 || uint64_t(length) > text.size() - at) return false;
    return ReadStringField(text, position, field);
}

} // namespace

EditorBreakpointTable& EditorBreakpoints() {
    static EditorBreakpointTable table;
    return table;
}

// The pointer goes into the table's vector, so adding a source or loading a project can leave it
// dangling.
EditorBreakpointSource* FindBreakpoints(const std::string& name) {
    for (EditorBreakpointSource& source : EditorBreakpoints())
        if (source.name == name) return &source;
    return nullptr;
}

std::string BreakpointPayload(const std::string& source, int32_t line) {
    return source + ";" + std::to_string(line);
}

bool ToggleEditorBreakpoint(const std::string& name, int32_t line) {
    EditorBreakpointSource* source = FindBreakpoints(name);
    if (!source) source = &EditorBreakpoints().emplace_back(EditorBreakpointSource{name, {}});
    const auto found = std::find(source->lines.begin(), source->lines.end(), line);
    const bool set = found == source->lines.end();
    if (set)
        source->lines.push_back(line);
    else
        source->lines.erase(found);
    // A source whose last line was removed keeps its entry, which is saved as "9;6;(30,4);;" for
    // (30,4).
    SaveScriptBreakpoints();
    return set;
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
    while (ReadWholeField(text, position, record)) {
        size_t at = 0;
        std::string name;
        // A record without a whole name is passed over, and reading goes on with the next record.
        if (!ReadWholeField(record, at, name)) continue;
        EditorBreakpointSource* source = nullptr;
        // Records that repeat a name are merged into one entry, their lines appended in file
        // order.
        for (EditorBreakpointSource& known : table)
            if (known.name == name) source = &known;
        if (!source) source = &table.emplace_back(EditorBreakpointSource{name, {}});
        int64_t number = 0;
        while (ReadIntField(record, at, number))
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
    // Remembered even when the breakpoints file does not exist yet, so that the first toggle can
    // create it.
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
