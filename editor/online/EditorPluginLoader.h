// The editor's plug-in loader: one loading pass over the plug-in objects of the open project
// (GamePlugins, in order). A pass first puts back the editor's built-in action-part definitions,
// their link rules and the interface texts, then, for each active plug-in, checks its folder
// below "plugins" next to the project file (a folder name that is no plain name counts as a
// missing folder) and its config.ini, claims the custom action parts
// it names (new names are appended to GameCustomActionParts, whose positions give the ids from
// 1000), runs its editor.lua and loads its Orvex part: plugin.oq compiled (or reused from the
// cache while unchanged), its main class made from the plug-in's settings component (an object
// setting is an index into the component's links) and its Load run; an edit of that component runs a pass without reset. A plug-in that fails from the claims
// on is deactivated in the project. What stays registered after a pass is what the active
// plug-ins registered in it.
#pragma once

#include <cstdint>

#include "files/TObjectId.h"
#include "platform/wxString.h"

class ClassDef;

// True when no active plug-in failed. With reset (a project load) every source is compiled
// again, after what a killed install or update left in the plugins folder is cleaned away;
// without, only sources newer than their compiled entry.
bool LoadEditorPlugins(const wxString& projectFile, bool reset);
// Releases every plug-in object; with destroy also every compiled entry.
void UnloadEditorPlugins(bool destroy);

// The plug-in's last loading error; empty when it had none.
wxString PluginLoadError(const TObjectId& plugin);
// The main class of a plug-in executed in the last pass; null for another name.
ClassDef* FindPluginClass(int16_t symbol);
// The compiled plug-in entries kept across passes.
size_t CachedPluginCount();
