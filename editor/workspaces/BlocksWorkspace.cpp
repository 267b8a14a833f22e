/*
 * Ties a list of block containers to the control that displays the chosen one. The list is created
 * first because the control is built on it. A choice in the list runs ContainerSelected, which
 * reports the container, raises the fitting pane and then loads it. Navigate goes through the same
 * list and searches afterwards.
 */
#include "editor/workspaces/BlocksWorkspace.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/blocks/BlockSymbols.h"
#include "editor/blocks/view/QelBlockCtrl.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/workspaces/WorkspaceLayoutLoad.h"
#include "editor/workspaces/WorkspaceObjectList.h"

const char* const kBlocksDefaultLayout = "180:blocks,<?view,code]}}";

BlocksWorkspace::BlocksWorkspace(const WorkspaceHooks& workspaceHooks) : hooks(workspaceHooks) {
    containers = CreateWorkspaceObjectList("\\eGame\\VGameBlockContainers\\eBlockContainers", true);
    control = new QelBlockCtrl(this, containers);
    RegisterWindow("blocks", GetLanguageText("Blocks"), containers);
    if (hooks.navigation)
        *hooks.navigation = [this](const std::vector<TQelObjRef>& path, TreeViewItem*, const std::string& searchText) {
            Navigate(path, searchText);
        };
    // Captures nothing, so unlike the navigation handler it does not need the workspace to exist
    // when it runs.
    if (hooks.leave) *hooks.leave = [] { RebuildBlockSymbols(TQelObjRef(), TQelObjRef()); };
    containers->GetList()->objectSelectedCallbacks.push_back(
        [this](const TQelObjRef& container) { ContainerSelected(container); });
    ConnectWorkspaceLayout(*this, hooks, kBlocksDefaultLayout, false);
}

// The control goes before the docked windows it points into.
BlocksWorkspace::~BlocksWorkspace() {
    delete control;
}

void BlocksWorkspace::ContainerSelected(const TQelObjRef& container) {
    if (container.IsEmpty()) return;
    if (hooks.objectSelected) hooks.objectSelected(container);
    ShowWindow(container.GetString(XmlId::BlockContainerSource).IsEmpty() ? "view" : "code");
    control->ShowContainer(container);
}

void BlocksWorkspace::Navigate(const std::vector<TQelObjRef>& path, const std::string& searchText) {
    // The container is expected as the last element of the path; an empty path or an object of
    // another table leaves the current selection alone.
    if (path.empty() || path.back().GetId().table != TableId::BlockContainers) return;
    containers->GetList()->SelectObject(path.back());
    // Runs after the selection, so that the search meets the code of the container just chosen.
    if (!searchText.empty()) control->SearchCode(searchText);
}

DockManager* CreateBlocksWorkspace(const WorkspaceHooks& hooks) {
    return new BlocksWorkspace(hooks);
}
