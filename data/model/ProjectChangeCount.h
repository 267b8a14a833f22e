// ProjectChangeCount: one count over every change to project data in this process (values,
// names, links, orders, objects made or removed, loads and closed projects). What is built
// from project data and kept (a search's folded texts, a combo's entry list) remembers the
// count and is out of date once it has moved. Changes come from one thread at a time; other
// threads may read the count.
//
// The latest changes are also recorded, each with the object it stamped, if any: what is kept
// may then read again only the objects changed since its count, as long as every one of those
// changes stamped an object and none has left the record.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "files/TObjectId.h"

class TQuelvarine;

struct ProjectChange {
    const TQuelvarine* project = nullptr; // null for a change that stamped no object
    TObjectId object;
};

// One recorded change: written by the changing thread while other threads may read it, so its
// count is cleared while the rest is written, and a reader takes what it read only when the
// count read before and after is the one it asked for.
struct RecordedProjectChange {
    std::atomic<uint64_t> count{0};
    std::atomic<const TQuelvarine*> project{nullptr};
    std::atomic<int32_t> object{0}; // packed
};

inline constexpr size_t kRecordedProjectChanges = 4096;
inline std::array<RecordedProjectChange, kRecordedProjectChanges> recordedProjectChanges;
inline std::atomic<uint64_t> projectChangeCount{0};

// A plain increment, not a locked one: writers take turns, and a setter stays cheap.
inline void CountProjectChange(const TQuelvarine* project = nullptr, const TObjectId& object = {}) {
    const uint64_t count = projectChangeCount.load(std::memory_order_relaxed) + 1;
    RecordedProjectChange& slot = recordedProjectChanges[count % kRecordedProjectChanges];
    slot.count.store(0, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    slot.project.store(project, std::memory_order_relaxed);
    slot.object.store(object.ToPacked(), std::memory_order_relaxed);
    slot.count.store(count, std::memory_order_release);
    projectChangeCount.store(count, std::memory_order_release);
}

inline uint64_t GetProjectChangeCount() {
    return projectChangeCount.load(std::memory_order_acquire);
}

// The change that moved the count to count, while it is still recorded.
inline bool FindProjectChange(uint64_t count, ProjectChange& change) {
    const RecordedProjectChange& slot = recordedProjectChanges[count % kRecordedProjectChanges];
    if (slot.count.load(std::memory_order_acquire) != count) return false;
    change.project = slot.project.load(std::memory_order_relaxed);
    change.object = TObjectId::FromPacked(slot.object.load(std::memory_order_relaxed));
    std::atomic_thread_fence(std::memory_order_acquire);
    return slot.count.load(std::memory_order_relaxed) == count;
}
