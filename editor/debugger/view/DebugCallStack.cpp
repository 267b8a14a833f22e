/*
 * Splits a stop's report into frames in the constructor and leaves the variables to Variables,
 * which parses one frame's list on demand. The views point into the shared string, so they stay
 * valid for as long as some stack holds that report.
 */
#include "editor/debugger/view/DebugCallStack.h"

#include "editor/debugger/view/DebuggerState.h"
#include "platform/DebugPayloadFields.h"

DebugCallStack::DebugCallStack(std::string text) : report(std::make_shared<const std::string>(std::move(text))) {
    const std::string_view all = *report;
    size_t position = 0;
    std::string_view errorText;
    if (!ReadStringField(all, position, errorText)) return;
    while (position + 1 < all.size()) {
        DebugStackFrame frame;
        std::string_view function;
        if (!ReadStringField(all, position, frame.source)) break;
        ReadStringField(all, position, function);
        ReadIntField(all, position, frame.line);
        ReadStringField(all, position, frame.upvalueList);
        ReadStringField(all, position, frame.variableList);
        frame.title = StackFrameTitle(frame.source, function, frame.line);
        frames.push_back(std::move(frame));
    }
}

void DebugCallStack::clear() {
    frames.clear();
    report.reset();
    readFrame = SIZE_MAX;
    readVariables.clear();
}

// The reference is to a cache of one frame: asking for another frame overwrites what it shows.
const std::vector<DebugStackVariable>& DebugCallStack::Variables(size_t frame) const {
    if (frame == readFrame) return readVariables;
    readFrame = frame;
    readVariables.clear();
    const std::string_view list = frames[frame].variableList;
    size_t position = 0;
    while (position + 1 < list.size()) {
        DebugStackVariable variable;
        int64_t type = 0;
        // The type is read just to step over it; an entry cut short ends the list, and the entries
        // before it are kept.
        if (!ReadStringField(list, position, variable.name) || !ReadIntField(list, position, type) ||
            !ReadStringField(list, position, variable.value))
            break;
        readVariables.push_back(variable);
    }
    return readVariables;
}
