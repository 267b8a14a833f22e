#include "editor/debugger/view/DebuggerState.h"

#include "data/game/GameTableIds.h"
#include "data/model/TQelObjRef.h"
#include "editor/debugger/DebugServer.h"
#include "platform/DebugPayloadFields.h"
#include "script/lua/ObjectPaths.h"

namespace {

// One list of "%d;%s;%d;%d;%s;" entries: counted name, type (dropped), counted value.
std::vector<DebugStackVariable> ParseVariables(std::string_view list) {
    std::vector<DebugStackVariable> variables;
    size_t position = 0;
    while (position + 1 < list.size()) {
        DebugStackVariable variable;
        int64_t type = 0;
        if (!ReadStringField(list, position, variable.name) || !ReadIntField(list, position, type) ||
            !ReadStringField(list, position, variable.value))
            break;
        variables.push_back(std::move(variable));
    }
    return variables;
}

} // namespace

const DebugStackFrame* DebuggerState::SelectedFrame() const {
    if (selectedFrame < 0 || size_t(selectedFrame) >= callStack.size()) return nullptr;
    return &callStack[size_t(selectedFrame)];
}

DebuggerState& Debugger() {
    static DebuggerState session;
    return session;
}

DebuggerLinkPort& DebuggerLink() {
    static DebuggerLinkPort port{[] { return EditorDebugServer().IsConnected(); },
                                 [](uint32_t code, std::string_view payload) { EditorDebugServer().Send(code, payload); }};
    return port;
}

void SendToPlayer(uint32_t code, std::string_view payload) {
    if (PlayerConnected() && DebuggerLink().send) DebuggerLink().send(code, payload);
}

bool PlayerConnected() {
    return DebuggerLink().connected && DebuggerLink().connected();
}

std::string StackFrameTitle(const std::string& source, const std::string& function, int32_t line) {
    std::string title = source;
    if (!source.empty() && source[0] == '#') {
        title = source.substr(1);
    } else if (!source.empty() && source[0] == '=') {
        title = "[C]";
    } else if (!source.empty() && source[0] == '@') {
        title = source.size() > 3 ? source.substr(3) : std::string();
    } else if (!source.empty() && source[0] == '(') {
        TQelObjRef object;
        if (ResolveObjectReference(std::string_view(source), object, false) && object.IsSet()) {
            if (object.GetId().table == TableId::ActionParts && object.GetParent().IsSet()) object = object.GetParent();
            title = object.GetName().ToStdString();
        }
    }
    if (!function.empty()) title += ":" + function;
    if (line >= 0) title += ":" + std::to_string(line);
    return title;
}

std::vector<DebugStackFrame> ParseCallStack(std::string_view payload) {
    std::vector<DebugStackFrame> frames;
    size_t position = 0;
    std::string errorText;
    if (!ReadStringField(payload, position, errorText)) return frames;
    while (position + 1 < payload.size()) {
        DebugStackFrame frame;
        std::string function, upvalues, variables;
        if (!ReadStringField(payload, position, frame.source)) break;
        ReadStringField(payload, position, function);
        ReadIntField(payload, position, frame.line);
        ReadStringField(payload, position, upvalues);
        ReadStringField(payload, position, variables);
        frame.upvalues = ParseVariables(upvalues);
        frame.variables = ParseVariables(variables);
        frame.title = StackFrameTitle(frame.source, function, frame.line);
        frames.push_back(std::move(frame));
    }
    return frames;
}
