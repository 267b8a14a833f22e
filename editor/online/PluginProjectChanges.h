// The plug-in manager's changes to the project's plug-in objects. They are written straight
// into the data model (not undoable) and mark the project modified; after each, the loader
// runs a pass and the manager's page is built anew.
#pragma once

#include <cstdint>
#include <functional>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

// What the main window gives the plug-in manager.
struct PluginPageHost {
    wxString projectFile; // empty while no project is open
    int32_t buildNumber = 0;
    // Leaves the plug-in category and selects it again, which builds the page anew.
    std::function<void()> reselectPage;
};

// A new active plug-in object named name for the folder, appended to the game's plug-ins.
TQelObjRef RegisterPluginObject(const wxString& name, const wxString& folder);
void SetPluginActive(const TQelObjRef& plugin, bool active);
// The object goes; its folder stays on disk.
void RemovePluginObject(TQelObjRef plugin);
// The loader's pass without reset, then the page built anew.
void FinishPluginChange(const PluginPageHost& host);
