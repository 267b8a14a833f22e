/*
 * Turns a graph of model nodes into tree items and patches single items when objects change.
 * BuildRoot fills a whole tree: PopulateAt follows a node's field to the linked objects, AddBelow
 * makes an item or passes straight through, and the two call each other down to the leaves. Later
 * the nodes' links deliver events to OnNotification, which inserts, removes, moves or renames
 * items. Records hang on the items' userData and are freed by FreeItemRecords. Nodes are counted
 * by reference and wait in a shared dead list until DeleteDeadTreeNodes.
 */
#include "editor/controls/QelObjTreeLink.h"

#include <algorithm>

#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/ShownObjectName.h"
#include "editor/objects/TQelLink.h"
#include "gui/editorwidgets/TreeView.h"
#include "platform/MessageLog.h"

namespace {

// Deeper than any real project nests dialogs or busses; only a broken graph reaches it.
constexpr int32_t kMaxTreeDepth = 200;
// One warning per fill, however many links lead back.
bool cycleWarned = false;

// The flag is shared by all trees. BuildRoot and InsertObjectItem clear it before they fill.
void WarnCycle(const TQelObjRef& object) {
    if (cycleWarned) return;
    cycleWarned = true;
    QEL_LOG(LOG_WARNING, u"The object tree skips \"%s\": its links lead back to an object above it.",
            object.GetName().ToWxString());
}

// Whether the item or one above it shows the object.
bool ShownAbove(const TreeItem* item, const TQelObjRef& object) {
    for (; item; item = item->parent)
        if (const ObjTreeItemData* record = ItemRecord(item); record && record->object == object) return true;
    return false;
}

// Counts the item itself: 1 for the root, 0 for null.
int32_t ItemDepth(const TreeItem* item) {
    int32_t depth = 0;
    for (; item; item = item->parent)
        ++depth;
    return depth;
}

TreeItem* MakeItem(TreeView& view, QelObjTreeLink* node, const TQelObjRef& object, TreeItem* parent,
                   int32_t index) {
    // InsertItem needs the record and returns the item, so the record's item pointer starts as
    // null and is set afterwards. A labelled node shows its fixed text, another one the object's
    // name.
    auto* record = new ObjTreeItemData{node, object, nullptr, parent};
    const std::string text = node->label.empty() ? ShownObjectName(object) : node->label;
    record->item = view.InsertItem(parent, index, text, node->IconFor(object), record);
    return record->item;
}

void PopulateAt(QelObjTreeLink* node, const TQelObjRef& object, TreeItem* item, int32_t depth);

void AddBelow(QelObjTreeLink* node, const TQelObjRef& object, TreeItem* item, int32_t depth) {
    // A node without an item of its own hangs its content on the item above. The depth still
    // grows, so a ring of such nodes reaches the limit.
    if (!node->createsItem) {
        PopulateAt(node, object, item, depth + 1);
        return;
    }
    TreeItem* made = MakeItem(*node->view, node, object, item, int32_t(item->children.size()));
    PopulateAt(node, object, made, depth + 1);
}

void PopulateAt(QelObjTreeLink* node, const TQelObjRef& object, TreeItem* item, int32_t depth) {
    // ShownAbove knows only objects that have items. A loop through nodes that create none leaves
    // no trace there, and only this limit ends it.
    if (depth > kMaxTreeDepth) {
        WarnCycle(object);
        return;
    }
    if (node->expandItems) item->expanded = true;
    // A fieldId of -1 follows no link: the child nodes are all filled from the same object, like
    // several groups below one owner.
    if (node->fieldId == -1) {
        for (QelObjTreeLink* child : node->children)
            AddBelow(child, object, item, depth);
        return;
    }
    if (!node->next) return;
    std::vector<TQelObjRef> linked;
    if (node->isList) {
        object.GetLinks(node->fieldId, 1, linked);
    } else if (TQelObjRef target = object.GetLink(node->fieldId); !target.IsEmpty()) {
        linked.push_back(target);
    }
    for (const TQelObjRef& target : linked) {
        if (target.IsEmpty()) continue;
        // The test starts at the item itself, so an object that links to itself is caught too.
        if (ShownAbove(item, target)) {
            WarnCycle(target);
            continue;
        }
        AddBelow(node->next, target, item, depth);
    }
}

// Tests an item before its children, and checks found again after each recursion to stop at the
// first hit. The starting item is not compared, so the root is never a result.
void FindDepthFirst(TreeItem* item, const TQelObjRef& object, TreeItem*& found) {
    for (TreeItem* child : item->children) {
        if (found) return;
        if (const ObjTreeItemData* record = ItemRecord(child); record && record->object == object) {
            found = child;
            return;
        }
        FindDepthFirst(child, object, found);
    }
}

} // namespace

