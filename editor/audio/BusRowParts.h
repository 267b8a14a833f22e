// What the automation, send and blend-track rows of the bus page are built from: their labels,
// fixed-width combos, the delete picture, and the one way they report a change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class AlignSizer;
class Bitmap;
class ComboBox;
class Container;
class TQuelvarine;
class QelObjComboBox;

// A record found by its place in its owner's list at each use, so that a row stays sound while
// the list grows and moves.
template <class Record>
struct RecordAt {
    std::vector<Record>* list = nullptr;
    size_t index = 0;
    Record* Get() const { return list && index < list->size() ? &(*list)[index] : nullptr; }
};

using RowListeners = std::vector<std::function<void(int32_t)>>;

// The filter of every bus's values, which automations and blend tracks follow.
extern const char* const kBusValuesFilter;

// A horizontal (vertical 0) or vertical sizer that the container owns.
AlignSizer* RowSizer(Container& owner, int32_t vertical);
// The combo at the width in logical pixels.
ComboBox* FixedWidth(ComboBox* combo, int32_t width);
Bitmap* MakeDeleteBitmap();
// Lists every bus's values from the project, no owner, no empty entry.
void ListBusValues(QelObjComboBox& combo, TQuelvarine* project);
void NotifyRow(const RowListeners& listeners);
