// Chunked node memory. Each block is headed by its chunk. A chunk counts the blocks released
// from it against a large bias while its thread still carves from it; when the thread leaves it
// (full, or at the thread's end) the bias minus the blocks carved is taken off, and whoever
// brings the count to zero frees the chunk. Only the owning thread carves, so carving takes no
// lock; releases are atomic.
#include "script/orvex/compiler/NodeAllocator.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QEL_NODE_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_NODE_POISON 1
#endif
#endif
#ifdef QEL_NODE_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Small enough that the few nodes kept for the program's life among a unit's (the template
// instances the checks enter in the built-in table) hold little memory back.
constexpr size_t ChunkBytes = 16 * 1024;
constexpr size_t LargestCarved = 1024;
constexpr int64_t Carving = int64_t(1) << 40;
std::atomic<size_t> liveChunks{0};

struct Chunk;

// 16 bytes, so that the block after it keeps the heap's alignment.
struct alignas(16) Header {
    Chunk* chunk; // null for a block of its own from the heap
    size_t bytes; // the block's rounded size, header excluded
};

struct Chunk {
    std::atomic<int64_t> count{Carving}; // Carving minus the blocks released, until left
    int64_t carved = 0;                  // by the owning thread only
    char* next = nullptr;
    char* end = nullptr;
};

void Drop(Chunk* chunk, int64_t by) {
    if (chunk->count.fetch_sub(by, std::memory_order_acq_rel) != by) return;
    chunk->~Chunk();
    std::free(chunk);
    liveChunks.fetch_sub(1, std::memory_order_relaxed);
}

void Leave(Chunk* chunk) { Drop(chunk, Carving - chunk->carved); }

Chunk* NewChunk() {
    void* memory = std::malloc(ChunkBytes);
    if (!memory) throw std::bad_alloc();
    liveChunks.fetch_add(1, std::memory_order_relaxed);
    auto* chunk = new (memory) Chunk;
    constexpr size_t start = (sizeof(Chunk) + alignof(Header) - 1) / alignof(Header) * alignof(Header);
    chunk->next = static_cast<char*>(memory) + start;
    chunk->end = static_cast<char*>(memory) + ChunkBytes;
    return chunk;
}

// The chunk this thread carves from. A plain pointer, so that reading it costs no call; the
// object that leaves it when the thread ends is made with the thread's first chunk.
thread_local Chunk* carving = nullptr;
struct Carver {
    ~Carver() {
        if (carving) Leave(carving);
        carving = nullptr;
    }
};

Chunk* NextChunk() {
    thread_local Carver carver;
    (void)carver;
    if (carving) Leave(carving);
    carving = nullptr; // a failed NewChunk leaves none behind
    return carving = NewChunk();
}

} // namespace

void* NodeAllocator::Allocate(size_t size) {
    const size_t bytes = (size + alignof(Header) - 1) / alignof(Header) * alignof(Header);
    const size_t need = sizeof(Header) + bytes;
    Header* header;
    if (bytes > LargestCarved) {
        header = static_cast<Header*>(std::malloc(need));
        if (!header) throw std::bad_alloc();
        header->chunk = nullptr;
    } else {
        Chunk* chunk = carving;
        if (!chunk || static_cast<size_t>(chunk->end - chunk->next) < need) chunk = NextChunk();
        header = reinterpret_cast<Header*>(chunk->next);
        chunk->next += need;
        chunk->carved++;
        header->chunk = chunk;
    }
    header->bytes = bytes;
#ifdef QEL_NODE_POISON
    ASAN_UNPOISON_MEMORY_REGION(header + 1, bytes);
#endif
    return header + 1;
}

void NodeAllocator::Release(void* block) noexcept {
    if (!block) return;
    Header* header = static_cast<Header*>(block) - 1;
    Chunk* chunk = header->chunk;
    if (!chunk) {
        std::free(header);
        return;
    }
#ifdef QEL_NODE_POISON
    // A freed node inside a live chunk is still reported when it is used.
    ASAN_POISON_MEMORY_REGION(block, header->bytes);
#endif
    Drop(chunk, 1);
}

size_t NodeAllocator::LiveChunks() { return liveChunks.load(std::memory_order_relaxed); }
