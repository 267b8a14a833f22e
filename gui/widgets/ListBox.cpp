/*
 * Shows the rows of a DataProvider and handles their selection, reordering by drag and editing in
 * place, all by row index. The selection is a sorted list of distinct rows: ToggleSelection keeps
 * it so, and the binary searches and the drawing pass rely on it. Hidden rows keep their index but
 * take no space, so positions are worked out from a row's place among the shown ones. While a row
 * is edited, HandleEvent hands events to HandleEditingEvent; otherwise they drive selection, hover
 * and drag state, which Draw then reads. Draw also makes the FittedLine of each row that DrawRow
 * and FitRowText need.
 */
#include "gui/widgets/ListBox.h"

#include <algorithm>
#include <cctype>

#include "gui/core/BaseContainer.h"
#include "gui/core/GuiFont.h"
#include "gui/core/KeyCodes.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/Utf8Text.h"

ListBox::ListBox(DataProvider* initial) : Container("listbox"), provider(initial) {
    if (provider) provider->ownerList = this;
    editor.SetSingleLine();
    EnableDoubleClick();
}

ListBox::~ListBox() {
    // The provider's destructor may call SetDataProvider(nullptr) on this list, as
    // FunctionDataProvider's does; the members are still alive at this point.
    if (ownsProvider) delete provider;
}

void ListBox::SetDataProvider(DataProvider* newProvider) {
    provider = newProvider;
    if (provider) provider->ownerList = this;
}

// Selects silently: no notification is sent. A row out of range leaves the selection as it was.
void ListBox::SetSelection(int64_t row) {
    if (row < 0 || uint64_t(row) >= Count()) return;
    selection.clear();
    ToggleSelection(row, false);
}

void ListBox::Notify() {
    provider->OnSelectionChanged(selection);
    Event changed(kEventListSelection, this);
    // Calls the base handler directly, because this class's HandleEvent would pass the event to
    // the row editor during an edit.
    Component::HandleEvent(&changed);
}

// Finds the row's sorted place and returns right after changing the vector, since the iterator is
// no longer valid. From {2, 5}, toggling 5 leaves {2} and toggling 3 gives {2, 3, 5}.
void ListBox::ToggleSelection(int64_t row, bool notify) {
    if (row < 0 || uint64_t(row) >= Count()) return;
    const uint64_t r = uint64_t(row);
    for (auto it = selection.begin(); it != selection.end(); ++it) {
        if (*it == r) {
            selection.erase(it);
        } else if (*it > r) {
            selection.insert(it, r);
        } else {
            continue;
        }
        if (notify) Notify();
        return;
    }
    selection.push_back(r);
    if (notify) Notify();
    // Reached only when the row goes to the end of the selection, as it does after a clear;
    // inserting or removing a row leaves the view where it is.
    ScrollToItem(row);
}

int32_t ListBox::GetRowHeight() const {
    const float line = rowStyle.font ? float(rowStyle.font->lineHeight) : 0;
    return int32_t(line + rowStyle.paddingTop + rowStyle.paddingBottom);
}

bool ListBox::IsShown(uint64_t row) {
    if (!provider->hasHiddenRows) return true;
    // The provider gets to prepare the row before it is asked whether the row shows.
    provider->PrepareItem(row);
    return provider->IsItemShown(row);
}

// Counts the shown rows before the given one, which costs a walk per call. Between
// BeginShownIndexBatch and EndShownIndexBatch one table answers instead; with rows 1 and 2 of five
// hidden it holds 0, 1, 1, 1, 2, 3.
int64_t ListBox::GetShownIndex(int64_t row) {
    if (!provider || !provider->hasHiddenRows) return row;
    if (shownIndexBatch && row >= 0) {
        if (batchShownIndices.empty()) {
            const uint64_t count = Count();
            batchShownIndices.reserve(size_t(count) + 1);
            int64_t shown = 0;
            for (uint64_t r = 0; r < count; ++r) {
                batchShownIndices.push_back(shown);
                if (IsShown(r)) ++shown;
            }
            // The extra entry answers for the index just past the last row. It also keeps a built
            // table from being empty, which is the sign for "not built yet".
            batchShownIndices.push_back(shown);
        }
        if (uint64_t(row) < batchShownIndices.size()) return batchShownIndices[size_t(row)];
    }
    int64_t shown = 0;
    for (int64_t r = 0; r < row; ++r)
        if (IsShown(uint64_t(r))) ++shown;
    return shown;
}

