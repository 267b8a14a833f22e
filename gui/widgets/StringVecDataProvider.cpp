/*
 * Keeps a list's strings in a vector and passes the index of a lone selected row to its callbacks.
 */
#include "gui/widgets/StringVecDataProvider.h"

#include "gui/widgets/ListBox.h"

void StringVecDataProvider::MoveItem(uint64_t from, uint64_t to) {
    MoveElement(rows, from, to);
}

void StringVecDataProvider::OnSelectionChanged(const std::vector<uint64_t>& selection) {
    if (selection.size() != 1) return;
    for (auto& callback : selectionCallbacks)
        callback(int64_t(selection[0]));
}

void StringVecDataProvider::SetItems(const std::vector<std::string>& items) {
    rows = items;
    // Without an owner list there are no cached rows to drop.
    if (ownerList) ownerList->InvalidateItem(-1);
}
