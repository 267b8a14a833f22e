/*
 * Flattens the item tree into a list of visible rows and draws, hits and scrolls by row index
 * times row height. The list is rebuilt when the shape counter has moved, so changes to children
 * and row flags reach it without a call to the view. Mouse and key events change the selection and
 * the hovered row, open and close items, drag rows and start renaming; while a rename runs, its
 * box receives the events instead. The selection, hovered and renamed items are plain pointers,
 * cleared by ForgetSubtree before their items leave the tree.
 */
#include "gui/editorwidgets/TreeView.h"

#include <algorithm>
#include <cmath>

#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/core/KeyCodes.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/SkinValue.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/TextMeasure.h"

namespace {

// An item counts as within its own subtree; a null item is within none. The walk follows parent
// pointers, so it must run while the items still exist.
bool IsWithin(const TreeItem* item, const TreeItem* subtree) {
    for (; item; item = item->parent)
        if (item == subtree) return true;
    return false;
}

bool CanExpand(const TreeItem* item) {
    return !item->children.empty() || item->hasChildren;
}

// An expanded flag on an item without children opens nothing, so callers need not clear it when
// the children go.
bool Opens(const TreeItem* item) {
    return item->expanded && !item->children.empty();
}

// The next row of a walk that ignores the shown flags: first child of an open item, else the
// next sibling of the item or of its nearest ancestor that has one.
TreeItem* NextInWalk(TreeItem* item) {
    // The root has no row and always shows its children.
    if ((Opens(item) || !item->parent) && !item->children.empty()) return item->children.front();
    // Climbs until some ancestor has a later sibling. From the last child of A this gives the item
    // after A, or null when A and everything above it come last. The climb stops at the root,
    // which has no siblings.
    for (TreeItem* current = item; current->parent; current = current->parent) {
        auto& siblings = current->parent->children;
        const auto at = std::find(siblings.begin(), siblings.end(), current);
        if (at != siblings.end() && at + 1 != siblings.end()) return *(at + 1);
    }
    return nullptr;
}

} // namespace

TreeView::TreeView() : Container("treeview") {
    EnableDoubleClick();
    renameBox.SetSingleLine();
}

TreeView::~TreeView() {
    // The style takes the tree's parent for its skin; that parent may already be gone.
    itemStyle.SetParent(nullptr);
    // Deletes the items below it as well.
    delete root;
}

void TreeView::WalkShape() const {
    // The counter is shared by all trees, so a change in another tree also causes a new walk here.
    // That costs time but changes no row.
    if (rowsGeneration == TreeShape::Generation()) return;
    rowsGeneration = TreeShape::Generation();
    rows.clear();
    fittedRows = 0;
    if (!root) return;
    // One frame per open level: the parent, the index of its next child, and whether a hidden
    // item holds the level (its rows are counted, not shown).
    struct Frame {
        const TreeItem* parent;
        size_t next;
        bool hidden;
    };
    // The root's frame is the first, so the stack size while a child is read is that child's
    // level: 1 for the root's children, 2 for theirs.
    std::vector<Frame> stack{{root, 0, false}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next >= frame.parent->children.size()) {
            stack.pop_back();
            continue;
        }
        TreeItem* item = frame.parent->children[frame.next++];
        ++fittedRows;
        const bool hidden = frame.hidden || !item->shown;
        if (!hidden) rows.push_back({item, int32_t(stack.size())});
        // A hidden item is still entered when open, so that its descendants are counted. The push
        // may move the stack's memory, so frame must not be used after it.
        if (Opens(item)) stack.push_back({item, 0, hidden});
    }
}

const std::vector<TreeView::Row>& TreeView::Rows() const {
    WalkShape();
    return rows;
}

int32_t TreeView::FittedRowCount() const {
    WalkShape();
    return fittedRows;
}

int32_t TreeView::LineHeight() const {
    return itemStyle.font ? itemStyle.font->lineHeight : 0;
}

