// WorkspaceLayoutLoad: how a workspace view takes its arrangement: the saved layout when it
// docks at least one of the view's windows, else the default; a rearrangement is saved.
#pragma once

#include <string>
#include <vector>

#include "editor/workspaces/WorkspaceHooks.h"

class DockManager;

// The window ids the layout document docks, in document order ("sp" spacers left out).
std::vector<std::string> LayoutWindowIds(const std::string& layoutJson);

// A saved text that is no layout, or docks none of the default's windows, gives the default;
// the saved text itself stays stored until the user rearranges.
void LoadWorkspaceLayout(DockManager& view, const std::string& stored, const std::string& defaultJson);

// Appends the listener that saves every rearrangement through hooks.saveLayout, then loads the
// stored layout or the default spec converted with the flag.
void ConnectWorkspaceLayout(DockManager& view, const WorkspaceHooks& hooks, const std::string& defaultSpec,
                            bool relativeColumnSizes);
