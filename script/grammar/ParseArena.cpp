// The parse arena: chunks of the heap, and a header before each block telling whose it is.
#include "script/grammar/ParseArena.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr size_t kChunkSize = 1 << 20;
// Chunks kept by a thread for its next parse once an arena ends, so that a parse starts on
// memory already mapped: as many as a unit of some 20,000 lines takes (29).
constexpr size_t kSpareChunks = 32;

struct SpareChunks {
    std::vector<void*> chunks;
    ~SpareChunks() {
        for (void* chunk : chunks)
            std::free(chunk);
    }
};

thread_local SpareChunks spare;

} // namespace

ParseArena::ParseArena() : previous(current) {
    current = this;
}

ParseArena::~ParseArena() {
    current = previous;
    for (void* chunk : chunks) {
        if (spare.chunks.size() < kSpareChunks)
            spare.chunks.push_back(chunk);
        else
            std::free(chunk);
    }
}

void ParseArena::NewChunk(size_t needed) {
    const size_t chunkSize = needed > kChunkSize ? needed : kChunkSize;
    void* chunk = nullptr;
    if (chunkSize == kChunkSize && !spare.chunks.empty()) {
        chunk = spare.chunks.back();
        spare.chunks.pop_back();
    } else {
        chunk = std::aligned_alloc(16, chunkSize);
        if (chunk == nullptr) throw std::bad_alloc();
    }
    chunks.push_back(chunk);
    next = static_cast<char*>(chunk);
    end = next + chunkSize;
}

void* ParseArena::FromHeap(size_t size) {
    auto* header = static_cast<BlockHeader*>(::operator new(Rounded(size)));
    header->arena = nullptr;
    return header + 1;
}

void ParseArena::Release(void* memory) noexcept {
    if (memory == nullptr) return;
    BlockHeader* header = static_cast<BlockHeader*>(memory) - 1;
    if (header->arena == nullptr) ::operator delete(header);
}