// The table is built at the first question and not refreshed, so rows must not be added, removed,
// shown or hidden until the batch ends.
void ListBox::BeginShownIndexBatch() {
    shownIndexBatch = true;
    batchShownIndices.clear();
}

void ListBox::EndShownIndexBatch() {
    shownIndexBatch = false;
    batchShownIndices.clear();
}

// Gives the y of the row's text, below the row's top padding, relative to the list. The scroll
// offset is negative when scrolled down: with rows 20 high, no paddings and an offset of -40, row
// 3 is at 20.
int32_t ListBox::GetRowOffset(int64_t row) {
    const float line = rowStyle.font ? float(rowStyle.font->lineHeight) : 0;
    return int32_t((line + rowStyle.paddingTop + rowStyle.paddingBottom) * float(GetShownIndex(row)) +
                   float(scrollOffsetY) + rowStyle.paddingTop + paddingTop);
}

int64_t ListBox::GetRowAt(int32_t y) {
    const int32_t height = GetRowHeight();
    if (!provider || height <= 0) return -1;
    // With rows 20 high and an offset of -40, y = 25 gives 65 / 20 = 3. Positions above the rows
    // become -1, which the division truncates to 0 for heights above 1, so they hit the first
    // shown row.
    const int32_t d = std::max(y - scrollOffsetY, -1);
    const int64_t s = d / height;
    const uint64_t count = Count();
    if (!provider->hasHiddenRows) return uint64_t(s) < count ? s : -1;
    int64_t shown = 0;
    for (uint64_t r = 0; r < count; ++r) {
        if (!IsShown(r)) continue;
        // s counts shown rows only: with row 1 hidden, the third shown row (s = 2) is row 3.
        if (shown >= s) return int64_t(r);
        ++shown;
    }
    return -1;
}

void ListBox::ScrollToItem(int64_t row) {
    if (rect.height == 0) return;
    ScrollPane* pane = GetScrollPane();
    if (!pane) return;
    const float h = float(GetRowHeight());
    const float y = float(GetRowOffset(row));
    const float k = float(GetShownIndex(row));
    if (y > rect.height - h)
        pane->ScrollTo(-1, int32_t(h * k + paddingTop - rect.height + 2 * h));
    else if (y < 0)
        pane->ScrollTo(-1, int32_t(h * k + paddingTop));
}

void ListBox::InvalidateItem(int64_t row) {
    // The changed row may have been the widest, so Fit has to measure from the first row again.
    measuredRows = 0;
    widestRow = 0;
    if (row == -1) {
        for (auto& line : rowLines)
            if (line) line->cache.glyphCount = 0;
    } else if (row >= 0 && uint64_t(row) < rowLines.size() && rowLines[size_t(row)]) {
        rowLines[size_t(row)]->cache.glyphCount = 0;
    }
}

void ListBox::BeginEdit() {
    if (!provider || !provider->editable || selection.empty() || editing) return;
    const uint64_t row = selection[0];
    // The provider may have lost rows since they were selected.
    if (row >= Count()) return;
    editing = true;
    editor.SetParent(this);
    editor.Fit();
    // The rectangle is stored without the scroll offset. Draw and the click test in
    // HandleEditingEvent add the current one, so the editor moves with its row when the list
    // scrolls.
    editor.SetRect(
        {0, float(GetRowOffset(int64_t(row)) - scrollOffsetY), rect.width, editor.GetPreferredSize().second});
    editor.SetText(provider->GetText(row));
    const uint64_t end = editor.GetText().size();
    editor.carets[0] = {end, 0, end, 0};
    SetFocus();
    focusedChild = &editor;
}

// Ends the mode without storing anything; Commit hands the text to the provider first.
void ListBox::EndEditing() {
    editing = false;
    if (focusedChild == &editor) focusedChild = nullptr;
}

// Needs a selected row that still exists, since selection[0] is read unchecked; the callers test
// this. The callbacks run last, when the edit is already over.
void ListBox::Commit(bool takeFocus) {
    const uint64_t row = selection[0];
    provider->SetText(row, editor.GetText());
    // The row's laid-out text is the old one.
    InvalidateItem(int64_t(row));
    EndEditing();
    if (takeFocus) SetFocus();
    RunClickCallbacks(editCommittedCallbacks);
}

