// BlocksWorkspace: the game's block containers in a list and, beside it, the block control's
// canvas and code pane as tabs. Choosing a container shows its code pane when it has script
// source, else its canvas, and loads (and so compiles) it. A search hit selects its container
// and searches the text in the code pane; leaving the workspace rebuilds the block symbols of
// every container.
#pragma once

#include <memory>
#include <vector>

#include "editor/workspaces/WorkspaceHooks.h"
#include "gui/editorwidgets/DockManager.h"

class QelBlockCtrl;
class QelObjectList;

inline constexpr int32_t kBlocksWorkspaceKey = 40;
extern const char* const kBlocksDefaultLayout;

class BlocksWorkspace : public DockManager {
public:
    explicit BlocksWorkspace(const WorkspaceHooks& hooks);
    ~BlocksWorkspace() override;

    void ContainerSelected(const TQelObjRef& container);
    void Navigate(const std::vector<TQelObjRef>& path, const std::string& searchText);

    QelObjectList* containers = nullptr;
    QelBlockCtrl* control = nullptr;

private:
    WorkspaceHooks hooks;
};

// The caller owns the view.
DockManager* CreateBlocksWorkspace(const WorkspaceHooks& hooks);
