// The player's start-up choices for the message log: the level names of its "ll" option and
// the log file ("messages.log" in the user's log folder, or the file of its "lf" option).
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/wxString.h"

// "Error", "Warning", "Info" and "Max" in any letter case give 0 to 3; false for others.
bool LogLevelFromName(const wxString& name, int32_t& level);

// Opens the named file, or "messages.log" in the log folder when the name is empty, with
// mode "w+" (emptied), and makes it the message log file. Null when it cannot be opened.
FILE* OpenMessageLogFile(const wxString& logFileOption);
// Stops file output, closes the file and frees the log's line buffer.
void CloseMessageLogFile(FILE* file);
