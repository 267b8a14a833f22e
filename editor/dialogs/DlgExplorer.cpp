/*
 * Shows the project as a tree of tables, objects, fields and linked objects, with a panel on the
 * right for the selected item. Tables and their objects are loaded at once, while fields and
 * linked objects are added when an item is expanded. A record in itemData, keyed by the item's
 * address, tells what each added item stands for, so records must be dropped together with their
 * items. Menu actions work on contextItem, which is set when the menu is built. Changes to the
 * project arrive as link events through HandleEvent and either patch the tree or reload it.
 */
#include "editor/dialogs/DlgExplorer.h"

#include <algorithm>

#include "data/game/TQuelvarineGame.h"
#include "data/model/DataTypeCode.h"
#include "data/model/FieldDescriptor.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "editor/dialogs/DlgFilterPath.h"
#include "editor/dialogs/DlgValidLinks.h"
#include "editor/objects/EditorEnvironment.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/ImageLists.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/ValidLinkRules.h"
#include "editor/properties/panels/PanelField.h"
#include "editor/properties/panels/PanelObject.h"
#include "editor/properties/panels/PanelTable.h"
#include "files/XmlNameTable.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Menu.h"
#include "gui/editorwidgets/TreeView.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScrollPane.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"
#include "script/commands/CommandString.h"

namespace {

// Picture indexes in the image list given to the tree; a field uses its type code plus one
// instead.
constexpr int32_t kTableIcon = 19;
constexpr int32_t kObjectIcon = 20;

// Shared by all instances: the constructor raises the count after testing it, and the destructor
// lowers it again.
int32_t& LiveExplorers() {
    static int32_t count = 0;
    return count;
}

// Decides which tables get an item. A null group fails the test, so ReloadTree can try every table
// number without checking first.
bool IsCurrentGroup(const TDataGroup* group) {
    return group && group->GetProjectTo() == -1 && group->GetStorageMode() != 1;
}

// The same test as for groups, applied to the fields shown below an object.
bool IsCurrentField(const FieldDescriptor& field) {
    return field.GetProjectTo() == -1 && field.storageMode != 1;
}

std::string FieldText(int32_t fieldId) {
    return WxStringToUtf8(wxString(GetXMLName(fieldId)));
}

} // namespace

// The panel area and header must exist before ReloadTree, which ends in OnSelectionChanged and
// writes to both. The tree callbacks are attached after that first fill, so filling the tree does
// not trigger them.
DlgExplorer::DlgExplorer() : Dialog("Explorer"), link(new TQelLink), tree(new TreeView), header(new Label("-")) {
    if (LiveExplorers() != 0)
        QEL_LOG(LOG_WARNING, u"%s", u"It is NOT recommended to open two instances of DlgExplorer.");
    ++LiveExplorers();
    SetScaledRect({0, 0, 900, 600});
    auto* content = new AlignSizer;
    content->vertical = 1;
    SetContentSizer(content);
    auto* row = new AlignSizer;
    content->AddSizer(row);
    tree->EnableRename(false);
    row->Add(new ScrollPane(tree));
    auto* right = new AlignSizer;
    right->vertical = 1;
    row->AddSizer(right);
    auto* headerBox = new Container("");
    auto* headerRow = new AlignSizer;
    headerBox->SetSizer(headerRow);
    headerRow->Add(header);
    right->Add(headerBox, 0);
    panelArea = new Container("");
    auto* panelSizer = new AlignSizer;
    panelSizer->vertical = 1;
    panelArea->SetSizer(panelSizer);
    right->Add(panelArea, 1);
    // Without the image list the tree still works, just without pictures.
    if (ImageList* images = GetImageList(u"etypedata", u"small")) tree->SetImageList(&images->pictures);

    ReloadTree();
    tree->OnSelectionChanged.push_back([this] { OnSelectionChanged(); });
    tree->OnItemExpanding.push_back([this](TreeItem* item) { OnItemExpanding(item); });
    tree->OnContextMenu.push_back([this](TreeItem* item) { ShowContextMenu(item); });
}

