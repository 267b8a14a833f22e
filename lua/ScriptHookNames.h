// ScriptHookNames: the names of the Lua functions that scripts registered for single engine
// events (animation and text start and stop) and for the engine operations they take over.
// An empty name switches the event or hook off. The runtime reads them at its call sites.
#pragma once

#include <cstdint>

#include "platform/wxString.h"

enum ScriptEventName : int32_t {
    kAnimationStartedEvent = 0,
    kAnimationStoppedEvent = 1,
    kTextStartedEvent = 2,
    kTextStoppedEvent = 3,
    kScriptEventNameCount
};

enum ScriptHook : int32_t {
    kSetTextPositionHook = 0,
    kGetActionTextHook = 1,
    kGetCharacterAnimationIndexHook = 2,
    kTextRenderHook = 3,
    kTextTextHook = 4,
    kScriptHookCount
};

void SetScriptEventFunction(int32_t event, const wxString& name);
const wxString& GetScriptEventFunction(int32_t event);
void SetScriptHookFunction(int32_t hook, const wxString& name);
const wxString& GetScriptHookFunction(int32_t hook);
