// The message log file seen as a whole (the developer console prints and empties it); both go
// through the log's own handle under LogLock. Defined beside the log in MessageLog.cpp.
#pragma once

#include <string>
#include <vector>

// The log file's lines so far; false without a readable file.
bool ReadLogFile(std::vector<std::string>& lines);
// Empties the log file; the next line is written at its start. False without a file.
bool ClearLogFile();
