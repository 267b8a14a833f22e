/*
 * Builds the right-press menus by asking what kind of control lies under the pointer and adding
 * the entries that fit it. Most entries go through AddEntry, which ties a translated label to a
 * closure, so the work happens on the click, after the builder has returned. The closures hold raw
 * pointers to the list or tree, which must still exist at that moment. Object lists and object
 * trees get different sets, and some tree entries also depend on the workspace shown.
 */
#include "editor/app/ContextMenus.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/app/ObjectClipboard.h"
#include "editor/app/ObjectZipCommands.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjTreeLink.h"
#include "editor/dialogs/DlgRelocate.h"
#include "editor/dialogs/DlgRename.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjDataProvider.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/ListBox.h"

namespace {

// Matched against ObjectMenuHooks::currentWorkspace to offer the zip and order lock entries of a
// tree.
constexpr int32_t kAudioBusWorkspace = 37;
constexpr int32_t kContextMenusDialogTable = 11;

// AddItem returns the id under which the item's callbacks are kept, so the item must exist before
// its action can be attached.
void AddEntry(Menu& menu, const char* key, ClickCallback action) {
    const int32_t id = menu.AddItem(GetLanguageText(key), "");
    menu.GetItemCallbacks(id).push_back(std::move(action));
}

std::unique_ptr<Menu> NewMenu() {
    return std::make_unique<Menu>("", "", 0);
}

// Turns a menu without entries into null, so that the caller has no empty menu to open.
std::unique_ptr<Menu> ShownOrNone(std::unique_ptr<Menu> menu) {
    if (menu->GetItems().empty()) return nullptr;
    return menu;
}

// A list that shows project objects through its own rows, not through an object provider.
QelObjListCtrl* ObjectListControl(Component* at) {
    auto* list = dynamic_cast<ListBox*>(at);
    // A list box fed by an object provider is turned away here even when it is also a
    // QelObjListCtrl; its menu then gets no list entries.
    if (!list || dynamic_cast<TQelObjDataProvider*>(list->GetDataProvider())) return nullptr;
    return dynamic_cast<QelObjListCtrl*>(list);
}

void OpenRelocate(BaseContainer* root, const std::vector<TQelObjRef>& objects) {
    // A control outside any window has no root to show the dialog over, and an empty selection
    // leaves nothing to relocate.
    if (!root || objects.empty()) return;
    auto* dialog = new DlgRelocate;
    dialog->SetObjects(objects);
    dialog->ShowModal(root, [](int32_t) {});
}

void OpenBatchRename(QelObjListCtrl* list) {
    // The selection is taken at the click, not when the menu was built.
    const std::vector<TQelObjRef> objects = list->GetSelectedObjects();
    BaseContainer* root = list->GetRoot();
    if (!root || objects.empty()) return;
    auto* dialog = new DlgRename;
    dialog->SetObjects(objects);
    // New names change the rows' widths.
    dialog->ShowModal(root, [list](int32_t) { list->InvalidateItem(-1); });
}

void AddListEntries(Menu& menu, QelObjListCtrl* list, const wxString& projectFile) {
    AddEntry(menu, "#Copy", [list] { list->CopySelected(); });
    AddEntry(menu, "#Paste", [list] { list->Paste(); });
    AddEntry(menu, "#Duplicate", [list] { list->DuplicateCurrent(); });
    TQelObjRef selected;
    // The first object returned decides for the whole list: the pair appears when it is an action,
    // and SetActionsDisabled then applies to every selected object.
    if (list->GetSelectedObject(selected) && selected.GetId().table == TableId::Actions) {
        AddEntry(menu, "#Disable", [list] { SetActionsDisabled(*list, true); });
        AddEntry(menu, "#Enable", [list] { SetActionsDisabled(*list, false); });
    }
    // The closure stores its own copy of the project path, since the parameter is a reference that
    // may be gone by the time of the click.
    AddEntry(menu, "#Export", [list, projectFile] { ExportObjectsToZip(*list, projectFile); });
    AddEntry(menu, "#Import", [list, projectFile] { ImportObjectsFromZip(*list, projectFile); });
    AddEntry(menu, "#Relocate", [list] { OpenRelocate(list->GetRoot(), list->GetSelectedObjects()); });
    AddEntry(menu, "#BatchRename", [list] { OpenBatchRename(list); });
}

void AddTreeEntries(Menu& menu, QelObjTreeCtrl* tree, const ObjectMenuHooks& hooks) {
    AddEntry(menu, "#AddItem", [tree] { tree->CreateObject(); });
    AddEntry(menu, "#DelObject", [tree] { tree->DeleteObject(); });
    AddEntry(menu, "#Copy", [tree] { tree->CopyObject(); });
    AddEntry(menu, "#Paste", [tree] { tree->PasteObjects(); });
    AddEntry(menu, "#Duplicate", [tree] { tree->DuplicateObject(); });
    // The one object selected in the tree, never the project's root.
    AddEntry(menu, "#Relocate", [tree] {
        // Read again at the click, so the entry follows a selection that changed while the menu
        // was open. Nothing selected, an empty object or the project's root makes the entry do
        // nothing.
        const ObjTreeItemData* selected = ItemRecord(tree->GetSelection());
        if (selected && !selected->object.IsEmpty() && selected->object.GetId().table != TableId::Game)
            OpenRelocate(tree->GetRoot(), {selected->object});
    });
    // In other workspaces the tree's menu ends here, without the zip entries.
    if (hooks.currentWorkspace != kAudioBusWorkspace) return;
    const ObjTreeItemData* current = ItemRecord(tree->GetSelection());
    if (!current) return;
    const wxString projectFile = hooks.projectFilePath;
    // Added before the item is checked, so import is also offered on the project's root, while
    // export is not.
    AddEntry(menu, "#Import", [tree, projectFile] { ImportObjectsFromZip(*tree, projectFile); });
    const TQelObjRef item = current->object;
    if (item.IsEmpty() || item.GetId().table == TableId::Game) return;
    // Unlike the entries that ask the tree at the click, this one keeps the object that was
    // selected when the menu was built.
    AddEntry(menu, "#Export", [item, projectFile] { ExportObjectToZip(item, projectFile); });
    if (item.GetId().table != TableId::AudioBusses) return;
    // Read once, so that label and action agree: a locked bus shows "#UnlockOrder" and the click
    // stores false, whatever has changed in between.
    const bool locked = item.GetBool(XmlId::AudioBusLocked);
    // Flipped directly: the order lock is not an edit of the project's content.
    AddEntry(menu, locked ? "#UnlockOrder" : "#LockOrder",
             [item, locked] { item.SetBool(XmlId::AudioBusLocked, !locked, 0); });
}

} // namespace

