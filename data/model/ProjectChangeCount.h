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
    uint64_t count = 0;              // the count just after the change
    const TQuelvarine* project = nullptr; // null for a change that stamped no object
    TObjectId object;
};

inline constexpr size_t kRecordedProjectChanges = 4096;
inline std::array<ProjectChange, kRecordedProjectChanges> recordedProjectChanges;
inline std::atomic<uint64_t> projectChangeCount{0};

// A plain increment, not a locked one: writers take turns, and a setter stays cheap.
inline void CountProjectChange(const TQuelvarine* project = nullptr, const TObjectId& object = {}) {
    const uint64_t count = projectChangeCount.load(std::memory_order_relaxed) + 1;
    recordedProjectChanges[count % kRecordedProjectChanges] = {count, project, object};
    projectChangeCount.store(count, std::memory_order_release);
}

inline uint64_t GetProjectChangeCount() {
    return projectChangeCount.load(std::memory_order_acquire);
}

// The recorded change that moved the count to count, if it is still recorded.
inline const ProjectChange* FindProjectChange(uint64_t count) {
    const ProjectChange& change = recordedProjectChanges[count % kRecordedProjectChanges];
    return change.count == count ? &change : nullptr;
}
