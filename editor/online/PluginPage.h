// The plug-in manager: the page of the plug-in workspace, built anew each time the workspace
// is chosen. A search box over the list of plug-ins (those the project registers, the folders
// found below its plug-in folder, and those the plug-in directory offers) beside the detail
// panel of the selected one, whose buttons install, activate, deactivate or remove it.
#pragma once

#include "editor/online/PluginProjectChanges.h"

class Component;

Component* BuildPluginPage(const PluginPageHost& host);
