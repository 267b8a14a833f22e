// TActionDataProvider: the action parts of one action as an indented program listing with
// foldable IF/ELSE/END-IF blocks, coloured guide bars, a search filter with highlighted
// matches, greyed disabled parts and clickable link ranges in the row texts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/objects/TQelObjDataProvider.h"
#include "editor/objects/TextColorRange.h"

struct LinkExtent {
    int32_t x = 0;
    int32_t width = 0;
};

class TActionDataProvider : public TQelObjDataProvider {
public:
    TActionDataProvider();

    void MoveItem(uint64_t from, uint64_t to) override;
    void SetText(uint64_t row, const std::string& text) override;
    void PrepareItem(uint64_t row) override;
    void DrawItem(uint64_t row, const TRectF& rect, ItemStyle& style, bool hovered, bool selected,
                  int32_t textX, int32_t textY, TextCache* cache) override;
    bool IsItemShown(uint64_t row) override;
    bool HasCustomDraw() override;
    bool HandleEvent(Event* event) override;

    // Folding follows the objects across the new rows.
    void SetItems(const std::vector<TQelObjRef>& parts);
    void SetSearchText(const std::string& text);
    // The row's link ranges (byte offsets into its name) and their objects, as the action
    // editor builds them.
    void SetLinkRanges(uint64_t row, std::vector<TextColorRange> ranges, std::vector<TQelObjRef> objects);
    // x in pixels from the start of the row's text, measured with the default font.
    const TQelObjRef& GetLinkAt(int64_t row, int32_t x) const;
    LinkExtent GetLinkExtent(int64_t row, int32_t x) const;

    const std::vector<TextColorRange>& GetMatchRanges(uint64_t row) const;
    const std::vector<uint64_t>& GetCollapsedRows() const { return collapsedRows; }
    int32_t GetIndent() const { return indent; }

    // The action editor's part: rebuilding its part list after a reorder, and its in-place
    // command entry.
    std::function<void()> onPartsReordered;
    std::function<void(uint64_t, const std::string&)> onTextEntered;

private:
    int32_t CommandOf(uint64_t row) const;
    bool IsBlockRow(uint64_t row) const;
    bool IsElseType(uint64_t row) const;
    void WalkRow(uint64_t row);
    void ToggleCollapsed(uint64_t row);
    // The index of the range under x, or -1; its start in pixels in startX.
    int64_t FindLinkRange(int64_t row, int32_t x, int32_t& startX, int32_t& width) const;

    std::string searchText;
    std::vector<std::vector<TextColorRange>> matchRanges;
    std::vector<uint64_t> collapsedRows;
    std::vector<std::vector<TextColorRange>> linkRanges;
    std::vector<std::vector<TQelObjRef>> linkObjects;
    int32_t indent = 0;
    int32_t hideLevel = -1;
    int64_t lastPrepared = -1;
};
