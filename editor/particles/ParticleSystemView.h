// ParticleSystemView: the particle workspace's view: the project's particle containers, the
// emitter, emission and particle panels over the chosen container's live system, and a canvas
// that shows a preview scene with the system running on it.
#pragma once

#include "editor/workspaces/WorkspaceHooks.h"

class DockManager;

// The caller owns the returned manager; the navigation handler goes into hooks.navigation.
DockManager* CreateParticleSystemView(const WorkspaceHooks& hooks);
