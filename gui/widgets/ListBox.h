// ListBox: the rows of a DataProvider, one line of text each, with a sorted multiple
// selection, keyboard and mouse navigation, type-ahead, reordering by dragging the
// selection and in-place editing in an embedded single-line text box. A row narrower than its
// text shows it cut with an ellipsis, and whole in the tooltip while the pointer rests on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/core/TextCache.h"
#include "gui/widgets/DataProvider.h"
#include "gui/widgets/FittedLine.h"
#include "gui/widgets/ItemStyle.h"
#include "gui/widgets/TextBox.h"
#include "gui/widgets/TooltipHolder.h"
#include "gui/widgets/WidgetCallbacks.h"

class ListBox : public CssSkinnedObject, public Container, public TooltipHolder {
public:
    // The list owns the provider, which may be null.
    explicit ListBox(DataProvider* provider = nullptr);
    ~ListBox() override;

    bool HandleEvent(Event* event) override;
    void Draw() override;
    void Layout() override;
    void Fit() override;
    Component* GetComponentAt(float, float) override { return this; }

    // The old provider is not deleted; selection and caches stay.
    void SetDataProvider(DataProvider* newProvider);
    DataProvider* GetDataProvider() const { return provider; }
    // The first selected row, or -1.
    int64_t GetSelection() const { return selection.empty() ? -1 : int64_t(selection[0]); }
    std::vector<uint64_t> GetSelections() const { return selection; }
    // Ignored unless the row exists; does not notify.
    void SetSelection(int64_t row);
    void ClearSelection() { selection.clear(); }
    void ToggleSelection(int64_t row, bool notify);
    void ScrollToItem(int64_t row);
    // The row's text changed (-1: every row's): it is drawn and measured again; rows without a
    // cache are ignored.
    void InvalidateItem(int64_t row);
    int32_t GetRowHeight() const;
    int64_t GetShownIndex(int64_t row);
    // Between these two, every row's shown index is counted once at the first need instead of
    // at each call: for runs of selections and scrolls that change neither the rows nor what is
    // shown of them.
    void BeginShownIndexBatch();
    void EndShownIndexBatch();
    // The row's text line in the list's frame.
    int32_t GetRowOffset(int64_t row);
    // -1 when no row lies there.
    int64_t GetRowAt(int32_t y);
    void BeginEdit();
    // Without committing or callbacks.
    void StopEditing() { editing = false; }
    bool IsEditing() const { return editing; }
    void SetNotifyOnEnter() { notifyOnEnter = true; }
    TextBox& GetEditor() { return editor; }
    int64_t GetHoverRow() const { return hoverRow; }

    // For rows that are read whole (a log line that names a path last, a long value): rows are
    // drawn up to 4096 bytes instead of 200, and the list is as wide as its widest row's text, so
    // that a scroll pane around it scrolls sideways to the end of that row.
    void ShowRowsWhole();
    // The row's text as a room of that many pixels from the text's left edge shows it: whole, or
    // cut with an ellipsis (never in a list that shows its rows whole); while the pointer rests on
    // a cut row, the tooltip shows it whole. A provider that draws its rows calls it for the text.
    const std::string& FitRowText(uint64_t row, std::string_view text, float room);
    // The row's text as it was drawn last; empty before its first drawing.
    std::string_view GetShownRowText(uint64_t row) const;

    std::vector<ClickCallback> editCancelledCallbacks;
    std::vector<ClickCallback> editCommittedCallbacks;

protected:
    void Notify();
    void DrawRow(uint64_t row, int64_t shownIndex, bool hovered, bool selected, bool customDraw);
    // The part of the row's text that is drawn: no more than maxRowBytes, whole characters.
    std::string_view ShownText(uint64_t row) const;

    TextBox editor;
    ItemStyle rowStyle{"listboxitem"};
    DataProvider* provider = nullptr;
    // A list that is its own provider does not delete it.
    bool ownsProvider = true;

private:
    // Rows are drawn up to this many bytes, so that a text of any length costs a bounded draw.
    size_t maxRowBytes = 200;
    bool widensToRows = false;
    // With widensToRows: the widest text of the first measuredRows rows, in measuredFont. A row
    // is measured once, when it comes (a log grows at its end), not at every frame's fit; a
    // changed row (InvalidateItem), rows that went or another font have them all measured again.
    int32_t widestRow = 0;
    uint64_t measuredRows = 0;
    const GuiFont* measuredFont = nullptr;

    bool HandleEditingEvent(Event* event);
    bool HandleKeyDown(Event* event, bool first);
    void TypeAhead(uint32_t character);
    void PressRow(Event* event);
    void Commit(bool takeFocus);
    void EndEditing();
    void Drop();
    uint64_t Count() { return provider ? provider->GetCount(false) : 0; }
    bool IsShown(uint64_t row);

    std::vector<uint64_t> selection;
    bool shownIndexBatch = false;
    std::vector<int64_t> batchShownIndices; // per row, and one past the last; empty until needed
    int64_t pressAnchor = -1;
    int64_t hoverRow = -1;
    int64_t pressRow = -1;
    bool dragPending = false;
    // One per row index, created while drawing; the shown text's glyphs are in its cache.
    std::vector<std::unique_ptr<FittedLine>> rowLines;
    bool editing = false;
    bool notifyOnEnter = false;
};
