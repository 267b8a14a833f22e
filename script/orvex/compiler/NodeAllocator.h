// NodeAllocator: the memory of syntax-tree nodes. A unit's tree is hundreds of thousands of small
// nodes, made together and mostly freed together: they are carved from large chunks of the
// thread that makes them, and a chunk goes back to the heap when the last of its blocks is
// freed, by whichever thread frees it. Ownership is unchanged: a node is deleted as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

class NodeAllocator {
public:
    // Aligned as the heap aligns; a block larger than a chunk can usefully hold comes from the
    // heap alone.
    static void* Allocate(size_t size);
    static void Release(void* block) noexcept;
    // Chunks not yet given back, for the allocator's tests.
    static size_t LiveChunks();
};

// A standard allocator over the same chunks, for the lists that nodes and the types they hold
// keep (a type's arguments): they are made and freed with their nodes.
template <class T> struct NodeAllocation {
    using value_type = T;
    NodeAllocation() = default;
    template <class U> NodeAllocation(const NodeAllocation<U>&) noexcept {}
    T* allocate(size_t count) {
        if (count > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(NodeAllocator::Allocate(count * sizeof(T)));
    }
    void deallocate(T* block, size_t) noexcept { NodeAllocator::Release(block); }
    template <class U> bool operator==(const NodeAllocation<U>&) const noexcept { return true; }
};