// The sum is cut to whole pixels: a line of 16 with paddings of 3.25 gives 22, not 22.5. Drawing,
// hit testing and fitting all use this height, which keeps them on the same rows. Without a font
// just the paddings count.
int32_t TreeView::GetItemHeight() const {
    return int32_t(float(LineHeight()) + itemStyle.paddingTop + itemStyle.paddingBottom);
}

// Matches the level in Rows(): the root's children have 1. The root itself and null give 0.
int32_t TreeView::LevelOf(const TreeItem* item) const {
    int32_t level = 0;
    for (; item && item != root; item = item->parent)
        ++level;
    return level;
}

// Must run before the subtree is deleted, since it reads parent pointers. Losing the item being
// renamed ends the rename without writing the text.
void TreeView::ForgetSubtree(const TreeItem* item) {
    if (IsWithin(selection, item)) selection = nullptr;
    if (IsWithin(hovered, item)) hovered = nullptr;
    if (IsWithin(renamingItem, item)) {
        renamingItem = nullptr;
        renaming = false;
    }
}

TreeItem* TreeView::ResetRoot() {
    DeleteRoot();
    root = new TreeItem("", 0, nullptr);
    TreeShape::Changed();
    return root;
}

void TreeView::DeleteRoot() {
    if (root) ForgetSubtree(root);
    delete root;
    root = nullptr;
    TreeShape::Changed();
}

// Unlike DeleteRoot, this lets the previous root go without deleting it.
void TreeView::SetRoot(TreeItem* item) {
    if (root) ForgetSubtree(root);
    root = item;
    TreeShape::Changed();
    Refresh();
}

TreeItem* TreeView::AddItem(TreeItem* parent, const std::string& text, int32_t imageIndex, void* userData) {
    return InsertItem(parent, int32_t(parent->children.size()), text, imageIndex, userData);
}

// The index must lie between 0 and the number of children; 0 puts the item first and the child
// count puts it last.
TreeItem* TreeView::InsertItem(TreeItem* parent, int32_t index, const std::string& text, int32_t imageIndex,
                               void* userData) {
    auto* item = new TreeItem(text, imageIndex, userData);
    item->parent = parent;
    parent->children.Edit().insert(parent->children.begin() + index, item);
    return item;
}

TreeItem* TreeView::InsertItemAfter(TreeItem* parent, TreeItem* sibling, const std::string& text,
                                    int32_t imageIndex, void* userData) {
    const auto at = std::find(parent->children.begin(), parent->children.end(), sibling);
    // When sibling is not a child of parent, the new item is returned detached: it has no parent
    // and stands in no list.
    if (at == parent->children.end()) return new TreeItem(text, imageIndex, userData);
    return InsertItem(parent, int32_t(at - parent->children.begin()) + 1, text, imageIndex, userData);
}

// Takes the item out without deleting it, so from here on the caller owns it with its subtree. The
// root has no parent and is left alone.
void TreeView::RemoveItem(TreeItem* item) {
    if (!item->parent) return;
    ForgetSubtree(item);
    std::erase(item->parent->children.Edit(), item);
    item->parent = nullptr;
}

void TreeView::DeleteChildren(TreeItem* item) {
    for (TreeItem* child : item->children) {
        // Forgotten before it is deleted, or the selection or hovered row could point at freed
        // memory.
        ForgetSubtree(child);
        delete child;
    }
    item->children.Edit().clear();
}

void TreeView::SetItemText(TreeItem* item, const std::string& text) {
    item->text = text;
}

void TreeView::ExpandItem(TreeItem* item, bool recursive) {
    // An item whose children are not made yet stays closed, whatever its hasChildren says, and no
    // OnItemExpanding callback runs.
    if (item->children.empty()) return;
    item->expanded = true;
    if (recursive)
        for (TreeItem* child : item->children)
            ExpandItem(child, true);
}

void TreeView::ExpandAll() {
    if (root)
        for (TreeItem* child : root->children)
            ExpandItem(child, true);
}

