// NodeAllocator: the memory of syntax-tree nodes. A unit's tree is hundreds of thousands of small
// nodes, made together and mostly freed together: they are carved from large chunks of the
// thread that makes them, and a chunk goes back to the heap when the last of its blocks is
// freed, by whichever thread frees it. Ownership is unchanged: a node is deleted as before.
#pragma once

#include <cstddef>

class NodeAllocator {
public:
    // Aligned as the heap aligns; a block larger than a chunk can usefully hold comes from the
    // heap alone.
    static void* Allocate(size_t size);
    static void Release(void* block) noexcept;
    // Chunks not yet given back, for the allocator's tests.
    static size_t LiveChunks();
};