bool ListBox::HandleEditingEvent(Event* event) {
    if (event->type == kEventKeyDown && event->key == kKeyEscape) {
        EndEditing();
        RunClickCallbacks(editCancelledCallbacks);
    } else if (event->type == kEventFocusLost) {
        // The focus is moving elsewhere: committing must not take it back. With no row left
        // to commit to, the edit is cancelled.
        if (selection.empty() || selection[0] >= Count()) {
            EndEditing();
            RunClickCallbacks(editCancelledCallbacks);
        } else {
            Commit(false);
        }
    } else if (event->type == kEventKeyDown && (event->key == kKeyReturn || event->key == kKeyPadEnter) &&
               !selection.empty() && selection[0] < Count()) {
        Commit(true);
    } else if (event->type == kEventLeftUp) {
        // A release above or below the editor commits the edit; x is not compared. The editor gets
        // the event first, while it is still open.
        const TRectF& box = editor.GetRect();
        const float y = float(event->y);
        const bool inside =
            y >= box.y + float(scrollOffsetY) && y <= box.y + float(scrollOffsetY) + box.height;
        editor.HandleEvent(event);
        if (!selection.empty() && selection[0] < Count() && !inside) Commit(true);
    } else {
        editor.HandleEvent(event);
    }
    return true;
}

bool ListBox::HandleKeyDown(Event* event, bool first) {
    if (first && !event->control && !event->alt) {
        if (event->key == kKeySpace) Refresh();
        if (event->key == kKeyReturn && !selection.empty()) {
            if (notifyOnEnter) {
                // Clearing and toggling the row in again sends the notification for a row that is
                // already selected. In this mode the arrow keys and type-ahead select silently,
                // and Enter announces the choice.
                const uint64_t row = selection[0];
                selection.clear();
                ToggleSelection(int64_t(row), true);
                return true;
            }
            BeginEdit();
        }
        if (event->key == kKeyF1 + 1 && !selection.empty()) BeginEdit();
    }
    if (event->control && event->key == kKeyA) {
        // Starts from an empty selection so that each toggle adds. Hidden rows are included, and
        // each row sends its own notification.
        selection.clear();
        for (uint64_t r = 0, count = Count(); r < count; ++r)
            ToggleSelection(int64_t(r), true);
        return true;
    }
    // The Count() test also keeps the Count() - 1 below from wrapping around.
    if (event->control || event->alt || selection.empty() || Count() == 0) return true;
    if (event->key != kKeyUp && event->key != kKeyDown) return true;
    // With several rows selected the move starts from the first one; hidden rows on the way are
    // stepped over.
    uint64_t r = selection[0];
    if (event->key == kKeyUp) {
        while (r > 0)
            if (IsShown(--r)) break;
    } else {
        const uint64_t last = Count() - 1;
        while (r < last)
            if (IsShown(++r)) break;
    }
    selection.clear();
    ToggleSelection(int64_t(r), !notifyOnEnter);
    Refresh();
    return true;
}

// Needs a selection. The search runs from the row after the first selected one to the end and then
// from the top, so repeating a key cycles: with apple, bear and avocado, "a" on row 0 selects row
// 2, and the next "a" selects row 0.
void ListBox::TypeAhead(uint32_t character) {
    const uint64_t count = Count();
    const uint64_t first = selection[0];
    const auto lower = [](uint32_t c) { return c < 128 ? uint32_t(std::tolower(int(c))) : c; };
    const uint32_t wanted = lower(character);
    const auto matches = [&](uint64_t r) {
        return lower(uint32_t(static_cast<unsigned char>(provider->GetText(r)[0]))) == wanted;
    };
    int64_t match = -1;
    for (uint64_t r = first + 1; r < count && match < 0; ++r)
        if (matches(r)) match = int64_t(r);
    // The selected row may lie past the end if the provider lost rows, hence the smaller of the
    // two bounds.
    for (uint64_t r = 0; r < std::min(first, count) && match < 0; ++r)
        if (matches(r)) match = int64_t(r);
    if (match < 0) return;
    selection.clear();
    ToggleSelection(match, !notifyOnEnter);
}