// Null gives null, so callers can pass a selection or a parent straight in. The cast relies on
// userData holding nothing but these records.
ObjTreeItemData* ItemRecord(const TreeItem* item) {
    return item ? static_cast<ObjTreeItemData*>(item->userData) : nullptr;
}

QelObjTreeLink::QelObjTreeLink(TreeView* treeView) : view(treeView) {}

QelObjTreeLink::~QelObjTreeLink() {
    for (QelObjTreeLink* child : children)
        child->Release();
    // A node may be its own next, which lets one node describe objects nested to any depth; it
    // must not release itself here. After Release has run, children and next are already empty.
    if (next && next != this) next->Release();
    if (link) TQelLink::Delete(link);
}

// Expects a node that has no link yet. The link keeps a plain pointer to the node as receiver, so
// it must be deleted before the node is.
void QelObjTreeLink::Listen(int32_t table, bool renames, bool deletions, bool additions, bool moves) {
    link = new TQelLink(table);
    if (renames) link->receivers[ON_RENAME] = this;
    if (deletions) link->receivers[ON_DELETE] = this;
    if (additions) link->receivers[ON_ADD] = this;
    if (moves) link->receivers[ON_MOVED] = this;
    link->SetActive(true);
}

// An icon of -2 asks iconFunction, if there is one, for each object; other values are used as they
// are.
int32_t QelObjTreeLink::IconFor(const TQelObjRef& object) const {
    return icon == -2 && iconFunction ? iconFunction(object) : icon;
}

void QelObjTreeLink::Release() {
    if (refCount <= 0) return;
    if (--refCount != 0) return;
    // The count is already zero, so a cycle back to this node stops here.
    std::vector<QelObjTreeLink*> held;
    held.swap(children);
    if (next) held.push_back(next);
    next = nullptr;
    for (QelObjTreeLink* node : held)
        node->Release();
    // The link goes now and not with the node, which stays in memory for a while and must get no
    // more events.
    if (link) TQelLink::Delete(link);
    link = nullptr;
    // Deletion waits, so that a Release call still to come from elsewhere in the graph finds a
    // live node with a count of zero and returns.
    DeadTreeNodes().push_back(this);
}

void QelObjTreeLink::BuildRoot(QelObjTreeLink* root, const TQelObjRef& object) {
    TreeView& view = *root->view;
    if (TreeItem* old = view.GetRootItem()) FreeItemRecords(old);
    TreeItem* item = view.ResetRoot();
    // The record must be in place before PopulateAt runs, because ShownAbove reads the root's
    // object from it to stop links back to the root.
    item->userData = new ObjTreeItemData{root, object, item, nullptr};
    cycleWarned = false;
    PopulateAt(root, object, item, 0);
}

void QelObjTreeLink::Populate(QelObjTreeLink* node, const TQelObjRef& object, TreeItem* item) {
    // Counting starts at the item's depth, so filling below a late item does not begin again from
    // zero.
    PopulateAt(node, object, item, ItemDepth(item));
}

bool QelObjTreeLink::HandleEvent(Event* event) {
    if (event->type == kEventQelLink) OnNotification(*static_cast<QelLinkEvent*>(event));
    return true;
}

// Renames and deletions name the changed object in event.object. Additions and moves name it in
// event.other, and for an addition event.object is the owner.
void QelObjTreeLink::OnNotification(const QelLinkEvent& event) {
    TreeItem* root = view->GetRootItem();
    if (!root) return;
    switch (event.kind) {
    case ON_RENAME:
        RenameObjectItem(*view, event.object);
        break;
    case ON_DELETE:
        RemoveObjectItem(*view, event.object);
        break;
    case ON_ADD: {
        const std::vector<TreeItem*> topLevel = root->children;
        for (TreeItem* item : topLevel) {
            TQelObjRef owner = event.object;
            const ObjTreeItemData* record = ItemRecord(item);
            // Unless this item shows the direct owner, the search climbs to the ancestor that the
            // tree shows instead: an ownerLevels of 3 takes two GetParent steps, 1 takes none.
            if (!record || record->object != owner)
                for (int32_t i = 1; i < ownerLevels; ++i)
                    owner = owner.GetParent();
            InsertObjectItem(*view, item, owner, event.other);
        }
        break;
    }
    case ON_MOVED_UP:
        // A value below 1 still moves the item by one place.
        MoveObjectItem(*view, event.other, -std::max(1, event.value));
        break;
    case ON_MOVED_DOWN:
        MoveObjectItem(*view, event.other, std::max(1, event.value));
        break;
    default:
        break;
    }
}

