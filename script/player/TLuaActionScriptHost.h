// TLuaActionScriptHost: the action interpreter's script side in the player: the Lua action-part
// hooks and the parts that Lua plug-ins registered. Orvex has no runtime in the player yet: the
// interpreter finds no Orvex hooks or parts.
#pragma once

#include "runtime/actions/TActionScriptHost.h"

class TLuaActionScriptHost final : public TActionScriptHost {
public:
    std::optional<bool> CallOrvexHook(int32_t, const TQelObjRef&) override { return std::nullopt; }
    std::optional<bool> CallLuaHook(int32_t command, const char* hookName, const TQelObjRef& part) override;
    TPluginPartOutcome CallLuaPlugin(int32_t command, const TQelObjRef& active, const TQelObjRef& part,
                                     bool isIf) override;
    TPluginPartOutcome CallOrvexPlugin(int32_t, const TQelObjRef&, const TQelObjRef&) override { return {}; }
};
