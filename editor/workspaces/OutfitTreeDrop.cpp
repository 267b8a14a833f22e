/*
 * Judges drops by the tables of the two objects and the half of the row under the pointer, then
 * turns an allowed drop into a script command. Reordering within one list becomes changeOrder,
 * anything else moveObject. The drop asks the view's predicate again before it reads the item
 * records, so the two functions work as a pair.
 */
#include "editor/workspaces/OutfitTreeDrop.h"

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/controls/QelObjTreeLink.h"
#include "gui/editorwidgets/TreeItem.h"
#include "gui/editorwidgets/TreeView.h"
#include "lua/ObjectPaths.h"
#include "script/commands/CommandString.h"

namespace {

// The field of the list an item stands for; -1 for an object item.
int32_t ListField(const ObjTreeItemData& record) {
    return record.node && record.node->isList ? record.node->fieldId : -1;
}

bool IsObjectItem(const ObjTreeItemData& record) {
    return !record.node || !record.node->isList;
}

int32_t TableOf(const TQelObjRef& object) {
    return object.GetId().table;
}

wxString DropRefText(const TQelObjRef& object) {
    return wxString(GetObjectIdText(object));
}

void RunDropCommand(const wxString& command) {
    ExecuteCommandString(command, nullptr, 0, wxString());
}

int32_t IndexAmong(const std::vector<TreeItem*>& siblings, const TreeItem* item) {
    const auto at = std::find(siblings.begin(), siblings.end(), item);
    // An item that isn't found yields the number of siblings, not -1.
    return int32_t(at - siblings.begin());
}

} // namespace

bool OutfitTreeCanDrop(TreeItem* target, TreeItem* dragged, bool lowerHalf) {
    if (!target || !dragged) return false;
    const ObjTreeItemData* t = ItemRecord(target);
    const ObjTreeItemData* d = ItemRecord(dragged);
    // A list row can be a target but can't be dragged; both rows must stand for a real object.
    if (!t || !d || t->object.IsEmpty() || d->object.IsEmpty() || !IsObjectItem(*d)) return false;
    const int32_t draggedTable = TableOf(d->object);
    const int32_t targetTable = TableOf(t->object);
    // An animation goes below another animation (lower half) or into a list row of an outfit
    // (upper half).
    if (draggedTable == TableId::Animations) {
        if (lowerHalf) {
            if (targetTable == TableId::Animations) return true;
        } else if (targetTable == TableId::Outfits && ListField(*t) != -1) {
            return true;
        }
    }
    if (draggedTable == TableId::Outfits && lowerHalf)
        return targetTable == TableId::Outfits || ListField(*t) == XmlId::CharacterOutfits;
    return false;
}

void OutfitTreeDrop(TreeView& view, TreeItem* target, TreeItem* dragged, bool lowerHalf) {
    if (!view.CanDropHandler || !view.CanDropHandler(target, dragged, lowerHalf)) return;
    // Dereferenced without a check: the installed predicate has already refused items that have no
    // record.
    const ObjTreeItemData& t = *ItemRecord(target);
    const ObjTreeItemData& d = *ItemRecord(dragged);
    const bool onOwnList = d.object.GetParent() == t.object;
    const bool siblings =
        d.object.GetParent() == t.object.GetParent() && d.object.GetParentField() == t.object.GetParentField();
    if (lowerHalf && (onOwnList || siblings)) {
        const std::vector<TreeItem*> empty;
        const std::vector<TreeItem*>& children = dragged->parent ? dragged->parent->children : empty;
        // A drop on the list's own row counts as position 0, so the child at index 2 moves up by
        // 2. Going down, child 0 dropped on sibling 2 moves down by 2.
        const int32_t f = onOwnList ? 0 : IndexAmong(children, target);
        const int32_t place = IndexAmong(children, dragged);
        if (f < place)
            RunDropCommand(wxString::Format(u"changeOrder('up','%s',{flags=1,amount=%d})", DropRefText(d.object), place - f));
        else
            RunDropCommand(wxString::Format(u"changeOrder('down','%s',{flags=1,amount=%d})", DropRefText(d.object), f - place));
        return;
    }
    if (lowerHalf) {
        // The target sits in another list, so its parent row supplies the new owner and the target
        // itself is passed as the neighbour. A target without a parent row has no owner to move
        // to, and nothing happens.
        const ObjTreeItemData* owner = target->parent ? ItemRecord(target->parent) : nullptr;
        if (!owner) return;
        RunDropCommand(wxString::Format(u"moveObject('%s','%s',%d,'%s')", DropRefText(d.object), DropRefText(owner->object),
                             t.object.GetParentField(), DropRefText(t.object)));
        return;
    }
    // In the upper half the predicate admits only an animation on an outfit's list row, so
    // ListField gives a real field here. No neighbour is passed.
    RunDropCommand(wxString::Format(u"moveObject('%s','%s',%d)", DropRefText(d.object), DropRefText(t.object), ListField(t)));
}

void InstallOutfitTreeDrop(TreeView& view) {
    view.CanDropHandler = OutfitTreeCanDrop;
    // The view is captured by reference, which fits because the view holds the handler.
    view.DropHandler = [&view](TreeItem* target, TreeItem* dragged, bool lowerHalf) {
        OutfitTreeDrop(view, target, dragged, lowerHalf);
    };
}