void ListBox::PressRow(Event* event) {
    SetFocus();
    const int64_t row = GetRowAt(event->y);
    // The wheel field carries the row to the provider, -1 for none. A provider that handles the
    // press keeps the selection from changing.
    event->wheel = int32_t(row);
    if (provider->HandleEvent(event)) return;
    // Taken before the selection changes: the release compares it with the hovered row, so the
    // click that first selects a row does not open the editor.
    pressAnchor = GetSelection();
    // The range runs between the last selected row and the pressed one: from {5}, row 2 adds 2 to
    // 4 and row 8 adds 6 to 8. The toggles are silent and the provider is told once.
    if (event->shift && !selection.empty()) {
        const int64_t last = int64_t(selection.back());
        if (row < last)
            for (int64_t r = row; r < last; ++r)
                ToggleSelection(r, false);
        else
            for (int64_t r = last + 1; r <= row; ++r)
                ToggleSelection(r, false);
        provider->OnSelectionChanged(selection);
    } else if (event->control) {
        ToggleSelection(row, true);
    } else if (selection.size() > 1 && hoverRow >= 0 &&
               std::binary_search(selection.begin(), selection.end(), uint64_t(hoverRow)) &&
               provider->reorderable) {
        // The press keeps the whole selection so that it can be dragged. If the pointer is
        // released on the same row, Drop reduces it to that row.
        dragPending = true;
    } else {
        selection.clear();
        if (row != -1)
            ToggleSelection(row, true);
        else
            provider->OnSelectionChanged(selection);
    }
    pressRow = hoverRow;
    Refresh();
}

// The selected rows move, in their order, to just above the hovered row (or below the last
// row when the pointer is below the rows). Each move passes the index, after the moved
// row's removal, of the row they go above, so the provider and the new selection agree.
void ListBox::Drop() {
    const int64_t h = hoverRow;
    if (h == pressRow) {
        selection.clear();
        ToggleSelection(h, true);
        return;
    }
    const uint64_t count = Count();
    // Where each row is now, by its index before the drop.
    std::vector<uint64_t> order(count);
    for (uint64_t i = 0; i < count; ++i)
        order[i] = i;
    // The first row at or after the hovered one that stays; none means the end.
    int64_t anchor = -1;
    for (uint64_t r = h < 0 ? count : uint64_t(h); r < count && anchor < 0; ++r)
        if (!std::binary_search(selection.begin(), selection.end(), r)) anchor = int64_t(r);
    uint64_t moved = 0;
    // Dragging rows 0 and 1 of A B C D E onto D makes D the anchor. Row 0 goes from 0 to 2, giving
    // B C A D E; row 1, now at index 0, also goes from 0 to 2, giving C A B D E. The new selection
    // is then {1, 2}.
    for (uint64_t row : selection) {
        if (row >= count) continue;
        ++moved;
        const auto from = std::find(order.begin(), order.end(), row);
        const uint64_t fromIndex = uint64_t(from - order.begin());
        order.erase(from);
        const uint64_t to =
            anchor < 0 ? order.size()
                       : uint64_t(std::find(order.begin(), order.end(), uint64_t(anchor)) - order.begin());
        order.insert(order.begin() + ptrdiff_t(to), row);
        provider->MoveItem(fromIndex, to);
    }
    // The moved rows now stand directly before the anchor, or at the end without one, so the
    // selection is the last "moved" indices before this point.
    const uint64_t end =
        anchor < 0 ? count
                   : uint64_t(std::find(order.begin(), order.end(), uint64_t(anchor)) - order.begin());
    selection.clear();
    for (uint64_t i = end - moved; i < end; ++i)
        selection.push_back(i);
    InvalidateItem(-1);
    Notify();
}

