// Memory for the objects of one parse (tokens, parse-tree contexts), taken in large chunks and
// given back all at once when the parse ends, in place of one heap block per object. An arena
// serves the thread that made it, from its construction to its end; what is made while no arena
// is in use comes from the heap as usual. Objects from an arena must be gone (or never used
// again) when it ends; their own destructors still run as usual, and one whose destructor frees
// nothing may also be let go without it.
#pragma once

#include <cstddef>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

class ParseArena {
public:
    ParseArena();  // becomes the thread's arena
    ~ParseArena(); // the one it replaced is the thread's arena again
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;

    // From the thread's arena, else from the heap; aligned for any object. A parse takes a block
    // per token and per context: taking one from the current chunk is inline.
    static void* Allocate(size_t size) {
        ParseArena* arena = current;
        if (arena == nullptr) return FromHeap(size);
        const size_t needed = Rounded(size);
        if (static_cast<size_t>(arena->end - arena->next) < needed) arena->NewChunk(needed);
        auto* header = reinterpret_cast<BlockHeader*>(arena->next);
        Usable(header, needed);
        header->arena = arena;
        arena->next += needed;
        return header + 1;
    }
    // What Allocate gave: heap memory is freed at once, arena memory with its arena.
    static void Release(void* memory) noexcept;
    // Whether the thread has an arena, which then serves Allocate.
    static bool InUse() { return current != nullptr; }

    // Where the thread's arena stands, and the return there: the blocks taken since are let go
    // at once (their objects must be gone or never used again) and their memory is given out
    // again, still mapped and near in the caches. A mark holds until a return to an earlier one.
    // Without an arena in use both do nothing.
    struct Mark {
        size_t chunks = 0; // in use
        char* next = nullptr;
    };
    static Mark Position() { return current ? Mark{current->inUse, current->next} : Mark{}; }
    static void Rewind(const Mark& mark);

private:
    // Before each block: its arena, or null for a heap block. Sixteen bytes keep the block aligned.
    struct alignas(16) BlockHeader {
        ParseArena* arena;
    };
    static size_t Rounded(size_t size) { return (size + sizeof(BlockHeader) + 15) & ~size_t{15}; }
    // Under the address checker, what a rewind let go may not be read until it is given out again.
    static void Usable(void* block, size_t size) {
#if defined(__SANITIZE_ADDRESS__)
        __asan_unpoison_memory_region(block, size);
#else
        (void)block;
        (void)size;
#endif
    }
    static void* FromHeap(size_t size);
    void NewChunk(size_t needed);

    static inline thread_local ParseArena* current = nullptr;
    ParseArena* previous;
    struct Chunk {
        char* start;
        size_t size;
    };
    std::vector<Chunk> chunks; // those after the first inUse are free, for the next blocks
    size_t inUse = 0;
    char* next = nullptr; // the free part of the last chunk in use
    char* end = nullptr;
};

// Base of classes whose objects come from the thread's arena while one is in use.
struct ParseArenaObject {
    static void* operator new(size_t size) { return ParseArena::Allocate(size); }
    static void operator delete(void* memory) noexcept { ParseArena::Release(memory); }
};
