// The message log: one time-stamped line per call, to standard output, the debugger link
// and the message log file, all under LogLock. Filtering by level is the caller's job:
// QEL_LOG tests the global level before it builds any argument.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/wxString.h"

class TMutex;

enum LogLevel : int32_t { LOG_ERROR = 0, LOG_WARNING = 1, LOG_INFO = 2, LOG_DEBUG = 3 };

void SetLogLevel(int32_t level);
int32_t GetLogLevel();
inline bool LogLevelEnabled(int32_t level) { return GetLogLevel() >= level; }

void LogPrintfV(int32_t level, const char16_t* format, FormatArgs args);

template <class... Args>
void LogPrintf(int32_t level, const char16_t* format, const Args&... args) {
    const FormatArg list[] = {MakeFormatArg(args)..., FormatArg{}};
    LogPrintfV(level, format, FormatArgs(list, sizeof...(Args)));
}

void LogPrintfUtf8(int32_t level, const wxString& format, const char* text);

// Writes to standard output, the system debugger output and the file; never to the link.
void LogPrintfDebugOutputV(int32_t level, const char16_t* format, FormatArgs args);
template <class... Args>
void LogPrintfDebugOutput(int32_t level, const char16_t* format, const Args&... args) {
    const FormatArg list[] = {MakeFormatArg(args)..., FormatArg{}};
    LogPrintfDebugOutputV(level, format, FormatArgs(list, sizeof...(Args)));
}

void SetLogFile(FILE* file);
void FreeLogBuffer();

// Process-wide locks; order: LogLock, then DebuggerLinkLock, then the link's own lock.
TMutex& LogLock();
TMutex& DebuggerLinkLock();

void DebugAssert(bool condition, const char* expression, const char* file, int line);

void StopwatchStart(uint32_t& tick);
uint32_t StopwatchLogIfElapsed(uint32_t& tick, const char* format, int argument);
uint32_t StopwatchLog(uint32_t& tick, const char* format);

#define QEL_LOG(level, ...)                                                                        \
    do {                                                                                           \
        if (LogLevelEnabled(level)) LogPrintf(level, __VA_ARGS__);                                 \
    } while (0)
