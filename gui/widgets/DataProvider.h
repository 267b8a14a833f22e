// DataProvider: the rows a ListBox shows. The provider owns the data; it may draw rows
// itself, hide rows, and take pointer events before the list. Texts are UTF-8.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/TRectF.h"

class Event;
class ItemStyle;
class ListBox;
class TextCache;

class DataProvider {
public:
    virtual ~DataProvider() = default;
    // The list passes true only while it computes its preferred height.
    virtual uint64_t GetCount(bool forSizing) = 0;
    // Zero-terminated.
    virtual const char* GetText(uint64_t row) = 0;
    // Moves one row; to counts after the row's removal, past the end appends.
    virtual void MoveItem(uint64_t from, uint64_t to) = 0;
    // The end of an in-place edit.
    virtual void SetText(uint64_t row, const std::string& text) = 0;
    // Drawn after every row.
    virtual void DrawItemDecoration(const TRectF&, uint64_t, ItemStyle&, bool, bool) {}
    virtual void OnSelectionChanged(const std::vector<uint64_t>& selection) = 0;
    // Called before the list asks whether a row is shown or draws it.
    virtual void PrepareItem(uint64_t) {}
    // Draws a row in place of the list when HasCustomDraw is true.
    virtual void DrawItem(uint64_t, const TRectF&, ItemStyle&, bool, bool, int32_t, int32_t, TextCache*) {}
    virtual bool IsItemShown(uint64_t) { return true; }
    virtual bool HasCustomDraw() { return false; }
    // Pointer events, with the row under the pointer (-1 for none) in the wheel field;
    // true when consumed.
    virtual bool HandleEvent(Event*) { return false; }

    bool reorderable = true;
    bool editable = true;
    // The list asks IsItemShown for every row.
    bool hasHiddenRows = false;
    ListBox* ownerList = nullptr;
};

// For providers: removes the element at from and inserts it at index to of the shortened
// list (past the end appends).
template <typename T> void MoveElement(std::vector<T>& items, uint64_t from, uint64_t to) {
    if (from >= items.size()) return;
    T moved = std::move(items[from]);
    items.erase(items.begin() + std::ptrdiff_t(from));
    items.insert(items.begin() + std::ptrdiff_t(std::min<uint64_t>(to, items.size())), std::move(moved));
}
