// LuaPluginLoader: the game's active plug-ins at player start-up. Lua plug-ins run their
// player text while the global registerActionPart exists; they register functions for the
// project's custom action parts (ids 1000 + position in GameCustomActionParts). Orvex plug-ins
// go to a hook that the Orvex runtime installs; without it they are logged and left out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"
#include "runtime/actions/TActionScriptHost.h"

class TQuelvarine;

// The Orvex half: the plug-in object, the class its config.ini names (empty when it names none)
// and its source; false drops the plug-in.
using OrvexPluginHook =
    std::function<bool(const TQelObjRef& plugin, const std::string& className, const wxString& source)>;
void SetOrvexPluginHook(OrvexPluginHook hook);

// Loads every active plug-in of the game (gameFolder: where an unpacked game's "plugins"
// folder lies); answers how many loaded. The Lua stack is left as found.
int32_t LoadPlugins(TQuelvarine& game, const wxString& gameFolder);

// Calls the Lua function registered for a custom action part with the run's active object
// and the part: for IF parts the results are the condition and the wait flag, else the wait
// flag alone.
TPluginPartOutcome CallLuaPluginPart(int32_t command, const TQelObjRef& active, const TQelObjRef& part,
                                     bool isIf);
bool HasLuaPluginPart(int32_t command);
// Releases the registered functions (the Lua state is about to close or the game changes).
void ClearLuaPluginParts();
