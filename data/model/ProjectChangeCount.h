// ProjectChangeCount: one count over every change to project data in this process (values,
// names, links, orders, objects made or removed, loads and closed projects). What is built
// from project data and kept (a search's folded texts, a combo's entry list) remembers the
// count and is out of date once it has moved. Changes come from one thread at a time; other
// threads may read the count.
#pragma once

#include <atomic>
#include <cstdint>

inline std::atomic<uint64_t> projectChangeCount{0};

// A plain increment, not a locked one: writers take turns, and a setter stays cheap.
inline void CountProjectChange() {
    projectChangeCount.store(projectChangeCount.load(std::memory_order_relaxed) + 1,
                             std::memory_order_release);
}

inline uint64_t GetProjectChangeCount() {
    return projectChangeCount.load(std::memory_order_acquire);
}