TreeItem* TreeView::GetFirstChild(TreeItem* item) const {
    return item->children.empty() ? nullptr : item->children.front();
}

TreeItem* TreeView::GetNextChild(TreeItem* parent, TreeItem* child) const {
    if (!parent) return nullptr;
    const auto at = std::find(parent->children.begin(), parent->children.end(), child);
    if (at == parent->children.end() || at + 1 == parent->children.end()) return nullptr;
    return *(at + 1);
}

// Counted from the tree's top with the scroll offset in it: row 3 at a height of 20 and an offset
// of -50 gives 10. An item without a row, such as one in a closed parent, gives -1.
int32_t TreeView::GetItemY(TreeItem* item) const {
    const std::vector<Row>& all = Rows();
    const auto at = std::find_if(all.begin(), all.end(), [item](const Row& row) { return row.item == item; });
    return at == all.end() ? -1 : int32_t(at - all.begin()) * GetItemHeight() + scrollOffsetY;
}

TreeItem* TreeView::GetItemAt(int32_t y, bool* below) const {
    const int32_t height = GetItemHeight(), line = LineHeight();
    const std::vector<Row>& all = Rows();
    // Rows that end above y, even over the taller of their two bands, are passed over.
    size_t first = 0;
    if (height > 0) {
        // With rows 24 high, a line of 16, an offset of -100 and y 50, this is 126 and the search
        // starts at row 5. That row ends at 44, so row 6, which starts there, is the hit.
        const int64_t ending = int64_t(y) - scrollOffsetY - std::max(line, height);
        if (ending > 0) first = size_t(ending / height);
    }
    for (size_t index = first; index < all.size(); ++index) {
        const int32_t top = int32_t(index) * height + scrollOffsetY;
        if (top > y) return nullptr;
        // Level 1 rows are hit over the text line alone. The padding left under it belongs to no
        // row and gives null.
        const int32_t band = all[index].level == 1 ? line : height;
        if (y < top + band) {
            // Tells the lower half of the text line from the upper, which a drag uses to insert
            // after a row. The flag is written just on a hit, so callers set it beforehand.
            if (below) *below = y > top + line / 2;
            return all[index].item;
        }
    }
    return nullptr;
}

void TreeView::Fit() {
    itemStyle.SetParent(parent);
    // The style needs its parent and layout first, as the row height below comes from its font and
    // paddings.
    itemStyle.Layout();
    // Hidden items count too, so hiding rows does not shrink the tree.
    if (root) preferredSize.second = float(FittedRowCount() * GetItemHeight());
}

void TreeView::SelectItem(TreeItem* item) {
    selection = item;
    Refresh();
    RunClickCallbacks(OnSelectionChanged);
}

void TreeView::EditItem(TreeItem* item) {
    selection = item;
    StartRename();
}

void TreeView::StartRename() {
    if (!renameAllowed || !selection || renaming) return;
    if (CanRenameHandler && !CanRenameHandler(selection)) return;
    renaming = true;
    renamingItem = selection;
    renameBox.SetParent(this);
    renameBox.Fit();
    renameBox.SetRect(
        {0, float(GetItemY(selection) - scrollOffsetY), rect.width, renameBox.GetPreferredSize().second});
    renameBox.SetText(selection->text);
    // One caret without a selection, behind the last byte of the text.
    const uint64_t end = selection->text.size();
    renameBox.carets.assign(1, {end, end, end, 0});
    SetFocus();
    focusedChild = &renameBox;
}

void TreeView::CommitRename() {
    if (renamingItem) SetItemText(renamingItem, renameBox.GetText());
    // The callbacks run with renaming still set, so a StartRename from one of them returns at
    // once.
    RunClickCallbacks(OnItemRenamed);
    renaming = false;
    renamingItem = nullptr;
    if (focusedChild == &renameBox) focusedChild = nullptr;
    SetFocus();
}