// The link names this dialog as its receiver, so it is deleted along with the dialog.
DlgExplorer::~DlgExplorer() {
    --LiveExplorers();
    TQelLink::Delete(link);
    pendingItems.clear();
}

int32_t DlgExplorer::GetLiveCount() {
    return LiveExplorers();
}

// The event type is what makes the cast valid. Link events end here; everything else goes on to
// Dialog.
bool DlgExplorer::HandleEvent(Event* event) {
    if (event->type == kEventQelLink) {
        OnLinkNotification(*static_cast<QelLinkEvent*>(event));
        return true;
    }
    return Dialog::HandleEvent(event);
}

// Returns null for an item without a record, such as the root, and also for a null item, so
// callers can pass the selection or contextItem unchecked.
const ExplorerItemData* DlgExplorer::GetItemData(const TreeItem* item) const {
    const auto found = itemData.find(item);
    return found == itemData.end() ? nullptr : found->second.get();
}

// The record is allocated separately, so its address, which the tree item also receives, stays the
// same when the map grows. The map owns it.
TreeItem* DlgExplorer::AddItem(TreeItem* parent, const std::string& text, int32_t icon,
                               const ExplorerItemData& data) {
    auto record = std::make_unique<ExplorerItemData>(data);
    TreeItem* item = tree->AddItem(parent, text, icon, record.get());
    record->item = item;
    itemData[item] = std::move(record);
    return item;
}

// Drops the records of the whole subtree, and contextItem if it lies inside. A record left behind
// would be found again if a new item got the same address.
void DlgExplorer::ForgetItemData(TreeItem* item) {
    for (TreeItem* child : item->children)
        ForgetItemData(child);
    if (item == contextItem) contextItem = nullptr;
    itemData.erase(item);
}

// The records go first, because finding them needs the item's children, which are gone after the
// delete.
void DlgExplorer::RemoveAndDelete(TreeItem* item) {
    ForgetItemData(item);
    tree->RemoveItem(item);
    delete item;
}

// Rebuilds everything from the project, so expanded items and all pointers to items or their
// records are lost. Callers must not use either afterwards.
void DlgExplorer::ReloadTree() {
    if (TreeItem* root = tree->GetRootItem()) ForgetItemData(root);
    itemData.clear();
    contextItem = nullptr;
    tree->DeleteRoot();
    TreeItem* root = tree->ResetRoot();
    const TQuelvarine* project = GetEditorGame();
    if (project) {
        std::vector<TQelObjRef> objects;
        // Table -1 is the game itself and holds the single game object, so it comes first and is
        // filled from GetGameObject instead of GetObjects.
        for (int32_t table = -1; table <= 43; ++table) {
            if (!IsCurrentGroup(project->GetDataGroup(table))) continue;
            ExplorerItemData data;
            data.kind = qiTable;
            data.id = table;
            TreeItem* tableItem = AddItem(root, project->GetTableQelName(table, false).ToStdString(), kTableIcon, data);
            objects.clear();
            if (table == -1)
                objects.push_back(project->GetGameObject());
            else
                project->GetObjects(table, objects, sortObjects);
            for (const TQelObjRef& object : objects)
                AddObjectItem(tableItem, object, nullptr, false);
        }
    }
    // The link covers all tables, so one link is enough to bring every kind of notification
    // handled below.
    link->SetTable(kLinkAllTables, nullptr);
    link->SetActive(true);
    link->SetAllReceivers(this);
    OnSelectionChanged();
}

