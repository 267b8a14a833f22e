// OrvexPlugins: the player's Orvex plug-ins. A plug-in's plugin.oq is parsed and must declare the
// class its config.ini names; the unit is compiled on its own, the plug-in object is made by the
// class's first constructor from the JSON configuration of the plug-in's component, and its Load
// runs under the script guard: a plug-in whose Load returns false, fails or is missing is dropped,
// its unit unloaded. Loaded plug-ins live until ReleaseOrvexPlugins.
#pragma once

#include <cstdint>
#include <string>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

bool LoadOrvexPlugin(const TQelObjRef& plugin, const std::string& className, const wxString& source);
int32_t LoadedOrvexPlugins();
// Releases the plug-in objects, then unloads their units (last loaded first).
void ReleaseOrvexPlugins();
