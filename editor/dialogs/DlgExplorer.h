// DlgExplorer: the raw view of the project database: every table with its objects in a tree,
// objects opened into their data fields and link lists into the linked objects (both on first
// expansion), the tree kept current by change notifications, and a context menu that creates,
// deletes and dumps objects through command strings and edits the valid-link rules of link
// fields, and beside the tree the panel of the selected table, object or field.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "editor/dialogs/ExplorerItemData.h"
#include "gui/widgets/Dialog.h"

class Container;
class Label;
class Menu;
class QelLinkEvent;
class TQelLink;
class TreeView;
struct FieldDescriptor;

class DlgExplorer : public Dialog {
public:
    DlgExplorer();
    ~DlgExplorer() override;

    // Change notifications of the explorer's link.
    bool HandleEvent(Event* event) override;

    static int32_t GetLiveCount();

    void ReloadTree();
    void OnSelectionChanged();
    void OnItemExpanding(TreeItem* item);
    void ShowContextMenu(TreeItem* item);
    // The context menu's entries for the item (null for an item without data); the caller owns it.
    Menu* BuildContextMenu(TreeItem* item);
    void FieldSelected();
    void CreateObject();
    void DeleteObject();
    void DumpObject();
    void AddValidLink();
    void EditValidLinks();
    void OnLinkNotification(const QelLinkEvent& event);

    // The panel of the selected table, object or field; null when none is shown.
    Component* GetPanel() const;
    TreeView* GetTree() const { return tree; }
    Label* GetHeader() const { return header; }
    const ExplorerItemData* GetItemData(const TreeItem* item) const;
    // The table item of the table; null when the table has none.
    TreeItem* FindTableItem(int32_t tableId) const;
    // Every object item of the object, not below one another.
    std::vector<TreeItem*> FindObjectItems(const TObjectId& id);

private:
    TreeItem* AddItem(TreeItem* parent, const std::string& text, int32_t icon, const ExplorerItemData& data);
    TreeItem* AddObjectItem(TreeItem* parent, const TQelObjRef& object, TreeItem* existing, bool withFields);
    void LoadLinkedObjects(TreeItem* item, const TQelObjRef& object, int32_t fieldId);
    void CollectObjectItems(TreeItem* item, const TObjectId& id);
    void ForgetItemData(TreeItem* item);
    void RemoveAndDelete(TreeItem* item);
    void SaveRules() const;
    // Replaces the shown panel (deleted) by the new one, or by none.
    void ShowPanel(Component* panel);
    TQelObjRef ContextFieldOwner() const;

    std::vector<TreeItem*> pendingItems;
    TQelLink* link;
    bool sortObjects = false;
    TreeItem* contextItem = nullptr;
    TreeView* tree;
    Label* header;
    Container* panelArea;
    std::unordered_map<const TreeItem*, std::unique_ptr<ExplorerItemData>> itemData;
};
