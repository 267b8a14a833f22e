#include "platform/MemoryFunctions.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

void AdviseHugePages(void* memory, size_t bytes) {
#ifdef __linux__
    constexpr uintptr_t hugePage = uintptr_t{2} << 20;
    const auto start = reinterpret_cast<uintptr_t>(memory);
    const uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const uintptr_t end = (start + bytes) & ~(hugePage - 1);
    // Only advice: where the system has no huge pages it is refused and the block stays as it was.
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)memory;
    (void)bytes;
#endif
}
