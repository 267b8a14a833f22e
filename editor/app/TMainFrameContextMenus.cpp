// The main window's right press: the workspace button's reset menu, then the menu of the
// object under the pointer (which ends the event) or of an object list's or tree's empty space.
#include "editor/app/ContextMenus.h"
#include "editor/app/TMainFrame.h"
#include "editor/app/TextTransfer.h"
#include "editor/app/WorkspaceLayouts.h"
#include "editor/controls/ObjectAtPoint.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/Toolbar.h"

bool TMainFrame::OpenContextMenus(const Event& event) {
    BaseContainer* root = GetRoot();
    const float x = float(event.x), y = float(event.y);
    Component* at = root->GetComponentAt(x, y);
    std::map<int32_t, int32_t> leftButtons;
    for (const auto& [workspace, button] : workspaceButtons)
        if (WorkspaceToolbar(workspace) == leftToolbar) leftButtons.emplace(workspace, button);
    if (std::unique_ptr<Menu> menu = BuildWorkspaceButtonMenu(
            at, *leftToolbar, leftButtons, [this](int32_t workspace) { ResetWorkspaceLayout(workspace); }))
        root->PopupMenu(menu.release());
    TRectF rect{};
    const TQelObjRef object = GetObjectAtPoint(root, x, y, rect);
    ObjectMenuHooks hooks;
    hooks.findReferences = [this](const TQelObjRef& shown) { FindReferences(shown); };
    hooks.findDefinition = [this](const TQelObjRef& shown) { NavigateToObject(shown, nullptr, ""); };
    if (GetTextTransfer().CanExport())
        hooks.exportDialogTexts = [this](const TQelObjRef& dialog) { ExportTexts(dialog); };
    hooks.currentWorkspace = CurrentWorkspaceId();
    hooks.projectFilePath = projectFilePath;
    if (std::unique_ptr<Menu> menu = BuildObjectMenu(at, object, hooks)) {
        root->PopupMenu(menu.release());
        return true;
    }
    if (std::unique_ptr<Menu> menu = BuildEmptySpaceMenu(at, hooks)) root->PopupMenu(menu.release());
    return false;
}

void TMainFrame::ResetWorkspaceLayout(int32_t workspaceId) {
    WorkspaceLayouts().erase(workspaceId);
    const int32_t button = GetWorkspaceButton(workspaceId);
    if (workspaceId == CurrentWorkspaceId() && button >= 0)
        RunClickCallbacks(WorkspaceToolbar(workspaceId)->GetButtonCallbacks(button));
}