bool ListBox::HandleEvent(Event* event) {
    TrackEvent(event);
    // Comes before the base handler and the provider check, so an open editor sees the event
    // first.
    if (editing) return HandleEditingEvent(event);
    Component::HandleEvent(event);
    if (!provider) return false;
    switch (event->type) {
    case kEventKeyDown:
    case kEventKeyDown2:
        return HandleKeyDown(event, event->type == kEventKeyDown);
    case kEventLeftDown:
        PressRow(event);
        return true;
    case kEventMouseMove: {
        const int64_t row = GetRowAt(event->y);
        event->wheel = int32_t(row);
        if (provider->HandleEvent(event)) return true;
        if (row != hoverRow) {
            // The bubble belongs to the row it opened over; the next row's opens once the pointer rests.
            HideTooltip();
            SetWholeText(std::string());
            Refresh();
        }
        hoverRow = row;
        // A drag starts once the pointer is over another row than the pressed one with the button
        // still down.
        if (event->left && row != pressRow && provider->reorderable) dragPending = true;
        return true;
    }
    case kEventLeftUp: {
        if (dragPending) {
            dragPending = false;
            Drop();
        } else {
            const int64_t row = GetRowAt(event->y);
            event->wheel = int32_t(row);
            // A plain click edits only a row that was selected before the press and is still under
            // the pointer at the release; the provider may take the click instead.
            if (pressAnchor == hoverRow && GetSelection() == row && row != -1 &&
                !provider->HandleEvent(event))
                BeginEdit();
        }
        Refresh();
        return true;
    }
    case kEventDoubleClick:
        event->wheel = int32_t(GetRowAt(event->y));
        if (!provider->HandleEvent(event)) {
            SetFocus();
            BeginEdit();
        }
        return true;
    case kEventLeave:
        // During a drag, -1 also stands for a drop below the last row.
        hoverRow = -1;
        Refresh();
        return true;
    case kEventWheelUp:
    case kEventWheelDown:
        // Reported as not handled, since the list does no wheel scrolling of its own.
        return false;
    case kEventChar:
        if (!selection.empty()) TypeAhead(event->key);
        return true;
    default:
        return true;
    }
}

void ListBox::Layout() {
    Container::Layout();
    rowStyle.SetParent(this);
    rowStyle.Layout();
    editor.SetParent(this);
    editor.Layout();
    // The row height comes from rowStyle, so this follows its layout; one step is three rows.
    if (ScrollPane* pane = GetScrollPane()) pane->scrollStep = 3 * GetRowHeight();
}

void ListBox::Fit() {
    if (!provider) {
        preferredSize.second = kUnsetSize;
        return;
    }
    const float line = rowStyle.font ? float(rowStyle.font->lineHeight) : 0;
    const float padding = rowStyle.paddingTop + rowStyle.paddingBottom;
    preferredSize.second = float(provider->GetCount(true)) * (line + padding) + padding;
    if (!widensToRows || !rowStyle.font) return;
    const uint64_t count = Count();
    // Rows are measured once and then only as they are added: after 1000 rows, 10 more cost 10
    // measurements. Fewer rows or another font start over, and a changed text has to be announced
    // through InvalidateItem.
    if (count < measuredRows || rowStyle.font != measuredFont) measuredRows = 0, widestRow = 0;
    measuredFont = rowStyle.font;
    for (; measuredRows < count; ++measuredRows)
        widestRow = std::max(widestRow, rowStyle.font->GetTextWidth(ShownText(measuredRows)));
    preferredSize.first = float(widestRow) + paddingLeft + paddingRight + rowStyle.paddingLeft + rowStyle.paddingRight;
}

// The row picks the data and shownIndex the place; they differ after hidden rows and in the drag
// preview. rowLines must already hold an entry for the row, which Draw sees to.
void ListBox::DrawRow(uint64_t row, int64_t shownIndex, bool hovered, bool selected, bool customDraw) {
    const GuiDrawOrigin origin = DrawOrigin();
    const float h = float(GetRowHeight());
    const float textLine = float(scrollOffsetY) + rowStyle.paddingTop + float(shownIndex) * h;
    const TRectF box{origin.x + paddingLeft, origin.y + paddingTop + textLine - rowStyle.paddingTop,
                     rect.width - paddingLeft, h};
    const int32_t textX = int32_t(origin.x + paddingLeft + float(scrollOffsetX) + rowStyle.paddingLeft);
    const int32_t textY = int32_t(origin.y + paddingTop + textLine);
    TextCache* cache = &rowLines[size_t(row)]->cache;
    rowStyle.underlyingColor = backgroundColor;
    if (rowStyle.font) rowStyle.font->backgroundColor = backgroundColor;
    if (customDraw) {
        provider->DrawItem(row, box, rowStyle, hovered, selected, textX, textY, cache);
    } else {
        rowStyle.DrawSkin(box, true, hovered, selected, false, int32_t(row));
        if (GuiFont* font = rowStyle.font) {
            font->textColor = rowStyle.GetTextColor();
            const float room = rect.width - paddingLeft - paddingRight - rowStyle.paddingLeft - rowStyle.paddingRight;
            font->DrawText(float(textX), float(textY), FitRowText(row, ShownText(row), room), 1.0f, cache);
        }
    }
    provider->DrawItemDecoration(box, row, rowStyle, selected, hovered);
}

