// TreeView: indented rows of a tree of TreeItems with expanders, optional icons, keyboard and
// mouse navigation, in-place renaming, dragging one row onto another and dropped files. It
// draws every row itself and scrolls through the ScrollPane it sits in; a row narrower than its
// text shows it cut with an ellipsis, and whole in the tooltip while the pointer rests on it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/editorwidgets/TreeItem.h"
#include "gui/widgets/ItemStyle.h"
#include "gui/widgets/PictureList.h"
#include "gui/widgets/TextBox.h"
#include "gui/widgets/TooltipHolder.h"
#include "gui/widgets/WidgetCallbacks.h"

class TreeView : public Container, public CssSkinnedObject, public TooltipHolder {
public:
    using DropFunction = std::function<void(TreeItem* target, TreeItem* dragged, bool insertBelow)>;
    using CanDropFunction = std::function<bool(TreeItem* target, TreeItem* dragged, bool insertBelow)>;

    TreeView();
    ~TreeView() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Fit() override;

    TreeItem* ResetRoot();
    void DeleteRoot();
    // The previous root is not deleted; the caller keeps it.
    void SetRoot(TreeItem* item);
    TreeItem* AddItem(TreeItem* parent, const std::string& text, int32_t imageIndex = -1,
                      void* userData = nullptr);
    TreeItem* InsertItem(TreeItem* parent, int32_t index, const std::string& text, int32_t imageIndex = -1,
                         void* userData = nullptr);
    // Not inserted (and the caller's) when the sibling is not the parent's child.
    TreeItem* InsertItemAfter(TreeItem* parent, TreeItem* sibling, const std::string& text,
                              int32_t imageIndex = -1, void* userData = nullptr);
    // The item and its subtree become the caller's.
    void RemoveItem(TreeItem* item);
    void DeleteChildren(TreeItem* item);
    void SetItemText(TreeItem* item, const std::string& text);
    void SetItemHasChildren(TreeItem* item, bool has) { item->hasChildren = has; }
    void SetItemColour(TreeItem*, int32_t) {}
    // Borrowed.
    void SetImageList(const PictureList* list) { imageList = list; }
    void EnableRename(bool on) { renameAllowed = on; }
    void ExpandItem(TreeItem* item, bool recursive);
    void ExpandAll();

    // Named apart from Component::GetRoot, the window's root.
    TreeItem* GetRootItem() const { return root; }
    using Container::GetParent;
    TreeItem* GetSelection() const { return selection; }
    TreeItem* GetHoveredItem() const { return hovered; }
    TreeItem* GetParent(TreeItem* item) const { return item->parent; }
    const std::string& GetItemText(TreeItem* item) const { return item->text; }
    void* GetItemData(TreeItem* item) const { return item->userData; }
    int32_t GetChildCount(TreeItem* item) const { return int32_t(item->children.size()); }
    TreeItem* GetFirstChild(TreeItem* item) const;
    TreeItem* GetNextChild(TreeItem* parent, TreeItem* child) const;
    int32_t GetItemHeight() const;
    // The row top in the tree's frame; -1 when the item has no visible row.
    int32_t GetItemY(TreeItem* item) const;
    TreeItem* GetItemAt(int32_t y, bool* below = nullptr) const;

    void SelectItem(TreeItem* item);
    void EditItem(TreeItem* item);
    void StartRename();
    bool IsRenaming() const { return renaming; }
    TextBox& GetRenameBox() { return renameBox; }
    void EnsureSelectionVisible();

    std::vector<ClickCallback> OnSelectionChanged;
    std::vector<ClickCallback> OnItemRenamed;
    std::vector<std::function<void(TreeItem*)>> OnItemExpanding;
    std::vector<std::function<void(TreeItem*)>> OnContextMenu;
    std::vector<std::function<void(TreeItem*)>> OnItemCollapsing;
    std::vector<std::function<void(TreeItem*, const std::u16string&)>> OnFileDropped;
    DropFunction DropHandler;
    CanDropFunction CanDropHandler;
    std::function<bool(TreeItem*)> CanRenameHandler;

private:
    struct Row {
        TreeItem* item;
        int32_t level;
    };
    // The visible rows in order, walked again only after the tree's shape changed.
    const std::vector<Row>& Rows() const;
    // The rows of open items, hidden ones too, as the tree's preferred height counts them.
    int32_t FittedRowCount() const;
    void WalkShape() const;
    int32_t LineHeight() const;
    int32_t LevelOf(const TreeItem* item) const;
    void ForgetSubtree(const TreeItem* item);
    void HandleKey(uint32_t key);
    bool HandleRenameEvent(Event* event);
    void CommitRename();
    void PressAt(const Event& event);
    void DrawRow(TreeItem* item, float x, float y, const GuiDrawOrigin& origin, uint32_t treeTextColor);
    static void RunItemCallbacks(const std::vector<std::function<void(TreeItem*)>>& callbacks,
                                 TreeItem* item);

    TreeItem* root = nullptr;
    TreeItem* hovered = nullptr;
    TreeItem* selection = nullptr;
    TreeItem* renamingItem = nullptr;
    const PictureList* imageList = nullptr;
    ItemStyle itemStyle{"treeviewitem"};
    TextBox renameBox;
    bool renaming = false;
    bool renameAllowed = true;
    bool dropAllowed = false;
    bool insertBelow = false;
    mutable std::vector<Row> rows;
    mutable int32_t fittedRows = 0;
    // Of TreeShape; the rows are walked at the first use.
    mutable uint64_t rowsGeneration = ~uint64_t(0);
};
