// The player's script side of the action interpreter.
#include "player/script/TLuaActionScriptHost.h"

#include "player/script/LuaActionPartHooks.h"
#include "player/script/LuaPluginLoader.h"
#include "player/script/OrvexActionPartHooks.h"
#include "player/script/OrvexPluginParts.h"

std::optional<bool> TLuaActionScriptHost::CallOrvexHook(int32_t command, const TQelObjRef& part) {
    return CallOrvexActionPartHook(uint32_t(command), part);
}

std::optional<bool> TLuaActionScriptHost::CallLuaHook(int32_t command, const char* hookName,
                                                       const TQelObjRef& part) {
    return CallLuaActionPartHook(uint32_t(command), hookName, part);
}

TPluginPartOutcome TLuaActionScriptHost::CallLuaPlugin(int32_t command, const TQelObjRef& active,
                                                       const TQelObjRef& part, bool isIf) {
    return CallLuaPluginPart(command, active, part, isIf);
}

TPluginPartOutcome TLuaActionScriptHost::CallOrvexPlugin(int32_t command, const TQelObjRef& active,
                                                         const TQelObjRef& part) {
    return CallOrvexPluginPart(command, active, part);
}