bool TreeView::HandleRenameEvent(Event* event) {
    // Escape drops the typed text and leaves the item as it was.
    if (event->type == kEventKeyDown && event->key == kKeyEscape) {
        renaming = false;
        renamingItem = nullptr;
        if (focusedChild == &renameBox) focusedChild = nullptr;
    } else if (event->type == kEventFocusLost || (event->type == kEventChar && event->key == 13) ||
               (event->type == kEventKeyDown && event->key == kKeyPadEnter)) {
        // The keypad's Enter brings no character 13 after it.
        CommitRename();
    } else if (event->type == kEventLeftUp) {
        renameBox.HandleEvent(event);
        const TRectF& box = renameBox.GetRect();
        const float y = float(event->y), offset = float(scrollOffsetY);
        // Just the height counts: a release above or below the box commits, one beside it in the
        // same row does not.
        if (y < box.y + offset || y > box.y + box.height + offset) CommitRename();
    } else {
        renameBox.HandleEvent(event);
    }
    return true;
}

void TreeView::EnsureSelectionVisible() {
    if (rect.height == 0) return;
    const int32_t found = GetItemY(selection);
    const int32_t t = found == -1 ? -1 - scrollOffsetY : found - scrollOffsetY;
    const int32_t h = GetItemHeight();
    // First scrolls down far enough for the row's bottom: in a view of 100 with rows of 20, a row
    // at 140 needs -60. The next step scrolls up, leaving one row of room above: from -200 the
    // same row gives -120. The last step keeps the offset from passing the top.
    int32_t s = std::min(int32_t(rect.height) - t - h, scrollOffsetY);
    s = std::max(s, h - t);
    s = std::min(s, 0);
    scrollOffsetY = s;
    if (ScrollPane* pane = GetScrollPane()) pane->ScrollTo(-1, -s);
}

void TreeView::RunItemCallbacks(const std::vector<std::function<void(TreeItem*)>>& callbacks,
                                TreeItem* item) {
    for (const auto& callback : callbacks)
        callback(item);
}

void TreeView::HandleKey(uint32_t key) {
    TreeItem* item = selection;
    switch (key) {
    case kKeyLeft:
        if (item->parent) {
            // The first press closes an open item; on a closed one or a leaf the selection moves
            // to the parent.
            if (Opens(item)) {
                item->expanded = false;
                Fit();
            } else {
                selection = item->parent;
            }
        }
        break;
    case kKeyRight:
        // The callbacks may make the children now, or remove the item. That is why selection is
        // read again below instead of item.
        if (item->hasChildren && !item->expanded) RunItemCallbacks(OnItemExpanding, item);
        if (!selection || selection->children.empty()) return;
        if (selection->expanded) {
            selection = selection->children.front();
        } else {
            selection->expanded = true;
            Fit();
        }
        break;
    case kKeyUp: {
        if (!item->parent) return;
        auto& siblings = item->parent->children;
        const auto at = std::find(siblings.begin(), siblings.end(), item);
        if (at == siblings.begin()) {
            selection = item->parent;
        } else {
            // The row above is the deepest last descendant of the previous sibling, reached
            // through open items.
            TreeItem* previous = *(at - 1);
            while (Opens(previous))
                previous = previous->children.back();
            selection = previous;
        }
        break;
    }
    case kKeyDown: {
        TreeItem* next = NextInWalk(item);
        if (!next) return;
        selection = next;
        break;
    }
    case kKeyF1 + 1:
        // Returns without the selection callbacks, since the selection has not moved.
        StartRename();
        return;
    default:
        return;
    }
    Refresh();
    EnsureSelectionVisible();
    RunClickCallbacks(OnSelectionChanged);
}

