// BaseContainer: the root of a window's component tree (skin class "basecontainer"). The
// newest root is the process-wide current root that components without a parent report.
// So far it keeps the redraw flag for the window layer; layers, the clip stack, deferred
// deletion and frame drawing come with the root's own routing.
#pragma once

#include "gui/core/Container.h"

class BaseContainer : public Container {
public:
    BaseContainer();
    ~BaseContainer() override;

    // The root's own version only sets its redraw flag.
    void Refresh() override { redrawRequested = true; }
};

// Null before the first root and after the current root is destroyed.
BaseContainer* GetCurrentRoot();
void SetCurrentRoot(BaseContainer* root);
