// TPlayerActionScriptHost: the script side of the action interpreter in the player, installed
// while it lives. Lua plug-in parts (registered by the game's plug-ins at start-up) are called;
// per-command action-part hooks and Orvex parts need script layers this build does not have, so
// they answer that none is registered. Going away, it releases the plug-ins' Lua functions.
#pragma once

#include "runtime/actions/TActionScriptHost.h"

class TPlayerActionScriptHost final : public TActionScriptHost {
public:
    TPlayerActionScriptHost();
    ~TPlayerActionScriptHost();
    TPlayerActionScriptHost(const TPlayerActionScriptHost&) = delete;
    TPlayerActionScriptHost& operator=(const TPlayerActionScriptHost&) = delete;

    std::optional<bool> CallOrvexHook(int32_t, const TQelObjRef&) override { return std::nullopt; }
    std::optional<bool> CallLuaHook(int32_t, const char*, const TQelObjRef&) override { return std::nullopt; }
    TPluginPartOutcome CallLuaPlugin(int32_t command, const TQelObjRef& active, const TQelObjRef& part,
                                     bool isIf) override;
    TPluginPartOutcome CallOrvexPlugin(int32_t, const TQelObjRef&, const TQelObjRef&) override { return {}; }
};
