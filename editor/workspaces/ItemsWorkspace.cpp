/*
 * Builds the item list, its dependent lists and their pages, then wires them so that choosing an
 * item fills everything else. Selection travels through connected selection contexts: the item
 * list feeds the action, condition and value lists, and each of these feeds its own page. The
 * animation page stands outside those links and is rebound by a callback on the item list.
 * Selections are reported outward through the hooks, while requests to show an object come in
 * through the navigation handler and are replayed from the item down.
 */
#include "editor/workspaces/ItemsWorkspace.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/actions/EditorActionProperties.h"
#include "editor/commands/ObjectListHooks.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/properties/EditorCondition.h"
#include "editor/properties/EditorObjectProperties.h"
#include "editor/properties/EditorSprite.h"
#include "editor/properties/EditorValue.h"
#include "editor/workspaces/AnimationPageFactory.h"
#include "editor/workspaces/WorkspaceLayoutLoad.h"
#include "editor/workspaces/WorkspaceLists.h"
#include "gui/core/AlignSizer.h"

// The window names in this string are the keys given to RegisterWindow in the constructor, and
// Navigate uses three of them too, so a renamed key has to change in all three places.
const char* const kItemsDefaultLayout = "180:items,?properties,action,conditions,values}}";

namespace {

Container* ItemsPanel(std::initializer_list<Component*> parts, bool vertical) {
    auto* panel = new Container("");
    auto* sizer = new AlignSizer;
    sizer->vertical = vertical ? 1 : 0;
    panel->SetSizer(sizer);
    for (Component* part : parts)
        sizer->Add(part, -1, 0);
    return panel;
}

} // namespace

ItemsWorkspace::ItemsWorkspace(const WorkspaceHooks& workspaceHooks) : hooks(workspaceHooks) {
    TQuelvarineGame* game = GetEditorGame();
    // The target is taken by reference so that the lambda fills the member itself. Only the item
    // list is bound here, to the game object, or to an empty reference when no game is open. The
    // other lists start empty and receive their object from the selected item through the links
    // below.
    const auto list = [&](QelObjListCtrl*& target, const char* path, bool owned) {
        target = MakeFramedList(path, owned && game ? game->GetGameObject() : TQelObjRef());
        if (!owned) FramedList(target)->SetPreferredSize(200, 10000);
    };
    list(items, "\\eGame\\VGameItems\\eObjects(VObjectIsItem=true)", true);
    items->SetOnCreated([](const TQelObjRef& item, int32_t, int32_t) { AddItemAnimation(item); });
    list(conditions, "\\eObjects\\VObjectConditions\\eConditions", false);
    list(values, "\\eObjects\\VObjectValues\\eValues", false);
    list(actions, "\\eObjects\\VObjectActions\\eActions", false);
    actions->SetOnCreated([](const TQelObjRef& action, int32_t, int32_t) { InitNewAction(action); });
    actions->SetLabelFunction(GetActionRowLabel);
    actionPage = new EditorActionProperties("Items");
    animationPage = CreateAnimationPage();
    itemPage = new EditorObjectProperties(true);
    valuePage = new EditorValue;
    conditionPage = new EditorCondition(false);
    spritePage = new EditorSprite(XmlId::ObjectSprite);
    animationPage->SetParameter(u"ShowAnimationCenter", u"true");

    // Each pair runs from the sending context to the receiving one. An action, for example,
    // reaches its page in two steps: items to actions, then actions to actionPage.
    const std::pair<SelectionContext*, SelectionContext*> links[] = {
        {conditions->GetSelectionContext(), conditionPage->GetSelectionContext(0)},
        {values->GetSelectionContext(), valuePage->GetSelectionContext(0)},
        {items->GetSelectionContext(), values->GetSelectionContext()},
        {items->GetSelectionContext(), spritePage->GetSelectionContext(0)},
        {items->GetSelectionContext(), conditions->GetSelectionContext()},
        {items->GetSelectionContext(), actions->GetSelectionContext()},
        {items->GetSelectionContext(), itemPage->GetSelectionContext(0)},
        {actions->GetSelectionContext(), actionPage->GetSelectionContext(0)},
    };
    for (const auto& [from, to] : links)
        from->Connect(to, false, true);

    RegisterWindow("items", GetLanguageText("#Items"), FramedList(items));
    RegisterWindow("conditions", GetLanguageText("#ItemConditions"),
                   ItemsPanel({FramedList(conditions), conditionPage}, false));
    RegisterWindow("values", GetLanguageText("#ItemValues"), ItemsPanel({FramedList(values), valuePage}, false));
    RegisterWindow("properties", GetLanguageText("#ItemProperties"),
                   ItemsPanel({itemPage, spritePage, animationPage}, true));
    RegisterWindow("action", GetLanguageText("#ItemActions"), ItemsPanel({FramedList(actions), actionPage}, false));

    // The animation page shows an object the item links to, not the item itself, so it can't be
    // fed by a context link like the other pages.
    items->rowSelectedCallbacks.push_back([this](int32_t) { BindDefaultAnimation(); });
    for (QelObjListCtrl* selecting : {items, conditions, values, actions})
        selecting->objectSelectedCallbacks.push_back([this](const TQelObjRef& object) {
            // Empty references are dropped here, so the host hears only of real objects; the hook
            // itself is optional.
            if (!object.IsEmpty() && hooks.objectSelected) hooks.objectSelected(object);
        });
    actionPage->partSelectedListeners.push_back([this](const TQelObjRef& part) {
        if (!part.IsEmpty() && hooks.objectSelected) hooks.objectSelected(part);
    });
    // The caller supplies the slot and this workspace fills it. The handler captures the
    // workspace, so it can be called only while the workspace lives.
    if (hooks.navigation)
        *hooks.navigation = [this](const std::vector<TQelObjRef>& path, TreeViewItem*, const std::string&) {
            Navigate(path);
        };
    // Runs after the windows are registered, because the layout refers to them by name.
    ConnectWorkspaceLayout(*this, hooks, kItemsDefaultLayout, false);
}

ItemsWorkspace::~ItemsWorkspace() = default;

void ItemsWorkspace::BindDefaultAnimation() {
    TQelObjRef item;
    // With no item selected the page keeps the object it had.
    if (items->GetSelectedObject(item)) animationPage->SetObject(item.GetLink(XmlId::ObjectAnimation));
}

void ItemsWorkspace::Navigate(const std::vector<TQelObjRef>& fromObject) {
    // The argument starts at the selected object, so it is reversed: part, action, item becomes
    // item, action, part. A path that is empty or doesn't begin with an entry of the Objects table
    // is ignored.
    const std::vector<TQelObjRef> path(fromObject.rbegin(), fromObject.rend());
    if (path.empty() || path[0].GetId().table != TableId::Objects) return;
    // The item has to be selected first, since the lists searched below show the children of the
    // selected item.
    items->SelectObject(path[0]);
    if (path.size() < 2) return;
    switch (path[1].GetId().table) {
    case TableId::Actions:
        ShowWindow("action");
        actions->SelectObject(path[1]);
        // Only actions go a level deeper, to a part on the action page; for conditions and values
        // any further path entries are ignored.
        if (path.size() > 2) actionPage->SelectPart(path[2], false);
        break;
    case TableId::Conditions:
        ShowWindow("conditions");
        conditions->SelectObject(path[1]);
        break;
    case TableId::Values:
        ShowWindow("values");
        values->SelectObject(path[1]);
        break;
    default:
        break;
    }
}

DockManager* CreateItemsWorkspace(const WorkspaceHooks& hooks) {
    return new ItemsWorkspace(hooks);
}
