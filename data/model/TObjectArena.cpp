// TObjectArena: bump allocation in blocks, freed together with the last reference.
#include "data/model/TObjectArena.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

// Small enough for the allocator to recycle the blocks of a project it cleared (larger ones
// are mapped afresh each time, and every first touch of a page then faults), large enough to
// hold thousands of objects.
constexpr size_t kBlockBytes = size_t(1) << 20;

} // namespace

TObjectArena* TObjectArena::Create() {
    return new TObjectArena();
}

TObjectArena::~TObjectArena() {
    for (char* block : blocks)
        ::operator delete(block);
}

void TObjectArena::Release() {
    if (references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void TObjectArena::AddBlock(size_t bytes) {
    // The allocator's blocks are aligned for any value.
    char* block = static_cast<char*>(::operator new(bytes));
    blocks.push_back(block);
    next = block;
    end = block + bytes;
}

void* TObjectArena::Allocate(size_t bytes, size_t alignment) {
    const auto aligned = [alignment](char* at) {
        return reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(at) + alignment - 1) & ~(alignment - 1));
    };
    char* at = aligned(next);
    if (at > end || size_t(end - at) < bytes) {
        AddBlock(std::max(bytes + alignment, kBlockBytes));
        at = aligned(next);
    }
    next = at + bytes;
    return at;
}