// True means that the owner's item was found and the search is over, even if nothing was inserted;
// false sends the caller on to its next child.
bool InsertObjectItem(TreeView& view, TreeItem* item, const TQelObjRef& owner, const TQelObjRef& added) {
    const ObjTreeItemData* record = ItemRecord(item);
    if (!record || record->object != owner) {
        const std::vector<TreeItem*> children = item->children;
        for (TreeItem* child : children)
            if (InsertObjectItem(view, child, owner, added)) return true;
        return false;
    }
    QelObjTreeLink* node = record->node;
    if (!node || added.IsEmpty()) return true;
    TreeItem* target = item;
    // A node without next branches into child groups, so the new item belongs below the group
    // whose field holds the added object. If no group fits, no item node is found below and
    // nothing is inserted.
    if (!node->next)
        for (TreeItem* child : item->children)
            if (const ObjTreeItemData* childRecord = ItemRecord(child);
                childRecord && childRecord->node && childRecord->node->fieldId == added.GetParentField()) {
                target = child;
                node = childRecord->node;
                break;
            }
    // Passes over nodes that make no items. In the end field is the last node before the one that
    // makes the item, and its table and field decide whether the added object fits. The step count
    // ends a ring of such nodes.
    QelObjTreeLink* field = node;
    QelObjTreeLink* itemNode = node->next;
    for (int32_t steps = 0; itemNode && !itemNode->createsItem && steps < kMaxTreeDepth; ++steps) {
        field = itemNode;
        itemNode = itemNode->next;
    }
    if (!itemNode || !itemNode->createsItem) return true;
    if (added.GetId().table != field->tableId ||
        (field->fieldId != -1 && field->fieldId != added.GetParentField()))
        return true;
    if (ShownAbove(target, added)) {
        WarnCycle(added);
        return true;
    }
    // Read before the insertion: a first child opens its parent, while an item that already had
    // children keeps its state.
    const bool hadChildren = !target->children.empty();
    int32_t index = int32_t(target->children.size());
    // The place is before the first sibling of higher order, or at the end. Among siblings of
    // order 1, 3 and 5, a new object of order 3 gets index 2, behind its equal.
    for (int32_t i = 0; i < int32_t(target->children.size()); ++i) {
        const ObjTreeItemData* sibling = ItemRecord(target->children[size_t(i)]);
        if (sibling && !sibling->object.IsEmpty() && sibling->object.GetOrder() > added.GetOrder()) {
            index = i;
            break;
        }
    }
    cycleWarned = false;
    TreeItem* made = MakeItem(view, itemNode, added, target, index);
    QelObjTreeLink::Populate(itemNode, added, made);
    if (!hadChildren) target->expanded = true;
    return true;
}

TreeItem* FindObjectItem(const TreeView& view, const TQelObjRef& object) {
    TreeItem* root = view.GetRootItem();
    if (!root || object.IsEmpty()) return nullptr;
    TreeItem* found = nullptr;
    FindDepthFirst(root, object, found);
    return found;
}

void RemoveObjectItem(TreeView& view, const TQelObjRef& object) {
    TreeItem* item = FindObjectItem(view, object);
    if (!item) return;
    // The tree forgets a selection inside the subtree; the records go with the items.
    view.RemoveItem(item);
    // The walk needs the item's children, so it must come before the delete.
    FreeItemRecords(item);
    delete item;
}

// Negative places move up. The same items are reordered, so they keep their records and flags.
void MoveObjectItem(TreeView& view, const TQelObjRef& object, int32_t places) {
    TreeItem* item = FindObjectItem(view, object);
    const ObjTreeItemData* record = ItemRecord(item);
    if (!record || !record->parentItem) return;
    const TreeChildren& order = record->parentItem->children;
    const auto at = std::find(order.begin(), order.end(), item);
    if (at == order.end()) return;
    const int32_t from = int32_t(at - order.begin());
    std::vector<TreeItem*>& siblings = record->parentItem->children.Edit();
    // A move past either end stops there.
    const int32_t to = std::clamp(from + places, 0, int32_t(siblings.size()) - 1);
    // Rotating shifts the items in between by one and keeps their order: moving index 1 to 3 turns
    // 0 1 2 3 into 0 2 3 1.
    if (to > from)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else if (to < from)
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    view.Refresh();
}

void RenameObjectItem(TreeView& view, const TQelObjRef& object) {
    if (TreeItem* item = FindObjectItem(view, object)) view.SetItemText(item, ShownObjectName(object));
}

void FreeItemRecords(TreeItem* item) {
    for (TreeItem* child : item->children)
        FreeItemRecords(child);
    delete ItemRecord(item);
    // Items may live on for a while, and ItemRecord then gives null instead of a dangling pointer.
    item->userData = nullptr;
}

std::vector<QelObjTreeLink*>& DeadTreeNodes() {
    static std::vector<QelObjTreeLink*> nodes;
    return nodes;
}

void DeleteDeadTreeNodes() {
    std::vector<QelObjTreeLink*> nodes;
    // The list is swapped out first, because a node's destructor may release others and add them
    // to the shared list during the loop. Those wait for the next call.
    nodes.swap(DeadTreeNodes());
    for (QelObjTreeLink* node : nodes)
        delete node;
}
