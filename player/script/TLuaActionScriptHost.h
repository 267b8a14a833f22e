// TLuaActionScriptHost: the action interpreter's script side in the player: the Lua and Orvex
// action-part hooks and the parts that Lua and Orvex plug-ins registered.
#pragma once

#include "runtime/actions/TActionScriptHost.h"

class TLuaActionScriptHost final : public TActionScriptHost {
public:
    std::optional<bool> CallOrvexHook(int32_t command, const TQelObjRef& part) override;
    std::optional<bool> CallLuaHook(int32_t command, const char* hookName, const TQelObjRef& part) override;
    TPluginPartOutcome CallLuaPlugin(int32_t command, const TQelObjRef& active, const TQelObjRef& part,
                                     bool isIf) override;
    TPluginPartOutcome CallOrvexPlugin(int32_t command, const TQelObjRef& active,
                                       const TQelObjRef& part) override;
};