// Raises the limit on bytes per row and makes Fit widen the list to its longest row, so FitRowText
// need not shorten.
void ListBox::ShowRowsWhole() {
    maxRowBytes = 4096;
    widensToRows = true;
}

std::string_view ListBox::ShownText(uint64_t row) const {
    const std::string_view text = provider->GetText(row);
    return text.substr(0, Utf8PrefixLength(text, maxRowBytes));
}

const std::string& ListBox::FitRowText(uint64_t row, std::string_view text, float room) {
    FittedLine& line = *rowLines[size_t(row)];
    // A list that shows its rows whole widens to them and scrolls: nothing is cut.
    const std::string& shown = line.Fit(widensToRows ? nullptr : rowStyle.font, text, room);
    // Only the hovered row may set the tooltip's text; a row that fits clears it.
    if (int64_t(row) == hoverRow) SetWholeText(line.IsShortened() ? std::string(text) : std::string());
    return shown;
}

std::string_view ListBox::GetShownRowText(uint64_t row) const {
    return row < rowLines.size() && rowLines[size_t(row)] ? std::string_view(rowLines[size_t(row)]->GetShown())
                                                           : std::string_view();
}

void ListBox::Draw() {
    UpdateTooltip();
    const GuiDrawOrigin origin = DrawOrigin();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    if (!provider) return;
    // Follows the provider check, so no early return can skip the matching pop at the end.
    if (parent) parent->PushClipRect(rect);
    const uint64_t count = Count();
    while (rowLines.size() < count)
        rowLines.push_back(std::make_unique<FittedLine>());
    // Asked once per pass: a provider may start its pass state here, which the rows then build.
    const bool customDraw = provider->HasCustomDraw();
    GuiFont* font = rowStyle.font;
    const uint32_t savedColor = font ? font->textColor : 0;
    const float h = float(GetRowHeight());
    const bool hoverSelected =
        hoverRow >= 0 && std::binary_search(selection.begin(), selection.end(), uint64_t(hoverRow));
    int64_t shown = 0;
    // While dragging, the selected rows are drawn above the hovered row instead of in place.
    const auto drawPreview = [&](bool asSelected) {
        for (uint64_t moved : selection) {
            if (moved >= count) continue;
            DrawRow(moved, shown++, !asSelected, asSelected, customDraw);
        }
    };
    auto chosen = selection.begin();
    for (uint64_t row = 0; row < count; ++row) {
        if (!IsShown(row)) continue;
        // Both sequences are sorted, so chosen only moves forward and the pass needs no search per
        // row.
        while (chosen != selection.end() && *chosen < row)
            ++chosen;
        const bool selected = chosen != selection.end() && *chosen == row;
        // Dragged rows are left out without being counted, so the remaining rows close up.
        if (dragPending && selected) continue;
        if (dragPending && int64_t(row) == hoverRow && !hoverSelected) drawPreview(false);
        const float textLine = float(scrollOffsetY) + rowStyle.paddingTop + float(shown) * h;
        // Later rows lie lower still, so the pass can stop here. Rows above the view are skipped
        // below but counted, because they still take up space.
        if (textLine - rowStyle.paddingTop > rect.height) break;
        if (textLine + h <= 0) {
            ++shown;
            continue;
        }
        DrawRow(row, shown++, int64_t(row) == hoverRow, selected, customDraw);
    }
    if (dragPending && hoverRow == -1) drawPreview(true);
    if (font) font->textColor = savedColor;
    if (editing) {
        // A reference to the origin that drawing uses: it is moved to the editor's place, scroll
        // included, and put back afterwards.
        GuiDrawOrigin& drawOrigin = DrawOrigin();
        const GuiDrawOrigin saved = drawOrigin;
        drawOrigin.x += editor.GetRect().x;
        drawOrigin.y += editor.GetRect().y + float(scrollOffsetY);
        editor.Draw();
        drawOrigin = saved;
    }
    if (parent)
        if (BaseContainer* root = GetRoot()) root->PopClipRect();
}
