// QelObjTreeLink: one node of an object tree's model. A node describes one kind of item and
// where the items below it come from: fixed child nodes, or the objects in one link field of
// the item's object. Nodes may point back to themselves or an ancestor (follow-up dialogs,
// nested audio busses). A node with a table link updates the items of its tree one by one on
// renames, deletions, additions and moves.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/EventHandler.h"

class QelLinkEvent;
class TQelLink;
class TreeView;
struct TreeItem;

class QelObjTreeLink : public EventHandler {
public:
    using IconFunction = std::function<int32_t(const TQelObjRef&)>;

    explicit QelObjTreeLink(TreeView* view);
    ~QelObjTreeLink() override;

    bool HandleEvent(Event* event) override;
    void OnNotification(const QelLinkEvent& event);
    // Drops one reference; at zero the node releases what it holds and waits on the dead list.
    void Release();
    QelObjTreeLink* Retain() {
        ++refCount;
        return this;
    }
    // Listens to the table: renames, deletions, additions and moves (with all four set).
    void Listen(int32_t table, bool renames, bool deletions, bool additions, bool moves);
    int32_t IconFor(const TQelObjRef& object) const;

    // Fresh items for the object under a new root item.
    static void BuildRoot(QelObjTreeLink* root, const TQelObjRef& object);
    // Adds below the item what the node describes for the object.
    static void Populate(QelObjTreeLink* node, const TQelObjRef& object, TreeItem* item);

    TQelLink* link = nullptr;
    TreeView* view;
    bool expandItems = true;
    int32_t refCount = 1;
    bool createsItem = false;
    int32_t ownerLevels = 1;
    int32_t icon = -1;
    bool canCreate = false;
    bool canDelete = false;
    bool canRename = true;
    int32_t selectionContext = -1;
    std::string label;
    int32_t fieldId = -1;
    int32_t tableId = -2;
    bool isList = false;
    QelObjTreeLink* next = nullptr;
    std::vector<QelObjTreeLink*> children;
    IconFunction iconFunction;
};

// The record each item of an object tree carries as its user data.
struct ObjTreeItemData {
    QelObjTreeLink* node;
    TQelObjRef object;
    TreeItem* item;
    TreeItem* parentItem;
};

ObjTreeItemData* ItemRecord(const TreeItem* item);

// Offers the added object to the item and, depth-first, the items below it; true once an
// item that shows the owner took it (or refused it by table or field).
bool InsertObjectItem(TreeView& view, TreeItem* item, const TQelObjRef& owner, const TQelObjRef& added);
// The first item (depth-first) that shows the object leaves the tree with everything below it.
void RemoveObjectItem(TreeView& view, const TQelObjRef& object);
// The first item that shows the object moves among its siblings; the target is clamped.
void MoveObjectItem(TreeView& view, const TQelObjRef& object, int32_t places);
void RenameObjectItem(TreeView& view, const TQelObjRef& object);
// The first item, depth-first from the root, whose record shows the object.
TreeItem* FindObjectItem(const TreeView& view, const TQelObjRef& object);
// Frees the records of the item and of everything below it.
void FreeItemRecords(TreeItem* item);

// Released nodes wait here until their trees are gone.
std::vector<QelObjTreeLink*>& DeadTreeNodes();
void DeleteDeadTreeNodes();
