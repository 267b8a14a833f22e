#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One frame of the Lua call stack at an error, innermost first.
struct LuaStackFrameRecord {
    std::string source;
    int currentLine = 0;
    std::string functionName;          // empty when Lua gives none
    std::vector<std::string> upvalues; // "name value"
    std::vector<std::string> locals;   // "name value"
};

struct LuaErrorRecord {
    std::vector<LuaStackFrameRecord> frames;
    std::string message;
    std::string hookName; // the hook running at the error, else empty
};

// Process-wide, oldest first; the debugger records into it and the inspector only reads it.
inline constexpr std::size_t kMaxLuaErrorRecords = 1001;

void AddLuaErrorRecord(LuaErrorRecord record);
const std::vector<LuaErrorRecord>& LuaErrorRecords();