void TreeView::PressAt(const Event& event) {
    SetFocus();
    selection = GetItemAt(event.y);
    Refresh();
    // The expander's zone ends one step of 10 past the item's level: at level 2 and a scale of 1
    // it is x below 30. A press there opens or closes the item, and starts no drag because the
    // mouse is not captured.
    if (selection && float(event.x) < float((LevelOf(selection) + 1) * 10) * GetUiScale() &&
        CanExpand(selection)) {
        RunItemCallbacks(selection->expanded ? OnItemCollapsing : OnItemExpanding, selection);
        // The callbacks may have removed the item, which clears selection.
        if (selection) selection->expanded = !selection->expanded;
        return;
    }
    RunClickCallbacks(OnSelectionChanged);
    CaptureMouse();
}

bool TreeView::HandleEvent(Event* event) {
    TrackEvent(event);
    // A running rename takes the events before the tree's own handling, so presses and keys do not
    // move the selection meanwhile.
    if (renaming) return HandleRenameEvent(event);
    Component::HandleEvent(event);
    switch (event->type) {
    case kEventKeyDown:
        if (selection) HandleKey(event->key);
        return true;
    case kEventLeftDown:
        PressAt(*event);
        return true;
    case kEventMouseMove: {
        // Reset because GetItemAt leaves the flag alone when it finds no row.
        insertBelow = false;
        TreeItem* now = GetItemAt(event->y, &insertBelow);
        if (now != hovered) {
            // The bubble belongs to the row it opened over; the next row's opens once the pointer rests.
            HideTooltip();
            SetWholeText(std::string());
            Refresh();
        }
        hovered = now;
        // PressAt captured the mouse, so a move with capture is a drag of the selection. Without a
        // CanDropHandler no target is allowed.
        if (HasMouseCapture()) {
            dropAllowed =
                CanDropHandler && hovered != selection && CanDropHandler(hovered, selection, insertBelow);
            SetCursor(dropAllowed ? 12 : 11);
            Refresh();
        }
        return true;
    }
    case kEventLeftUp: {
        SetCursor(1);
        const bool captured = HasMouseCapture();
        if (hovered != selection && DropHandler) DropHandler(hovered, selection, insertBelow);
        if (captured) ReleaseMouse();
        Refresh();
        return true;
    }
    case kEventRightUp: {
        SetFocus();
        TreeItem* at = GetItemAt(event->y);
        RunItemCallbacks(OnContextMenu, at);
        return true;
    }
    case kEventDoubleClick: {
        const TreeItem* at = GetItemAt(event->y);
        if (float(event->x) > float((LevelOf(at) + 1) * 10) * GetUiScale()) StartRename();
        return true;
    }
    case kEventWheelUp:
    case kEventWheelDown:
        return false;
    case kEventDrop: {
        const std::u16string path = event->text ? std::u16string(event->text) : std::u16string();
        // A copy, so a callback that changes OnFileDropped does not disturb the loop.
        const auto callbacks = OnFileDropped;
        for (const auto& callback : callbacks)
            callback(hovered, path);
        return true;
    }
    default:
        return true;
    }
}

