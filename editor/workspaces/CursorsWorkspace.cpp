/*
 * Shows a list of cursors beside two animation pages that follow the selected row. A row change
 * runs CursorSelected, which passes the cursor's two linked animations to the pages. Navigate
 * works through the same list, so an outside jump and a click end in the same place. The windows
 * have to be registered before the layout is connected, because the layout text refers to them by
 * name.
 */
#include "editor/workspaces/CursorsWorkspace.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/QelEditor.h"
#include "editor/workspaces/AnimationPageFactory.h"
#include "editor/workspaces/WorkspaceLayoutLoad.h"
#include "editor/workspaces/WorkspaceObjectList.h"

const char* const kCursorsDefaultLayout = "180:cursors,~active_ani,inactive_ani}}";

CursorsWorkspace::CursorsWorkspace(const WorkspaceHooks& workspaceHooks) : hooks(workspaceHooks) {
    cursors = CreateWorkspaceObjectList("\\eGame\\VGameCursors\\eCursors", true);
    activePage = CreateAnimationPage();
    inactivePage = CreateAnimationPage();
    for (QelEditor* page : {activePage, inactivePage})
        page->SetParameter(u"ShowAnimationCenter", u"true");
    // The row number is ignored; CursorSelected asks the list for the object itself.
    cursors->GetList()->rowSelectedCallbacks.push_back([this](int32_t) { CursorSelected(); });
    RegisterWindow("cursors", GetLanguageText("Cursors"), cursors);
    RegisterWindow("active_ani", GetLanguageText("CursorActiveAnimation"), activePage);
    RegisterWindow("inactive_ani", GetLanguageText("CursorInactiveAnimation"), inactivePage);
    // The handler captures this, so it must not be called once the workspace is gone.
    if (hooks.navigation)
        *hooks.navigation = [this](const std::vector<TQelObjRef>& path, TreeViewItem*, const std::string&) {
            Navigate(path);
        };
    cursors->GetList()->objectSelectedCallbacks.push_back([this](const TQelObjRef& object) {
        if (!object.IsEmpty() && hooks.objectSelected) hooks.objectSelected(object);
    });
    ConnectWorkspaceLayout(*this, hooks, kCursorsDefaultLayout, false);
}

void CursorsWorkspace::CursorSelected() {
    TQelObjRef cursor;
    // Without a selected object the pages keep showing the animations of the previous cursor.
    if (!cursors->GetList()->GetSelectedObject(cursor)) return;
    activePage->SetObject(cursor.GetLink(XmlId::CursorActiveAnimation));
    inactivePage->SetObject(cursor.GetLink(XmlId::CursorInactiveAnimation));
}

void CursorsWorkspace::Navigate(const std::vector<TQelObjRef>& fromObject) {
    // The path runs from the innermost object outwards, so its last entry has to be the cursor;
    // other paths are ignored.
    if (fromObject.empty() || fromObject.back().GetId().table != TableId::Cursors) return;
    cursors->GetList()->SelectObject(fromObject.back());
}

DockManager* CreateCursorsWorkspace(const WorkspaceHooks& hooks) {
    return new CursorsWorkspace(hooks);
}
