#include "editor/debugger/view/DebuggerState.h"

#include "data/game/GameTableIds.h"
#include "data/model/TQelObjRef.h"
#include "editor/debugger/DebugServer.h"
#include "lua/ObjectPaths.h"

const DebugStackFrame* DebuggerState::SelectedFrame() const {
    if (selectedFrame < 0 || size_t(selectedFrame) >= callStack.size()) return nullptr;
    return &callStack[size_t(selectedFrame)];
}

const std::vector<DebugStackVariable>* DebuggerState::SelectedVariables() const {
    return SelectedFrame() ? &callStack.Variables(size_t(selectedFrame)) : nullptr;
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

std::string StackFrameTitle(std::string_view source, std::string_view function, int32_t line) {
    std::string title;
    if (!source.empty() && source[0] == '#') {
        title.assign(source, 1);
    } else if (!source.empty() && source[0] == '=') {
        title = "[C]";
    } else if (!source.empty() && source[0] == '@') {
        if (source.size() > 3) title.assign(source, 3);
    } else if (!source.empty() && source[0] == '(') {
        TQelObjRef object;
        if (ResolveObjectReference(source, object, false) && object.IsSet()) {
            if (object.GetId().table == TableId::ActionParts && object.GetParent().IsSet()) object = object.GetParent();
            title = object.GetName().ToStdString();
        } else {
            title = source;
        }
    } else {
        title = source;
    }
    if (!function.empty()) title.append(":").append(function);
    if (line >= 0) title.append(":").append(std::to_string(line));
    return title;
}
