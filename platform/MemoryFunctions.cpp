#include "platform/MemoryFunctions.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#ifdef __linux__
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace {

constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
// What a heap grows by at once, and so what the advice covers.
constexpr size_t kHeapStep = size_t{64} << 20;

std::atomic<bool> heapsOnHugePages{false};

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
constexpr bool kSystemAllocator = true;
#else
// A sanitizer's allocator has heaps of its own, which the allocator's options do not reach.
constexpr bool kSystemAllocator = false;
#endif

#ifdef __linux__
// The end of the mapping that holds the address, or 0 when none is found.
uintptr_t MappingEnd(uintptr_t address) {
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (maps == nullptr) return 0;
    uintptr_t end = 0;
    unsigned long from = 0, to = 0;
    char line[8192]; // longer than any line: an address range, its flags and a path
    while (std::fgets(line, sizeof line, maps) != nullptr) {
        if (std::sscanf(line, "%lx-%lx", &from, &to) == 2 && address >= from && address < to) {
            end = to;
            break;
        }
    }
    std::fclose(maps);
    return end;
}

// Grows the calling thread's heap by a step if its free top is less, and advises that top.
void AdviseHeapTop() {
    // A block larger than the free top makes the heap grow, by the block and the step; freed, it
    // goes back to the top, which then starts where the block did.
    void* probe = std::malloc(size_t{1} << 20);
    if (probe == nullptr) return;
    const auto start = reinterpret_cast<uintptr_t>(probe);
    const uintptr_t end = MappingEnd(start);
    if (end > start) AdviseHugePages(probe, std::min<uintptr_t>(end - start, kHeapStep));
    std::free(probe);
}
#endif

} // namespace

void AdviseHugePages(void* memory, size_t bytes) {
#ifdef __linux__
    const auto start = reinterpret_cast<uintptr_t>(memory);
    const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (start + bytes) & ~(kHugePage - 1);
    // Only advice: where the system has no huge pages it is refused and the block stays as it was.
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)memory;
    (void)bytes;
#endif
}

void BackHeapsWithHugePages() {
#ifdef __linux__
    if (!kSystemAllocator) return;
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TOP_PAD, static_cast<int>(kHeapStep));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kHeapStep));
    heapsOnHugePages = true;
    AdviseHeapTop();
#endif
}

void AdviseHugePagesForThreadHeap() {
#ifdef __linux__
    if (heapsOnHugePages) AdviseHeapTop();
#endif
}
