// LuaErrorRows: the texts of the Lua Errors page: one row per stack frame of an error record,
// and the frame the page opens at.
#pragma once

#include <string>
#include <vector>

#include "devtools/LuaErrorRecords.h"

// "#name" → "name", "=…" → "[C]", "(table,id)" → the object's name (an action part's action),
// "@file" → "file"; then ":function" and ":line" when there are any.
std::string FormatLuaStackRow(const LuaStackFrameRecord& frame);
// Row 3 when there are four rows or more and row 2 is a "[C]"-like row, row 2 with three or
// more, else -1 (no frame).
int32_t StartingStackRow(const std::vector<std::string>& rows);
// What the source editor shows for the frame; false when the editor keeps its text.
bool LuaFrameSourceText(const LuaStackFrameRecord& frame, std::string& text);
