// SearchableQelObjProvider: a list of project objects that a search text filters (without
// regard to case) and highlights (exact case), with marked rows, a highlighted row, and the
// condition and value decorations of the Conditions and Values pages.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "devtools/ToolkitCallbacks.h"
#include "gui/widgets/DataProvider.h"

class TextBox;

// Where the search text occurs in a row's name, in bytes.
struct SearchRange {
    size_t start = 0;
    size_t end = 0;
};

// "-3.25", "0", "12.50": the integer with two decimals of the float's fraction when that
// fraction is above 0.01.
std::string FormatValueNumber(int32_t integer, float number);
// Every exact occurrence of the text in the name, overlapping ones included.
std::vector<SearchRange> FindSearchRanges(const std::string& name, const std::string& text);
// The name contains the text when both are lower-cased.
bool ContainsIgnoringCase(const std::string& name, const std::string& text);

class SearchableQelObjProvider final : public DataProvider {
public:
    SearchableQelObjProvider() : marked(128) {}

    uint64_t GetCount(bool) override { return objects.size(); }
    const char* GetText(uint64_t row) override;
    void MoveItem(uint64_t, uint64_t) override {}
    void SetText(uint64_t, const std::string&) override {}
    void DrawItemDecoration(const TRectF& box, uint64_t row, ItemStyle& style, bool, bool) override;
    void OnSelectionChanged(const std::vector<uint64_t>& selection) override;
    void DrawItem(uint64_t row, const TRectF& box, ItemStyle& style, bool hovered, bool selected, int32_t x,
                  int32_t y, TextCache* cache) override;
    bool HasCustomDraw() override { return true; }

    // The objects whose name contains the search box's text (all without a box), and where.
    void SetObjects(const std::vector<TQelObjRef>& source, const TextBox* search);
    // The list's first selected row's object; an empty handle for none or a row outside.
    TQelObjRef GetSelectedObject() const;
    // The row of the last object equal to the wanted one becomes the highlighted row; without
    // one the highlighted row stays.
    void HighlightObject(const TQelObjRef& wanted);

    ObjectCallbackList selectionCallbacks;
    std::unordered_map<int64_t, int32_t> marked;
    int32_t highlighted = -1;
    std::vector<TQelObjRef> objects;
    std::vector<std::vector<SearchRange>> ranges;
};