void TreeView::DrawRow(TreeItem* item, float x, float y, const GuiDrawOrigin& origin,
                       uint32_t treeTextColor) {
    const float scale = GetUiScale();
    const float rowHeight = float(GetItemHeight());
    // y is the top of the text; the row's background starts one padding higher.
    const float rowTop = y - itemStyle.paddingTop;
    if (HasMouseCapture() && hovered != selection && item == hovered && dropAllowed) {
        // Inserting after a row shows a strip 5 high at its lower edge; dropping on the row marks
        // all of it.
        const TRectF marker = insertBelow ? TRectF{origin.x, rowTop + rowHeight - 5, rect.width, 5}
                                          : TRectF{origin.x, rowTop, rect.width, rowHeight};
        itemStyle.DrawSkin(marker, true, false, false, true);
    } else if (item == hovered || item == selection) {
        itemStyle.DrawSkin(TRectF{origin.x, rowTop, rect.width, rowHeight}, true, item == hovered,
                           item == selection, false);
    }
    if (CanExpand(item))
        if (SkinManager* skins = GetSkinManager())
            skins->DrawIcon(x - 7 * scale, y + 3 * scale, item->expanded ? "treeopen.png" : "treeclosed.png",
                            0xFFFFFF);
    bool imageDrawn = false;
    if (imageList && item->imageIndex != -1) {
        DrawListPicture(*imageList, size_t(item->imageIndex), x, y);
        imageDrawn = true;
    }
    GuiFont* font = itemStyle.font;
    if (!font) return;
    itemStyle.textColor = treeTextColor;
    font->textColor = item->textColor != -1 ? uint32_t(item->textColor) : itemStyle.GetTextColor();
    const float textX = x + (imageDrawn ? 20 : 2) * scale;
    FittedLine& line = item->line;
    const std::string& shown = line.Fit(font, item->text, origin.x + rect.width - itemStyle.paddingRight - textX);
    // The whole text is offered just for a shortened row, as otherwise it can be read in place.
    if (item == hovered) SetWholeText(line.IsShortened() ? item->text : std::string());
    font->DrawText(textX, y, shown, 1.0f, &line.cache);
    // The spans colour what shows of the text: those of a cut row end at its ellipsis.
    const std::string_view text = std::string_view(item->text).substr(0, FittedTextKept(shown, item->text));
    for (const HighlightSpan& range : item->colorRanges) {
        // Cuts the span at the text still shown: a span of 6 to 11 in "hello world" with 8 bytes
        // kept draws "wo" again. A span that starts past the cut is skipped.
        const size_t end = size_t(std::min<uint64_t>(range.end, text.size()));
        if (range.start >= end) continue;
        const std::string_view before = text.substr(0, size_t(range.start));
        // -1, the row's default, comes as all bits set.
        font->textColor = range.color & 0xFFFFFF;
        // The width of the text before the span places it exactly over the same letters.
        font->DrawText(textX + float(before.empty() ? 0 : font->GetTextWidth(before)), y,
                       text.substr(size_t(range.start), end - size_t(range.start)), 1.0f, nullptr);
    }
}

void TreeView::Draw() {
    UpdateTooltip();
    const GuiDrawOrigin origin = DrawOrigin();
    PushClip();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, IsHovered(), false, false);
    const uint32_t treeTextColor = GetTextColor();
    const float scale = GetUiScale();
    const float indent = std::floor(10 * scale);
    const float left = float(int32_t(origin.x + itemStyle.paddingLeft));
    const float top = float(int32_t(float(scrollOffsetY) + origin.y + itemStyle.paddingTop));
    const float rowHeight = float(GetItemHeight());
    const std::vector<Row>& all = Rows();
    // Rows that lie wholly above the view are passed over.
    size_t first = 0;
    // Starts one row early and leaves the exact limit to the test in the loop. With rows of 20,
    // top at -100, the view at 0 and a scale of 1 this gives 3.
    if (rowHeight > 0) first = size_t(std::max(0.0f, std::floor((origin.y - 10 * scale - top) / rowHeight) - 1));
    for (size_t index = first; index < all.size(); ++index) {
        const float y = top + float(index) * rowHeight;
        if (y >= origin.y + rect.height) break;
        if (origin.y - 10 * scale < y)
            DrawRow(all[index].item, left + float(all[index].level) * indent, y, origin, treeTextColor);
    }
    if (renaming) {
        GuiDrawOrigin& drawOrigin = DrawOrigin();
        // DrawOrigin is shared by reference, so it is shifted for the box and then put back, or
        // later drawing would be displaced.
        const GuiDrawOrigin saved = drawOrigin;
        drawOrigin.x += renameBox.GetRect().x;
        drawOrigin.y += renameBox.GetRect().y + float(scrollOffsetY);
        renameBox.Draw();
        drawOrigin = saved;
    }
    // Balances the PushClip above; a return between the two would leave the clip in place.
    if (BaseContainer* window = Component::GetRoot()) window->PopClipRect();
}
