// DebugCallStack: the call stack of the player's stop, read from its LSTA report (the error
// text first is dropped; reading stops at the first frame whose source is not whole). The
// stack keeps the report: each frame's variable lists stay views into it, and a frame's
// variables are read when first asked for, so that a stop of megabytes costs the reading of
// the frames the author looks at only. Copies share the report. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Views into the report of the call stack that holds the frame, as are a frame's source and
// lists.
struct DebugStackVariable {
    std::string_view name;
    std::string_view value;
};

struct DebugStackFrame {
    std::string_view source; // "(table,id)", "@path", "=name" (native), "#hook" or a chunk name
    std::string title;       // the call-stack row
    int32_t line = 0;   // 1-based; -1 for a hook's pseudo frame
    // The frame's two lists as they came: "%d;%s;%d;%d;%s;" entries. The upvalues are kept,
    // not shown.
    std::string_view upvalueList;
    std::string_view variableList;
};

class DebugCallStack {
public:
    DebugCallStack() = default;
    explicit DebugCallStack(std::string report);
    size_t size() const { return frames.size(); }
    bool empty() const { return frames.empty(); }
    const DebugStackFrame& operator[](size_t index) const { return frames[index]; }
    void clear();
    // The variables of the frame at the index (which must be one of the stack's).
    const std::vector<DebugStackVariable>& Variables(size_t frame) const;

private:
    std::shared_ptr<const std::string> report;
    std::vector<DebugStackFrame> frames;
    // The last frame whose variables were asked for, and them.
    mutable size_t readFrame = SIZE_MAX;
    mutable std::vector<DebugStackVariable> readVariables;
};