// Creates an object item, or refreshes an existing one, in which case parent is not used. With
// withFields false the item is only marked as expandable; OnItemExpanding calls again with true to
// add the fields.
TreeItem* DlgExplorer::AddObjectItem(TreeItem* parent, const TQelObjRef& object, TreeItem* existing,
                                     bool withFields) {
    TreeItem* item = existing;
    if (item) {
        tree->SetItemText(item, object.GetName().ToStdString());
        // Fields that were loaded before are kept, so collapsing and expanding again adds no
        // duplicates.
        if (!item->children.empty()) return item;
    } else {
        ExplorerItemData data;
        data.kind = qiObject;
        data.objectId = object.GetId();
        data.object = object;
        item = AddItem(parent, object.GetName().ToStdString(), kObjectIcon, data);
    }
    // The mark makes an item without children expandable, which is what later triggers the loading
    // of its fields.
    tree->SetItemHasChildren(item, true);
    if (!withFields) return item;
    const TQuelvarine* project = object.GetProject();
    const TDataGroup* group = project ? project->GetDataGroup(object.GetId().table) : nullptr;
    if (!group) return item;
    for (const FieldDescriptor& field : group->GetFields()) {
        if (!IsCurrentField(field)) continue;
        ExplorerItemData data;
        data.kind = qiField;
        data.id = field.GetId();
        data.valueType = field.GetType();
        TreeItem* fieldItem = AddItem(item, FieldText(field.GetId()), field.GetType() + 1, data);
        // Only link lists can be expanded further; other fields are leaves.
        if (field.GetType() == eDataLinkList) tree->SetItemHasChildren(fieldItem, true);
    }
    return item;
}

// Loads one level at a time, so objects that link to each other do not make the tree grow without
// end.
void DlgExplorer::OnItemExpanding(TreeItem* item) {
    const ExplorerItemData* data = GetItemData(item);
    if (!data) return;
    if (data->kind == qiObject) {
        AddObjectItem(item->parent, data->object, item, true);
    } else if (data->kind == qiField) {
        const ExplorerItemData* owner = GetItemData(item->parent);
        LoadLinkedObjects(item, owner ? owner->object : TQelObjRef(), data->id);
    }
}

// Each expansion reads the links again and replaces the old children. If none are found, a warning
// is logged and the children already there stay.
void DlgExplorer::LoadLinkedObjects(TreeItem* item, const TQelObjRef& object, int32_t fieldId) {
    std::vector<TQelObjRef> linked;
    if (!object.IsEmpty()) object.GetLinks(fieldId, 1, linked);
    if (linked.empty()) {
        wxString name;
        QEL_LOG(LOG_WARNING, u"Can't get links from %s.%s\n", object.GetName().ToWxString(), FieldNameById(name, fieldId));
        return;
    }
    // The records are dropped while the child items still exist, since DeleteChildren leaves no
    // items to look them up by.
    for (TreeItem* child : item->children)
        ForgetItemData(child);
    tree->DeleteChildren(item);
    for (const TQelObjRef& target : linked)
        AddObjectItem(item, target, nullptr, false);
}

// Also called directly after a reload or a deletion, so the header and panel never depend on the
// tree reporting the change. With no usable selection both are emptied.
void DlgExplorer::OnSelectionChanged() {
    const ExplorerItemData* data = GetItemData(tree->GetSelection());
    const TQuelvarine* project = GetEditorGame();
    if (!data || data->kind == qiNone || !project) {
        header->SetText("");
        ShowPanel(nullptr);
        return;
    }
    if (data->kind == qiTable) {
        header->SetText(project->GetTableQelName(data->id, false).ToStdString());
        auto* panel = new PanelTable;
        ShowPanel(panel);
        panel->SetTable(data->id);
    } else if (data->kind == qiObject) {
        // The header names the object's table in the singular; the object itself goes to the
        // panel.
        header->SetText(project->GetTableSingularName(data->objectId.table, false).ToStdString());
        auto* panel = new PanelObject;
        ShowPanel(panel);
        panel->SetObject(data->object);
    } else {
        header->SetText(tree->GetSelection()->text);
        FieldSelected();
    }
}

// The field's owner is the parent item, so a field below a linked object shows that object's
// value. There may be no panel for a type; the area is then left empty.
void DlgExplorer::FieldSelected() {
    TreeItem* item = tree->GetSelection();
    const ExplorerItemData* data = GetItemData(item);
    if (!data || data->kind != qiField) {
        QEL_LOG(LOG_INFO, u"DlgExplorer::FieldSelected() called for wrong item type (%s).\n",
                wxString(ExplorerItemKindName(data ? data->kind : qiNone)));
        return;
    }
    PanelField* panel = CreateFieldPanel(data->valueType);
    ShowPanel(panel);
    const ExplorerItemData* owner = GetItemData(item->parent);
    if (panel) panel->SetField(owner && owner->kind == qiObject ? owner->object : TQelObjRef(), data->id);
}

