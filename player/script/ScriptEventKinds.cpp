// ScriptEventKinds: registration looks the names up in one order, unregistration in another
// and without the single-function events.
#include "player/script/ScriptEventKinds.h"

#include <string>

#include "lua/ScriptHookNames.h"
#include "platform/MessageLog.h"
#include "player/script/PlayerGameControl.h"
#include "runtime/control/ScriptFunctionNames.h"
#include "runtime/control/TGameControl.h"

namespace {

struct EventName {
    const char* name;
    int32_t kind;
};

const EventName kRegisterOrder[] = {{"animationStarted", kEventAnimationStarted},
                                    {"animationStopped", kEventAnimationStopped},
                                    {"textStarted", kEventTextStarted},
                                    {"textStopped", kEventTextStopped},
                                    {"engineEvent", kEventEngine},
                                    {"actionArea", kEventActionArea},
                                    {"mainLoop", kEventMainLoop},
                                    {"mouseEvent", kEventMouse},
                                    {"keyEvent", kEventKey}};
const EventName kUnregisterOrder[] = {{"mainLoop", kEventMainLoop},
                                      {"mouseEvent", kEventMouse},
                                      {"keyEvent", kEventKey},
                                      {"engineEvent", kEventEngine},
                                      {"actionArea", kEventActionArea}};

template <size_t N> int32_t ScriptEventKindsFind(const EventName (&names)[N], const std::string& name) {
    for (const EventName& entry : names)
        if (name == entry.name) return entry.kind;
    return -1;
}

} // namespace

int32_t FindScriptEventKind(const std::string& name, bool unregister) {
    const int32_t kind = unregister ? ScriptEventKindsFind(kUnregisterOrder, name)
                                    : ScriptEventKindsFind(kRegisterOrder, name);
    if (kind < 0 && LogLevelEnabled(LOG_WARNING))
        LogPrintfUtf8(LOG_WARNING, u"Unsupported event '%s'.", name.c_str());
    return kind;
}

bool AddScriptEventHandler(int32_t kind, const wxString& name, const std::vector<int32_t>& codes) {
    if (kind <= kEventTextStopped) {
        ApplyScriptEventFunction(kind, name);
        return true;
    }
    TGameControl* control = GetPlayerGameControl();
    if (!control) return false;
    switch (kind) {
    case kEventMainLoop:
        return control->AddMainLoopHandler(name);
    case kEventMouse:
        return control->AddMouseHandler(name, codes);
    case kEventKey:
        return control->AddKeyHandler(name);
    case kEventEngine:
        return control->AddEngineEventHandler(name);
    case kEventActionArea:
        return control->AddActionAreaHandler(name);
    default:
        return false;
    }
}

bool RemoveScriptEventHandler(int32_t kind, const wxString& name) {
    TGameControl* control = GetPlayerGameControl();
    if (!control) return false;
    switch (kind) {
    case kEventMainLoop:
        return control->RemoveMainLoopHandler(name);
    case kEventMouse:
        return control->RemoveMouseHandler(name);
    case kEventKey:
        return control->RemoveKeyHandler(name);
    case kEventEngine:
        return control->RemoveEngineEventHandler(name);
    case kEventActionArea:
        return control->RemoveActionAreaHandler(name);
    default:
        return false;
    }
}
