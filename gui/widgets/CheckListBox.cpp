/*
 * Keeps its rows in three parallel vectors, for text, mark and presence of a check box, and serves
 * them to the ListBox base as its own data provider. The base calls back for counts, texts and
 * drawing, while a single CheckBox member supplies the look for the rows. Additions and removals
 * must touch all three vectors together, since one row index is used in each.
 */
#include "gui/widgets/CheckListBox.h"

#include "gui/core/GuiFont.h"

namespace {
// Releases left of this x land on the check box.
constexpr int32_t kCheckBoxWidth = 35;
} // namespace

CheckListBox::CheckListBox() : checkBox("") {
    DataProvider::reorderable = false;
    DataProvider::editable = false;
    ownsProvider = false;
    SetDataProvider(this);
    acceptsDoubleClick = false;
}

bool CheckListBox::HandleEvent(Event* event) {
    // The base may ask its provider about an event, and the provider is this object, so the call
    // can come back here. The flag ends that nested call instead of recursing.
    if (handling) return false;
    if (event->type == kEventLeftUp && event->x < kCheckBoxWidth) {
        const int64_t row = GetRowAt(event->y);
        // The sign is tested before the cast, as a negative row would turn into a huge unsigned
        // index.
        if (row >= 0 && uint64_t(row) < hasCheckBox.size() && hasCheckBox[size_t(row)]) {
            checked[size_t(row)] = !checked[size_t(row)];
            for (auto& callback : checkCallbacks)
                callback(row);
        }
    }
    // A release on a check box also goes on to the list, after the mark has changed.
    handling = true;
    const bool handled = ListBox::HandleEvent(event);
    handling = false;
    return handled;
}

void CheckListBox::Layout() {
    ListBox::Layout();
    checkBox.SetParent(this);
    checkBox.Layout();
}

void CheckListBox::OnSelectionChanged(const std::vector<uint64_t>&) {
    for (auto& callback : selectionCallbacks)
        callback(0);
}

void CheckListBox::DrawItem(uint64_t row, const TRectF& box, ItemStyle& style, bool hovered, bool selected,
                            int32_t textX, int32_t textY, TextCache* cache) {
    style.DrawSkin(box, true, hovered, selected, false, int32_t(row));
    if (style.font) {
        // The text is moved right by the check box's left padding even in rows without one, so all
        // labels line up.
        const float x = float(textX) + checkBox.paddingLeft + 5;
        style.font->DrawText(x, float(textY), FitRowText(row, rows[row], box.x + box.width - style.paddingRight - x),
                             1.0f, cache);
    }
    if (!hasCheckBox[row]) return;
    checkBox.DrawSkin(box, true, hovered, selected, false);
    if (checked[row]) checkBox.DrawGlyphFace(box, 0);
}

void CheckListBox::AddItem(const std::string& text, bool invalidate) {
    rows.push_back(text);
    checked.push_back(false);
    hasCheckBox.push_back(true);
    // Without this the caller has to invalidate later; a batch of rows can then be added with one
    // invalidation at its end.
    if (invalidate) InvalidateItem(-1);
}

void CheckListBox::AddItemWithoutCheckBox(const std::string& text) {
    rows.push_back(text);
    checked.push_back(false);
    hasCheckBox.push_back(false);
}

void CheckListBox::SetChecked(uint64_t row, bool on) {
    // A row beyond the end is ignored, and no check callback runs.
    if (row < checked.size()) checked[row] = on;
}

void CheckListBox::SetItemText(uint64_t row, const std::string& text) {
    if (row >= rows.size()) return;
    rows[row] = text;
    InvalidateItem(-1);
}

void CheckListBox::RemoveItem(uint64_t row) {
    InvalidateItem(-1);
    if (row >= rows.size()) return;
    rows.erase(rows.begin() + std::ptrdiff_t(row));
    checked.erase(checked.begin() + std::ptrdiff_t(row));
    hasCheckBox.erase(hasCheckBox.begin() + std::ptrdiff_t(row));
}

void CheckListBox::Clear() {
    InvalidateItem(-1);
    rows.clear();
    checked.clear();
    hasCheckBox.clear();
}
