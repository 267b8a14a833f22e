// The script side of the interpreter: the action-part hooks and plug-in parts that Lua and
// Orvex scripts register per command id. The script layers install their host at start-up.
#pragma once

#include <cstdint>
#include <optional>

#include "data/model/TQelObjRef.h"

struct TPluginPartOutcome {
    bool registered = false; // a plug-in of this kind exists for the id
    bool succeeded = false;  // the call ran and gave results of the expected kinds
    bool condition = true;   // Lua IF parts: the condition
    bool wait = false;
};

class TActionScriptHost {
public:
    // The Orvex hook of the command, under the script error trap (an error gives false);
    // nothing when no hook is registered.
    virtual std::optional<bool> CallOrvexHook(int32_t command, const TQelObjRef& part) = 0;
    // The Lua hook of the command, called as the named hook with the part; false when the
    // call fails or returns false; nothing when no hook is registered.
    virtual std::optional<bool> CallLuaHook(int32_t command, const char* hookName,
                                            const TQelObjRef& part) = 0;
    // A Lua plug-in part: results condition and wait for IF parts, else wait only.
    virtual TPluginPartOutcome CallLuaPlugin(int32_t command, const TQelObjRef& active,
                                             const TQelObjRef& part, bool isIf) = 0;
    // An Orvex plug-in part: its result is the wait flag.
    virtual TPluginPartOutcome CallOrvexPlugin(int32_t command, const TQelObjRef& active,
                                               const TQelObjRef& part) = 0;

    static void Install(TActionScriptHost* host);
    static TActionScriptHost* Get();

protected:
    ~TActionScriptHost() = default;
};
