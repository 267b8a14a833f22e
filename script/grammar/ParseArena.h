// Memory for the objects of one parse (tokens, parse-tree contexts), taken in large chunks and
// given back all at once when the parse ends, in place of one heap block per object. An arena
// serves the thread that made it, from its construction to its end; what is made while no arena
// is in use comes from the heap as usual. Objects from an arena must be gone (or never used
// again) when it ends; their own destructors still run as usual.
#pragma once

#include <cstddef>
#include <vector>

class ParseArena {
public:
    ParseArena();  // becomes the thread's arena
    ~ParseArena(); // the one it replaced is the thread's arena again
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;

    // From the thread's arena, else from the heap; aligned for any object.
    static void* Allocate(size_t size);
    // What Allocate gave: heap memory is freed at once, arena memory with its arena.
    static void Release(void* memory) noexcept;

private:
    void* Take(size_t size);

    ParseArena* previous;
    std::vector<void*> chunks;
    char* next = nullptr; // the free part of the last chunk
    char* end = nullptr;
};

// Base of classes whose objects come from the thread's arena while one is in use.
struct ParseArenaObject {
    static void* operator new(size_t size) { return ParseArena::Allocate(size); }
    static void operator delete(void* memory) noexcept { ParseArena::Release(memory); }
};
