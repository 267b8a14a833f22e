// TLuaActionScriptHost: the action interpreter's script side in the player: the parts that Lua
// plug-ins registered. Scripts cannot register action-part hooks in this build (the system
// table's registerActionPartHook is not there), and Orvex has no runtime yet: the interpreter
// finds none of those.
#pragma once

#include "runtime/actions/TActionScriptHost.h"

class TLuaActionScriptHost final : public TActionScriptHost {
public:
    std::optional<bool> CallOrvexHook(int32_t, const TQelObjRef&) override { return std::nullopt; }
    std::optional<bool> CallLuaHook(int32_t, const char*, const TQelObjRef&) override { return std::nullopt; }
    TPluginPartOutcome CallLuaPlugin(int32_t command, const TQelObjRef& active, const TQelObjRef& part,
                                     bool isIf) override;
    TPluginPartOutcome CallOrvexPlugin(int32_t, const TQelObjRef&, const TQelObjRef&) override { return {}; }
};
