// The scripts workspace view: the project's scripts beside a Lua code editor with a find bar
// (Control+F, F3, Escape), the definition-script check box, and the outline of the script's
// functions, in docked windows. The caret and scroll of each script shown are remembered for
// the run.
#pragma once

#include "editor/workspaces/WorkspaceHooks.h"

class DockManager;

// The caller owns the returned manager; the navigation handler goes into hooks.navigation.
DockManager* CreateScriptsWorkspace(const WorkspaceHooks& hooks);
