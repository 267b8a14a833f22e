// WorkspaceTab: one tab of a main window: the switcher that shows its workspace view (owning
// the views it shows). Navigation and the restore of views come with the workspaces.
#pragma once

class SwitchableComponent;

struct WorkspaceTab {
    SwitchableComponent* content = nullptr;
};
