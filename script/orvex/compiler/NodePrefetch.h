// Fetching memory ahead of a walk over a syntax tree made long before, which otherwise waits on
// memory at every node. The tree creator makes a statement's nodes one after another from chunks
// of node memory, its children before itself: they mostly lie between the statement before and
// its own node.
#pragma once

#include <cstddef>
#include <cstdint>

// Fetches the lines from the address from up to the one at to (a fetch never faults).
inline void PrefetchSpan(uintptr_t from, uintptr_t to) {
    for (uintptr_t at = from; at <= to; at += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(at));
}

// Fetches the bytes from before up to the first of node's, when they are at most bound bytes;
// node's own first bytes otherwise (before is null, after node, or too far).
inline void PrefetchBetween(const void* before, const void* node, ptrdiff_t bound) {
    const auto from = reinterpret_cast<uintptr_t>(before), to = reinterpret_cast<uintptr_t>(node);
    PrefetchSpan(!before || to <= from || to - from > uintptr_t(bound) ? to : from, to);
}

// Fetches the bytes just before node and node's first.
inline void PrefetchBefore(const void* node, size_t bytes) {
    const auto to = reinterpret_cast<uintptr_t>(node);
    PrefetchSpan(to - bytes, to);
}