void DlgExplorer::ShowPanel(Component* panel) {
    // The sizer is emptied before the old panel is deleted, so it holds no pointer to a freed
    // component.
    static_cast<AlignSizer*>(panelArea->GetSizer())->Clear();
    // This is a copy, because RemoveChild changes the container's own list during the loop.
    const std::vector<Component*> shown = panelArea->GetChildren();
    for (Component* child : shown) {
        panelArea->RemoveChild(child);
        delete child;
    }
    if (panel) static_cast<AlignSizer*>(panelArea->GetSizer())->Add(panel, 0);
    Layout();
}

Component* DlgExplorer::GetPanel() const {
    return panelArea->GetChildren().empty() ? nullptr : panelArea->GetChildren().front();
}

// Gives an empty reference unless contextItem is a field directly below an object, so callers can
// test the result instead of the items.
TQelObjRef DlgExplorer::ContextFieldOwner() const {
    const ExplorerItemData* field = GetItemData(contextItem);
    if (!field || field->kind != qiField) return TQelObjRef();
    const ExplorerItemData* owner = GetItemData(contextItem->parent);
    return owner && owner->kind == qiObject ? owner->object : TQelObjRef();
}

// Returns null without a record or a project. The menu can also be empty, for example for a plain
// value field.
Menu* DlgExplorer::BuildContextMenu(TreeItem* item) {
    const ExplorerItemData* data = GetItemData(item);
    const TQuelvarine* project = GetEditorGame();
    if (!data || !project) return nullptr;
    // The actions run later, when an entry is chosen, and read contextItem then instead of
    // capturing the item.
    contextItem = item;
    auto* menu = new Menu("", "", 0);
    const auto add = [menu](const std::string& label, std::function<void()> action) {
        menu->GetItemCallbacks(menu->AddItem(label, "")).push_back(std::move(action));
    };
    const auto singular = [project](int32_t table) {
        return project->GetTableSingularName(table, false).ToStdString();
    };
    if (data->kind == qiTable) {
        if (FindLinkListField(*project, -1, data->id) >= 0)
            add(GetLanguageTextWith("NewObject%s", GetLanguageTextForKey(singular(data->id))),
                [this] { CreateObject(); });
    } else if (data->kind == qiObject) {
        // The game object, in table -1, gets no delete entry.
        if (data->objectId.table != -1) add(GetLanguageText("DelObject"), [this] { DeleteObject(); });
        add(GetLanguageText("DumpObject"), [this] { DumpObject(); });
    } else if (data->kind == qiField && data->valueType == eDataLink) {
        const TQelObjRef owner = ContextFieldOwner();
        const std::unordered_map<int32_t, bool> targets = GetValidTargetTables(owner, data->id);
        std::vector<int32_t> tables;
        for (const auto& [table, valid] : targets)
            tables.push_back(table);
        // Ascending, with the game table last.
        std::sort(tables.begin(), tables.end(), [](int32_t a, int32_t b) {
            return a == -1 ? false : b == -1 ? true : a < b;
        });
        const ValidLinkRule* rule = FindValidLinkRule(owner, data->id);
        // With a parent link the rule is extended in two steps by AddValidLink; otherwise the
        // existing rules are opened for editing.
        const bool creates = rule && rule->parentLink;
        for (int32_t table : tables) {
            if (creates)
                add("Create '" + singular(table) + "'...", [this] { AddValidLink(); });
            else
                add("Link to '" + singular(table) + "'...", [this] { EditValidLinks(); });
        }
    } else if (data->kind == qiField && data->valueType == eDataLinkList) {
        const TDataGroup* group = project->GetDataGroup(ContextFieldOwner().GetId().table);
        const FieldDescriptor* field = group ? group->FindField(data->id) : nullptr;
        if (field && field->GetTargetTable() >= 0) {
            add(GetLanguageTextWith("AddObject%s", GetLanguageTextForKey(singular(field->GetTargetTable()))),
                [this] { CreateObject(); });
        } else {
            QEL_LOG(LOG_WARNING, u"Field \"%s\" is missing link-type!", Utf8ToWxString(item->text));
        }
    }
    return menu;
}

