// The parse arena: chunks of the heap, and a header before each block telling whose it is.
#include "script/grammar/ParseArena.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform/MemoryFunctions.h"

namespace {

// A chunk is aligned to its size and may be backed by one large page: the first parse of a
// process (a game's load) then takes one page fault per chunk instead of one per 4 KB page. The
// first parse of a 20,000-line unit took three times as long as a later one, most of it in page
// faults.
constexpr size_t kChunkSize = 2 << 20;
// Chunks kept by a thread for its next parse once an arena ends, so that a parse starts on
// memory already mapped: as many as a unit of some 20,000 lines takes (15).
constexpr size_t kSpareChunks = 16;

struct SpareChunks {
    std::vector<void*> chunks;
    ~SpareChunks() {
        for (void* chunk : chunks)
            std::free(chunk);
    }
};

thread_local SpareChunks parseArenaSpare;

} // namespace

ParseArena::ParseArena() : previous(current) {
    current = this;
}

ParseArena::~ParseArena() {
    current = previous;
    for (const Chunk& chunk : chunks) {
        if (chunk.size == kChunkSize && parseArenaSpare.chunks.size() < kSpareChunks)
            parseArenaSpare.chunks.push_back(chunk.start);
        else
            std::free(chunk.start);
    }
}

void ParseArena::Rewind(const Mark& mark) {
    ParseArena* arena = current;
    if (arena == nullptr) return;
    const Chunk* last = mark.chunks > 0 ? &arena->chunks[mark.chunks - 1] : nullptr;
    char* const end = last ? last->start + last->size : nullptr;
#if defined(__SANITIZE_ADDRESS__)
    for (size_t i = mark.chunks; i < arena->inUse; ++i)
        __asan_poison_memory_region(arena->chunks[i].start, arena->chunks[i].size);
    if (last) __asan_poison_memory_region(mark.next, size_t(end - mark.next));
#endif
    arena->inUse = mark.chunks;
    arena->next = mark.next;
    arena->end = end;
}

void ParseArena::NewChunk(size_t needed) {
    // A chunk let go by a rewind is taken again where it is large enough.
    if (inUse == chunks.size() || chunks[inUse].size < needed) {
        const size_t chunkSize = (needed + kChunkSize - 1) & ~(kChunkSize - 1);
        void* chunk = nullptr;
        if (chunkSize == kChunkSize && !parseArenaSpare.chunks.empty()) {
            chunk = parseArenaSpare.chunks.back();
            parseArenaSpare.chunks.pop_back();
        } else {
            chunk = std::aligned_alloc(kChunkSize, chunkSize);
            if (chunk == nullptr) throw std::bad_alloc();
            AdviseHugePages(chunk, chunkSize);
        }
        chunks.insert(chunks.begin() + static_cast<std::ptrdiff_t>(inUse),
                      Chunk{static_cast<char*>(chunk), chunkSize});
    }
    const Chunk& chunk = chunks[inUse++];
    next = chunk.start;
    end = chunk.start + chunk.size;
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
