// Test helper: runs a piece of work in a child process whose memory may not grow past a ceiling,
// and tells whether the work ended within it. The address sanitizer reserves terabytes of
// address space up front, so that an address-space limit (setrlimit) would stop nothing: under
// it the sanitizer's allocation hooks count the live heap instead, and the child ends the moment
// it passes the ceiling; without it, RLIMIT_AS is set to the child's address space plus the ceiling.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <functional>

namespace memoryceiling {

constexpr int kOverCeiling = 77;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's interface (its header is clang's).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void*);

inline std::atomic<long long> live{0};
inline long long ceiling = 0;
inline void Allocated(const volatile void*, size_t size) {
    if (live.fetch_add((long long)size) + (long long)size > ceiling) _exit(kOverCeiling);
}
inline void Freed(const volatile void* block) {
    live.fetch_sub((long long)__sanitizer_get_allocated_size(block));
}
inline void Limit(size_t bytes) {
    ceiling = (long long)bytes;
    __sanitizer_install_malloc_and_free_hooks(Allocated, Freed);
}
#else
inline void Limit(size_t bytes) {
    size_t pages = 0, resident = 0;
    if (FILE* status = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(status, "%zu %zu", &pages, &resident) != 2) pages = 0;
        std::fclose(status);
    }
    const rlimit limit{pages * size_t(sysconf(_SC_PAGESIZE)) + bytes, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
}
#endif

} // namespace memoryceiling

// True when work ran to its end in a child that never held more than ceiling bytes beyond
// what it started with; the child's failures (a failed allocation, a crash) count as false.
inline bool RunsWithinMemory(size_t ceiling, const std::function<void()>& work) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        memoryceiling::Limit(ceiling);
        work();
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