void DlgExplorer::ShowContextMenu(TreeItem* item) {
    BaseContainer* root = GetRoot();
    Menu* menu = root ? BuildContextMenu(item) : nullptr;
    if (menu) root->PopupMenu(menu);
}

// Goes through the command string, like a typed command, and acts on table items only. The reload
// clears contextItem and frees the record behind data, so it must stay the last step.
void DlgExplorer::CreateObject() {
    const ExplorerItemData* data = GetItemData(contextItem);
    const TQuelvarine* project = GetEditorGame();
    if (!data || data->kind != qiTable || !project) return;
    ExecuteCommandString(
        wxString::Format(u"createObject(%s)", project->GetTableQelName(data->id, false).ToWxString()), nullptr, 0,
        wxString());
    ReloadTree();
}

// Passes the object's id text in quotes to the command. As in CreateObject, nothing may read data
// after the reload.
void DlgExplorer::DeleteObject() {
    const ExplorerItemData* data = GetItemData(contextItem);
    if (!data || data->kind != qiObject) return;
    ExecuteCommandString(wxString::Format(u"deleteObject('%s')", wxString(GetObjectIdText(data->object))), nullptr, 0,
                         wxString());
    ReloadTree();
}

// The dump itself is the global function of the same name, which needs the leading :: to be
// reached from inside this member.
void DlgExplorer::DumpObject() {
    const ExplorerItemData* data = GetItemData(contextItem);
    if (!data || data->kind != qiObject) {
        QEL_LOG(LOG_WARNING, u"%s", u"Selected item is not an object");
        return;
    }
    ::DumpObject(data->object);
}

void DlgExplorer::SaveRules() const {
    if (SaveValidLinks(EditorXmlFilePath(kValidLinksFile)))
        QEL_LOG(LOG_INFO, u"%s", u"Successfully saved 'xml\\validlinks.xml'.");
    else
        QEL_LOG(LOG_ERROR, u"%s", u"Failed to save 'xml\\validlinks.xml'.");
}

// Asks for two paths in turn, first the owner's and then the target's, and stores a rule only
// after both are confirmed. Cancelling either step changes no rule and writes no file.
void DlgExplorer::AddValidLink() {
    const TQelObjRef owner = ContextFieldOwner();
    BaseContainer* root = GetRoot();
    const std::unique_ptr<TQelObjFilter> ownerPath = CreateOwnershipFilter(owner);
    if (!root || !ownerPath) return;
    // Read before the dialogs open, because contextItem may be reset by a reload before the
    // callbacks run.
    const int32_t field = GetItemData(contextItem)->id;
    auto* first = new DlgFilterPath;
    first->SetTitle("Pfad des Vaterobjektes");
    first->SetOkLabel("&Weiter >");
    first->SetFilter(*ownerPath, true);
    first->ShowModal(root, [this, first, root, field](int32_t result) {
        if (result != 1) return;
        // Copied because the first dialog may be gone by the time the second one's callback needs
        // its path.
        auto ownerFilter = std::make_shared<TQelObjFilter>(first->GetFilter());
        wxString name;
        auto* second = new DlgFilterPath;
        second->SetTitle(WxStringToUtf8(wxString::Format(u"Linkpfad fuer \"%s\"", FieldNameById(name, field))));
        second->SetOkLabel("&Ok");
        second->SetFilter(TQelObjFilter(GetEditorGame(), "\\eGame"), false);
        // Shown over the first step, which leaves the root as soon as this callback returns.
        second->ShowModal(root, [this, second, ownerFilter, field](int32_t done) {
            // An empty target path counts as no answer, so no rule is created for it.
            if (done != 1 || second->GetFilter().IsEmpty()) return;
            FindOrAddValidLinkRule(*ownerFilter, field).targetFilters.push_back(second->GetFilter());
            SaveRules();
        });
    });
}

