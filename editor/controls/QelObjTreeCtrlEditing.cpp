// The object tree's editing operations and their keys: every change is a command string (or
// the model's handler), and the items follow through the change notifications.
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/controls/ConfirmDelete.h"
#include "editor/controls/QelObjTreeCtrl.h"
#include "editor/controls/QelObjTreeLink.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/ShownObjectName.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/KeyCodes.h"
#include "lua/ObjectPaths.h"
#include "lua/TScriptValue.h"
#include "script/commands/CommandString.h"

namespace {

// Both count from F1 and rely on the function keys having consecutive codes.
constexpr uint32_t kTreeKeyF3 = kKeyF1 + 2;
constexpr uint32_t kTreeKeyF4 = kKeyF1 + 3;

wxString TreeRef(const TQelObjRef& object) {
    return GetObjectIdText(object);
}

// Without an editor game the name is empty.
wxString TreeTableName(int32_t tableId) {
    const TQuelvarineGame* project = GetEditorGame();
    return project ? project->GetTableQelName(tableId, true).ToWxString() : wxString();
}

wxString TreeFieldName(int32_t fieldId) {
    wxString name;
    return FieldNameById(name, fieldId);
}

// Passes no place for a result and drops the outcome; RunPaste serves the commands whose result
// matters.
void RunTreeCommand(const wxString& text) {
    ExecuteCommandString(text, nullptr, 0, wxString());
}

} // namespace

// Returns whether the key was used. During an inline rename only F4 acts, so that Return, Delete
// and the arrows stay with the text box.
bool QelObjTreeCtrl::OnKey(const Event& event) {
    if (IsRenaming()) {
        if (event.key != kTreeKeyF4) return false;
        DuplicateObject();
        return true;
    }
    switch (event.key) {
    case kKeyReturn:
    case kTreeKeyF3:
        CreateObject();
        return true;
    case kKeyDelete:
        DeleteObject();
        return true;
    case kTreeKeyF4:
        DuplicateObject();
        return true;
    // C lies two places after A, and V in the next case twenty-one. Without Control the key is
    // reported as unused.
    case kKeyA + 2:
        if (event.control) CopyObject();
        return event.control;
    case kKeyA + 21:
        if (event.control) PasteObjects();
        return event.control;
    case kKeyUp:
    case kKeyDown:
        if (event.alt) ChangeOrder(event.key == kKeyUp);
        return event.alt;
    default:
        return false;
    }
}

// When the parent's record takes over, the owner, table and field all come from the parent, so the
// new object lands beside the selected one and not below it.
void QelObjTreeCtrl::CreateObject() {
    TreeItem* target = GetSelection();
    const ObjTreeItemData* record = ItemRecord(target);
    if (!record || !record->node) return;
    // On an item that offers no creating, a parent that offers it gets a sibling.
    if (const ObjTreeItemData* above = ItemRecord(record->parentItem);
        !record->node->canCreate && above && above->node && above->node->canCreate)
        record = above;
    QelObjTreeLink* node = record->node;
    if (createHandler) {
        createHandler(record->object, node->tableId, node);
        return;
    }
    // The command reads createObject(Table,'id',VField): the table by name, the owner by its
    // quoted id, and the field by name behind a V. The paste commands name their target in the
    // same way.
    RunTreeCommand(u"createObject(" + TreeTableName(node->tableId) + u",'" + TreeRef(record->object) +
                   u"',V" + TreeFieldName(node->fieldId) + u")");
}

void QelObjTreeCtrl::CopyObject() {
    if (const ObjTreeItemData* record = ItemRecord(GetSelection()))
        RunTreeCommand(u"copyObjects({'" + TreeRef(record->object) + u"'})");
}

void QelObjTreeCtrl::DeleteObject() {
    const ObjTreeItemData* record = ItemRecord(GetSelection());
    if (!record) return;
    // The callback holds its own copy of the object, so it does not depend on the item's record
    // still existing when the answer comes.
    const TQelObjRef object = record->object;
    Component* asker = GetParent() ? static_cast<Component*>(GetParent()) : static_cast<Component*>(this);
    ConfirmDelete(asker, [this, object] {
        // The handler is looked up when the callback runs, not when the question is asked.
        if (deleteHandler)
            deleteHandler(object);
        else
            RunTreeCommand(u"deleteObject('" + TreeRef(object) + u"')");
    });
}

