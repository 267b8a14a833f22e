// The shaders workspace view: the project's shaders, their fragment and vertex sources, and
// the compiler's log, generated text and instruction reports, in docked windows. Each edit
// of a source compiles the program into this view's own shader.
#pragma once

#include "editor/workspaces/WorkspaceHooks.h"

class DockManager;

// The caller owns the returned manager; the navigation handler goes into hooks.navigation.
DockManager* CreateShadersWorkspace(const WorkspaceHooks& hooks);
