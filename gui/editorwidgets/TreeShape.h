// TreeShape: counts the changes to which rows tree items make (children added, removed or
// reordered, expanded, shown), so that a tree view keeps its walked rows until one happens.
#pragma once

#include <atomic>
#include <cstdint>

class TreeShape {
public:
    static void Changed() { changes.fetch_add(1, std::memory_order_relaxed); }
    static uint64_t Generation() { return changes.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<uint64_t> changes{0};
};
