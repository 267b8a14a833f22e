// TLuaActionScriptHost: the action interpreter's script side in the player: the Lua and Orvex
// action-part hooks and the parts that Lua plug-ins registered. Orvex plug-in parts are not
// registered in the player: the interpreter finds none.
#pragma once

#include "runtime/actions/TActionScriptHost.h"

class TLuaActionScriptHost final : public TActionScriptHost {
public:
    std::optional<bool> CallOrvexHook(int32_t command, const TQelObjRef& part) override;
    std::optional<bool> CallLuaHook(int32_t command, const char* hookName, const TQelObjRef& part) override;
    TPluginPartOutcome CallLuaPlugin(int32_t command, const TQelObjRef& active, const TQelObjRef& part,
                                     bool isIf) override;
    TPluginPartOutcome CallOrvexPlugin(int32_t, const TQelObjRef&, const TQelObjRef&) override { return {}; }
};
