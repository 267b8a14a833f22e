// EditorBreakpoints: the script breakpoints of the open project, by source name (an object
// reference such as "(30,4)" or a script name) with their 1-based lines in the order they were
// set. Kept beside the project file in "<project file>.breakpoints": one line of
// length-prefixed records, "15;6;(30,4);12;40;;" for lines 12 and 40 of (30,4). Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/wxString.h"

struct EditorBreakpointSource {
    std::string name;
    std::vector<int32_t> lines;
};
using EditorBreakpointTable = std::vector<EditorBreakpointSource>;

EditorBreakpointTable& EditorBreakpoints();
// The source's entry; null when it has none.
EditorBreakpointSource* FindBreakpoints(const std::string& name);
// Sets the 1-based line's breakpoint of the source (true), or removes it when it was set
// (false), and rewrites the file. The caller tells a connected player: "LSET" or "LDEL" with
// BreakpointPayload.
bool ToggleEditorBreakpoint(const std::string& source, int32_t line);
std::string BreakpointPayload(const std::string& source, int32_t line);

// The file's line (without its line break) for a table, and the table of a file's text;
// reading stops at the first field that is not whole.
std::string FormatBreakpointFile(const EditorBreakpointTable& table);
EditorBreakpointTable ParseBreakpointFile(const std::string& text);

// Empties the table and reads the project's breakpoints file; a missing file leaves it empty.
void LoadEditorBreakpoints(const wxString& projectFile);
// Writes the whole table; false when the file cannot be written.
bool SaveEditorBreakpoints(const wxString& projectFile);
// Saves beside the project the table was last loaded for; false when none was.
bool SaveScriptBreakpoints();