// The object's current name goes along as the second argument, escaped so that a quote in it
// cannot end the string early.
void QelObjTreeCtrl::DuplicateObject() {
    if (const ObjTreeItemData* record = ItemRecord(GetSelection()))
        RunTreeCommand(u"duplicateObject('" + TreeRef(record->object) + u"', '" +
                       EscapeCommandArgument(record->object.GetName().ToWxString()) + u"')");
}

void QelObjTreeCtrl::OnLabelEdited() {
    TreeItem* item = GetSelection();
    const ObjTreeItemData* record = ItemRecord(item);
    if (!record) return;
    // Leaving the rename box without a change is no rename and no undo step.
    if (item->text == ShownObjectName(record->object)) return;
    const wxString name = Utf8ToWxString(item->text);
    // The handler gets the name as typed; only the command string needs it escaped.
    if (renameHandler)
        renameHandler(record->object, name);
    else
        RunTreeCommand(u"setName('" + TreeRef(record->object) + u"','" + EscapeCommandArgument(name) + u"')");
}

void QelObjTreeCtrl::MoveUp() {
    ChangeOrder(true);
}

void QelObjTreeCtrl::MoveDown() {
    ChangeOrder(false);
}

void QelObjTreeCtrl::ChangeOrder(bool up) {
    const ObjTreeItemData* record = ItemRecord(GetSelection());
    if (!record) return;
    // A handler gets the move before the lock test below, which covers the command alone.
    if (changeOrderHandler) {
        changeOrderHandler(record->object, up);
        return;
    }
    // The busses of a locked bus keep their order.
    const TQelObjRef parent = record->object.GetParent();
    // Both tests on the parent come before its id is read, so an object without a parent counts as
    // not locked.
    if (parent.IsSet() && !parent.IsEmpty() && parent.GetId().table == TableId::AudioBusses &&
        parent.GetBool(XmlId::AudioBusLocked))
        return;
    RunTreeCommand(u"changeOrder('" + wxString(up ? u"up" : u"down") + u"','" + TreeRef(record->object) +
                   u"')");
}

// The selection itself is tried first, and nodes with a negative table or field are passed over. A
// result has both a record and a node, which is why the paste methods read target->node without a
// test.
TreeItem* QelObjTreeCtrl::PasteTarget() const {
    for (TreeItem* item = GetSelection(); item; item = item->parent)
        if (const ObjTreeItemData* record = ItemRecord(item);
            record && record->node && record->node->tableId >= 0 && record->node->fieldId >= 0)
            return item;
    return nullptr;
}

// Returns false only when the command fails. A paste that yields no links still counts as run, and
// then nothing is selected.
bool QelObjTreeCtrl::RunPaste(const wxString& command) {
    TScriptValue* result = nullptr;
    if (!ExecuteCommandString(command, &result, 0, wxString())) return false;
    // Pasted objects get their items through notifications. These must be delivered first, or
    // SelectObject would find no item yet.
    FlushLinkNotifications();
    if (result && !result->GetLinks().empty()) SelectObject(result->GetLinks().front());
    return true;
}

void QelObjTreeCtrl::PasteObjects() {
    TreeItem* selected = GetSelection();
    const ObjTreeItemData* record = ItemRecord(selected);
    if (!record) return;
    // The handler gets the selected item's own object, while the command below gets the paste
    // target, which may lie further up.
    if (pasteHandler) {
        pasteHandler(record->object, selected);
        return;
    }
    const ObjTreeItemData* target = ItemRecord(PasteTarget());
    if (!target) return;
    RunPaste(u"pasteObjects(" + TreeTableName(target->node->tableId) + u",'" + TreeRef(target->object) +
             u"',V" + TreeFieldName(target->node->fieldId) + u")");
}

// Uses the same target search as PasteObjects but does not ask pasteHandler. Without a selection
// or a target it returns false before any command is run.
bool QelObjTreeCtrl::PasteObjectsFromString(const wxString& text) {
    if (!ItemRecord(GetSelection())) return false;
    const ObjTreeItemData* target = ItemRecord(PasteTarget());
    if (!target) return false;
    return RunPaste(u"pasteObjectsFromString(" + TreeTableName(target->node->tableId) + u"," +
                    PastedXmlArgument(text) + u",'" + TreeRef(target->object) + u"',V" +
                    TreeFieldName(target->node->fieldId) + u")");
}
