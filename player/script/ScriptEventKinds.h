// ScriptEventKinds: the event names of registerEventHandler and unregisterEventHandler, their
// kinds, and the game control's handler lists behind the list kinds (4 to 8).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxString.h"

enum ScriptEventKind : int32_t {
    kEventAnimationStarted = 0,
    kEventAnimationStopped = 1,
    kEventTextStarted = 2,
    kEventTextStopped = 3,
    kEventMainLoop = 4,
    kEventMouse = 5,
    kEventKey = 6,
    kEventEngine = 7,
    kEventActionArea = 8,
};

// The kind of a name among the kinds allowed, in order; -1 (logged "Unsupported event") else.
int32_t FindScriptEventKind(const std::string& name, bool unregister);
bool AddScriptEventHandler(int32_t kind, const wxString& name, const std::vector<int32_t>& codes);
bool RemoveScriptEventHandler(int32_t kind, const wxString& name);
