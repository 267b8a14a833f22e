// The message log file seen as a whole (the developer console prints and empties it); both go
// through the log's own handle under LogLock. Defined beside the log in MessageLog.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The log file's lines so far; false without a readable file.
bool ReadLogFile(std::vector<std::string>& lines);
// Appends the log file's bytes from position to its end and moves position past them; a
// position beyond the end (the log was cleared) starts again at 0, and a character cut by the
// end is left for the next read. False without a readable file.
bool ReadLogFileFrom(int64_t& position, std::string& text);
// Empties the log file; the next line is written at its start. False without a file.
bool ClearLogFile();
