// ScriptFunctionNames: one registration, two keepers.
#include "runtime/control/ScriptFunctionNames.h"

#include "lua/ScriptHookNames.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/texts/TextHandlers.h"

// The name is recorded for whatever event number comes in; four events are also handed on. The
// animation handlers take the name as it is, the text handlers take UTF-8.
void ApplyScriptEventFunction(int32_t event, const wxString& name) {
    SetScriptEventFunction(event, name);
    switch (event) {
    case kAnimationStartedEvent:
        SetAnimationStartedHandler(name);
        break;
    case kAnimationStoppedEvent:
        SetAnimationStoppedHandler(name);
        break;
    case kTextStartedEvent:
        SetTextStartedHandler(name.ToUtf8());
        break;
    case kTextStoppedEvent:
        SetTextStoppedHandler(name.ToUtf8());
        break;
    // Other event numbers are recorded and go no further.
    default:
        break;
    }
}

// Works as ApplyScriptEventFunction does: recorded first, then handed on for the three text hooks,
// in UTF-8. An empty name passes through both steps, which is how a hook is switched off.
void ApplyScriptHookFunction(int32_t hook, const wxString& name) {
    SetScriptHookFunction(hook, name);
    switch (hook) {
    case kSetTextPositionHook:
        SetTextPositionHook(name.ToUtf8());
        break;
    case kTextRenderHook:
        SetTextRenderHook(name.ToUtf8());
        break;
    case kTextTextHook:
        SetTextTextHook(name.ToUtf8());
        break;
    default:
        break;
    }
}
