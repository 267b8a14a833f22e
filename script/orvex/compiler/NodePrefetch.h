// Fetching memory ahead of a walk over a syntax tree made long before, which otherwise waits on
// memory at every node. The tree creator makes a statement's nodes one after another from chunks
// of node memory, its children before itself: they mostly lie between the statement before and
// its own node.
#pragma once

#include <cstddef>

// Fetches the bytes from before up to the first of node's, when they are at most bound bytes;
// node's own first bytes otherwise (before is null, after node, or too far).
inline void PrefetchBetween(const void* before, const void* node, ptrdiff_t bound) {
    const char* from = static_cast<const char*>(before);
    const char* to = static_cast<const char*>(node);
    if (!from || to <= from || to - from > bound) from = to;
    for (const char* at = from; at <= to; at += 64)
        __builtin_prefetch(at);
}
