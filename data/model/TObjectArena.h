// TObjectArena: the memory of the objects a binary project read creates and of their texts,
// taken in blocks of a mebibyte rather than one allocation per object and per text. Each
// object placed in it holds a reference, so the blocks stay until the last of them is
// released, even when a handle keeps an object beyond its project.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TObjectArena {
public:
    // A new arena holding the creator's reference.
    static TObjectArena* Create();
    TObjectArena(const TObjectArena&) = delete;
    TObjectArena& operator=(const TObjectArena&) = delete;

    void AddRef() { references.fetch_add(1, std::memory_order_relaxed); }
    // The last reference frees every block.
    void Release();

    // Uninitialised bytes at the alignment (a power of two up to that of any value). One
    // thread places at a time; the bytes stay valid while a reference is held.
    void* Allocate(size_t bytes, size_t alignment);

private:
    TObjectArena() = default;
    ~TObjectArena();
    void AddBlock(size_t bytes);

    std::vector<char*> blocks;
    char* next = nullptr;
    char* end = nullptr;
    std::atomic<int32_t> references{1};
};

// A reader's hold on the arena it fills: released when the reader is done with it.
struct ArenaRelease {
    void operator()(TObjectArena* arena) const { arena->Release(); }
};
using ArenaHold = std::unique_ptr<TObjectArena, ArenaRelease>;
