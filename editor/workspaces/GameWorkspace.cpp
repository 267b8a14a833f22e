/*
 * Puts the pages for the game object into one set of tabs and finds the right one when an action
 * of the game is navigated to. The constructor builds the pages, registers them as windows and
 * only then loads the layout that names them. Navigate looks at the field an action hangs in: key
 * actions are selected in their list, while the others are opened through the matching control of
 * a page.
 */
#include "editor/workspaces/GameWorkspace.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/actions/DlgEditAction.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/components/QelComponentControl.h"
#include "editor/controls/QelActionLinkCtrl.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/EditorGameInfo.h"
#include "editor/properties/EditorGameOverview.h"
#include "editor/properties/EditorGameProperties.h"
#include "editor/properties/EditorMouseProperties.h"
#include "editor/workspaces/WorkspaceLayoutSpec.h"
#include "editor/workspaces/WorkspaceObjectList.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/ScrollPane.h"

// The names must match those given to RegisterWindow in the constructor.
const char* const kGameDefaultLayout =
    "?game_properties,mouse_properties,key_properties,game_info,game_comp]}";

namespace {

// Lays the parts side by side in a new panel, in the order given.
Container* Row(const char* name, std::initializer_list<Component*> parts) {
    auto* panel = new Container(name);
    auto* row = new AlignSizer;
    panel->SetSizer(row);
    for (Component* part : parts)
        row->Add(part, -1, 0);
    return panel;
}

} // namespace

GameWorkspace::GameWorkspace(const WorkspaceHooks& hooks) {
    infoPage = new EditorGameInfo;
    overviewPage = new EditorGameOverview;
    propertiesPage = new EditorGameProperties;
    mousePage = new EditorMouseProperties;
    components = new QelComponentControl(
        XmlId::GameBehaviours, "GameBehaviour", nullptr, [](const TQelObjRef&) {}, true);
    SetName("game");
    keyActions = CreateWorkspaceObjectList("\\eGame\\VGameActions\\eActions", true);
    keyActions->SetPreferredSize(200, 10000);
    keyActionPage = new EditorActionProperties("Keys");
    Container* keyPanel = Row("", {keyActions, keyActionPage});
    UseActionRows(*keyActions);
    // The key action page follows the list through this connection, which Navigate relies on when
    // it selects a row.
    keyActions->GetSelectionContext(0)->Connect(keyActionPage->GetSelectionContext(0), false, true);
    Container* infoPanel = Row("game", {infoPage, new ScrollPane(overviewPage)});
    auto* scrolledProperties = new ScrollPane(propertiesPage);
    RegisterWindow("game_properties", GetLanguageText("GameProperties"), scrolledProperties);
    RegisterWindow("mouse_properties", GetLanguageText("MouseProperties"), mousePage);
    RegisterWindow("key_properties", GetLanguageText("KeyActions"), keyPanel);
    RegisterWindow("game_info", GetLanguageText("GameInfo"), infoPanel);
    RegisterWindow("game_comp", GetLanguageText("Components"), components);
    LoadLayout(WorkspaceLayoutSpecToJson(kGameDefaultLayout, false));
    TQuelvarineGame* game = GetEditorGame();
    // With no game open the component page gets an empty reference.
    components->SetObject(game ? game->GetGameObject() : TQelObjRef());
    // The hooks are used only during construction and not kept; the handler captures nothing but
    // this.
    if (hooks.navigation)
        *hooks.navigation = [this](const std::vector<TQelObjRef>& path, TreeViewItem*, const std::string&) {
            Navigate(path);
        };
}

void GameWorkspace::Navigate(const std::vector<TQelObjRef>& fromObject) {
    // Turned round so that the path reads from the outside in: index 0 is the game, 1 the action
    // and 2 a part inside the action, if there is one.
    const std::vector<TQelObjRef> path(fromObject.rbegin(), fromObject.rend());
    if (path.size() < 2 || path[0].GetId().table != TableId::Game ||
        path[1].GetId().table != TableId::Actions)
        return;
    // The table alone cannot tell the actions apart, as all of them are in Actions; the parent
    // field says which slot of the game holds this one.
    switch (const int32_t field = path[1].GetParentField()) {
    case XmlId::GameActions:
        ShowWindow("key_properties");
        keyActions->GetList()->SelectObject(path[1]);
        // Comes after the list selection, because the part has to be looked up in the action the
        // page now shows.
        if (path.size() > 2) keyActionPage->SelectPart(path[2], false);
        break;
    case XmlId::GameStartAction:
        ShowWindow("game_properties");
        OpenAction(*propertiesPage, field, path);
        break;
    case XmlId::GameRightClickAction:
    case XmlId::GameLeftClickAction:
    case XmlId::GameLeftDblClickAction:
    case XmlId::GameLeftHoldAction:
    case XmlId::GameLeftHoldingAction:
        ShowWindow("mouse_properties");
        OpenAction(*mousePage, field, path);
        break;
    default:
        break;
    }
}

// Searches the page's bound controls for the action link of this field and stops at the first
// match; if none matches, nothing opens.
void GameWorkspace::OpenAction(QelEditor& page, int32_t field, const std::vector<TQelObjRef>& path) {
    for (QelControl* control : page.GetBoundControls()) {
        auto* link = dynamic_cast<QelActionLinkCtrl*>(control);
        if (!link || link->GetField() != field) continue;
        link->ViewAction();
        BaseContainer* root = page.GetRoot();
        // The dialog is expected as the top layer right after ViewAction. If there is no root, or
        // another kind of layer is on top, the cast gives null and the part is not selected.
        auto* dialog = root ? dynamic_cast<DlgEditAction*>(root->GetTopLayer()) : nullptr;
        if (dialog && path.size() > 2) dialog->page->SelectPart(path[2], false);
        return;
    }
}

DockManager* CreateGameWorkspace(const WorkspaceHooks& hooks) {
    return new GameWorkspace(hooks);
}