void DlgExplorer::EditValidLinks() {
    const TQelObjRef owner = ContextFieldOwner();
    BaseContainer* root = GetRoot();
    // A non-empty owner also proves that contextItem is a field with a record, which the unchecked
    // lookups below rely on.
    if (!root || owner.IsEmpty()) return;
    wxString name;
    auto* dialog = new DlgValidLinks;
    dialog->SetTitle(WxStringToUtf8(
        wxString::Format(u"\"Valid links\" for data field \"%s\".", FieldNameById(name, GetItemData(contextItem)->id))));
    dialog->SetField(owner.GetId().table, GetItemData(contextItem)->id);
    // The rules are written whatever result the dialog closes with.
    dialog->ShowModal(root, [this](int32_t) { SaveRules(); });
}

// The search stops at a match and does not look below it, so no collected item lies inside
// another. ON_DELETE needs this: freeing one item must not free a later one in the list.
void DlgExplorer::CollectObjectItems(TreeItem* item, const TObjectId& id) {
    const ExplorerItemData* data = GetItemData(item);
    if (data && data->kind == qiObject && data->objectId == id) {
        pendingItems.push_back(item);
        return;
    }
    for (TreeItem* child : item->children)
        CollectObjectItems(child, id);
}

// An object can have several items, one below its table and others below link lists. pendingItems
// is only a work list, cleared on both sides because a moved-from vector has no guaranteed
// content.
std::vector<TreeItem*> DlgExplorer::FindObjectItems(const TObjectId& id) {
    pendingItems.clear();
    if (TreeItem* root = tree->GetRootItem()) CollectObjectItems(root, id);
    std::vector<TreeItem*> found = std::move(pendingItems);
    pendingItems.clear();
    return found;
}

// Tables are direct children of the root, so deeper levels are not searched.
TreeItem* DlgExplorer::FindTableItem(int32_t tableId) const {
    TreeItem* root = tree->GetRootItem();
    if (!root) return nullptr;
    for (TreeItem* child : root->children) {
        const ExplorerItemData* data = GetItemData(child);
        if (data && data->kind == qiTable && data->id == tableId) return child;
    }
    return nullptr;
}

void DlgExplorer::OnLinkNotification(const QelLinkEvent& event) {
    switch (event.kind) {
    case ON_NEWGAME:
        ReloadTree();
        break;
    case ON_RENAME:
        for (TreeItem* item : FindObjectItems(event.objectId))
            if (const ExplorerItemData* data = GetItemData(item))
                tree->SetItemText(item, data->object.GetName().ToStdString());
        break;
    case ON_DELETE: {
        // Found out before the removal, while the selected item and its parents still exist. The
        // walk goes up to the root, because deleting an object also takes away a selected field or
        // linked object below it.
        const bool selectionGoes = [&] {
            for (TreeItem* item = tree->GetSelection(); item; item = item->parent)
                if (const ExplorerItemData* data = GetItemData(item))
                    if (data->kind == qiObject && data->objectId == event.objectId) return true;
            return false;
        }();
        for (TreeItem* item : FindObjectItems(event.objectId))
            RemoveAndDelete(item);
        if (selectionGoes) OnSelectionChanged();
        break;
    }
    case ON_ADD: {
        const TQuelvarine* project = GetEditorGame();
        // An empty object or a missing project gives -1, which is no link type, so the event is
        // then ignored.
        const int32_t type = project && !event.object.IsEmpty() ? event.object.GetFieldType(event.field) : -1;
        if ((type != eDataLink && type != eDataLinkList) || event.other.IsEmpty()) break;
        if (TreeItem* tableItem = FindTableItem(event.other.GetId().table))
            if (FindObjectItems(event.other.GetId()).empty())
                AddObjectItem(tableItem, event.other, nullptr, false);
        break;
    }
    default:
        break;
    }
}
