// The player's script host of the action interpreter.
#include "player/TPlayerActionScriptHost.h"

#include "script/player/LuaPluginLoader.h"

// Registers this object as the interpreter's current script host while it lives, and passes Lua
// plug-in parts on to the plug-in loader.
TPlayerActionScriptHost::TPlayerActionScriptHost() {
    TActionScriptHost::Install(this);
}

TPlayerActionScriptHost::~TPlayerActionScriptHost() {
    // Another host may have been installed since; that one must stay in place.
    if (TActionScriptHost::Get() == this) TActionScriptHost::Install(nullptr);
    ClearLuaPluginParts();
}

TPluginPartOutcome TPlayerActionScriptHost::CallLuaPlugin(int32_t command, const TQelObjRef& active,
                                                          const TQelObjRef& part, bool isIf) {
    return CallLuaPluginPart(command, active, part, isIf);
}
