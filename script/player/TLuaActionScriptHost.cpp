// The player's script side of the action interpreter.
#include "script/player/TLuaActionScriptHost.h"

#include "script/player/LuaPluginLoader.h"

TPluginPartOutcome TLuaActionScriptHost::CallLuaPlugin(int32_t command, const TQelObjRef& active,
                                                       const TQelObjRef& part, bool isIf) {
    return CallLuaPluginPart(command, active, part, isIf);
}
