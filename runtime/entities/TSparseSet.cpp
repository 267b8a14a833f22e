// TSparseSet: insertion, swap-and-pop removal, sorting and following.
#include "runtime/entities/TSparseSet.h"

#include <algorithm>
#include <utility>

// Keeps packed entities and their sparse index in step through every insertion, removal and
// reordering. Derived storages mirror each change through MoveValue, PopValue and SwapValues, so a
// value always sits at its entity's packed position.
uint32_t TSparseSet::Position(uint32_t entity) const {
    const uint32_t index = entity & kIndexMask;
    if (index >= sparse.size()) return kAbsent;
    const uint32_t position = sparse[index];
    // Numbers beyond the index mask share a slot; the packed entry tells them apart.
    if (position == kAbsent || packed[position] != entity) return kAbsent;
    return position;
}

size_t TSparseSet::Insert(uint32_t entity) {
    const uint32_t index = entity & kIndexMask;
    if (index >= sparse.size()) sparse.resize(index + 1, kAbsent);
    // Written without a check: inserting a present entity would leave it packed twice.
    sparse[index] = static_cast<uint32_t>(packed.size());
    packed.push_back(entity);
    return packed.size() - 1;
}

void TSparseSet::Remove(uint32_t entity) {
    const uint32_t position = Position(entity);
    if (position == kAbsent) return;
    const size_t last = packed.size() - 1;
    if (position != last) {
        // Removing 3 from {3, 8, 5} gives {5, 8}. The value must move before PopValue drops the
        // last one.
        packed[position] = packed[last];
        sparse[packed[position] & kIndexMask] = position;
        MoveValue(last, position);
    }
    packed.pop_back();
    PopValue();
    sparse[entity & kIndexMask] = kAbsent;
}

void TSparseSet::Arrange(const std::vector<uint32_t>& order) {
    for (size_t i = 0; i < order.size(); ++i) {
        // Positions below i are already final, so each swap settles one more entity.
        const size_t j = Position(order[i]);
        if (j == i) continue;
        std::swap(packed[i], packed[j]);
        sparse[packed[i] & kIndexMask] = static_cast<uint32_t>(i);
        sparse[packed[j] & kIndexMask] = static_cast<uint32_t>(j);
        SwapValues(i, j);
    }
}

void TSparseSet::Sort(const std::function<bool(uint32_t, uint32_t)>& less) {
    // Sorts a copy: less may read values through the set, which must not move until Arrange.
    std::vector<uint32_t> order = packed;
    // Iteration runs from the back, so the packed array holds the greatest first.
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        if (less(b, a)) return true;
        if (less(a, b)) return false;
        return b < a;
    });
    Arrange(order);
}

void TSparseSet::Follow(const TSparseSet& other) {
    std::vector<uint32_t> order;
    order.reserve(packed.size());
    // With {1, 2, 3} following {3, 9, 1}, the order becomes {2, 3, 1}, so iteration visits 1, 3,
    // 2.
    for (uint32_t entity : packed)
        if (!other.Contains(entity)) order.push_back(entity);
    for (uint32_t entity : other.packed)
        if (Contains(entity)) order.push_back(entity);
    Arrange(order);
}