std::unique_ptr<Menu> BuildObjectMenu(Component* at, const TQelObjRef& object, const ObjectMenuHooks& hooks) {
    if (object.IsEmpty()) return nullptr;
    std::unique_ptr<Menu> menu = NewMenu();
    // The object's name heads the menu as a disabled item. The menu is therefore never empty, and
    // ShownOrNone is not needed here.
    menu->SetItemState(menu->AddItem(object.GetName().ToStdString(), ""), false);
    // Another kind of control adds nothing at this point, and the object still gets the general
    // entries below.
    if (QelObjListCtrl* list = ObjectListControl(at))
        AddListEntries(*menu, list, hooks.projectFilePath);
    else if (auto* tree = dynamic_cast<QelObjTreeCtrl*>(at))
        AddTreeEntries(*menu, tree, hooks);
    if (hooks.findReferences) {
        // The hooks are only borrowed, so the function is copied into a local for the closure to
        // own. An unset hook adds no entry.
        const auto findReferences = hooks.findReferences;
        AddEntry(*menu, "#FindReferences", [findReferences, object] { findReferences(object); });
    }
    if (hooks.findDefinition) {
        const auto findDefinition = hooks.findDefinition;
        AddEntry(*menu, "#FindDefinition", [findDefinition, object] { findDefinition(object); });
    }
    AddEntry(*menu, "#CopyObjectId", [object] { CopyObjectId(object); });
    AddEntry(*menu, "#CopyLuaPath", [object] { CopyLuaPath(object); });
    // Needs both the hook and an object of the dialog table.
    if (hooks.exportDialogTexts && object.GetId().table == kContextMenusDialogTable) {
        const auto exportTexts = hooks.exportDialogTexts;
        AddEntry(*menu, "#ExportDialogTexts", [exportTexts, object] { exportTexts(object); });
    }
    return menu;
}

std::unique_ptr<Menu> BuildEmptySpaceMenu(Component* at, const ObjectMenuHooks& hooks) {
    std::unique_ptr<Menu> menu = NewMenu();
    if (QelObjListCtrl* list = ObjectListControl(at)) {
        const wxString projectFile = hooks.projectFilePath;
        AddEntry(*menu, "#Paste", [list] { list->Paste(); });
        AddEntry(*menu, "#Import", [list, projectFile] { ImportObjectsFromZip(*list, projectFile); });
    } else if (auto* tree = dynamic_cast<QelObjTreeCtrl*>(at)) {
        AddEntry(*menu, "#AddItem", [tree] { tree->CreateObject(); });
        AddEntry(*menu, "#Paste", [tree] { tree->PasteObjects(); });
    }
    // Under any other control no entry was added, and the result is null.
    return ShownOrNone(std::move(menu));
}

std::unique_ptr<Menu> BuildWorkspaceButtonMenu(Component* at, const Toolbar& toolbar,
                                               const std::map<int32_t, int32_t>& buttons,
                                               const std::function<void(int32_t)>& reset) {
    auto* bitmap = dynamic_cast<Bitmap*>(at);
    if (!bitmap) return nullptr;
    // A bitmap that is not a button of this toolbar gives a negative id and no menu.
    const int32_t button = toolbar.FindButtonId(bitmap);
    if (button < 0) return nullptr;
    std::unique_ptr<Menu> menu = NewMenu();
    for (const auto& [workspace, id] : buttons) {
        // The map runs from workspace to button, so it is searched by value. Several workspaces
        // may share a button: with 3 and 5 both mapped to button 12, a press on 12 adds two
        // entries with the same text.
        if (id != button) continue;
        // A plain copy, because a structured binding cannot be captured by a lambda before C++20.
        const int32_t workspaceId = workspace;
        const int32_t entry =
            menu->AddItem(GetLanguageText("#ResetWorkspace") + ": " + bitmap->GetTooltip(), "");
        menu->GetItemCallbacks(entry).push_back([reset, workspaceId] { reset(workspaceId); });
    }
    return ShownOrNone(std::move(menu));
}

void SetActionsDisabled(QelObjListCtrl& list, bool disabled) {
    // Sets the given value instead of toggling, so a mixed selection ends up uniform.
    for (const TQelObjRef& action : list.GetSelectedObjects())
        ExecSetValueBool(action, XmlId::ActionDisabled, disabled, 0, wxString());
}
