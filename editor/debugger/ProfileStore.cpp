#include "editor/debugger/ProfileStore.h"

#include <algorithm>
#include <cstdio>

#include "platform/DebugPayloadFields.h"

ProfileStore& Profiles() {
    static ProfileStore store;
    return store;
}

void ProfileStore::AddFrame(std::string payload) {
    size_t position = 0;
    double ms = 0;
    ReadRealField(payload, position, ms);
    char label[64];
    std::snprintf(label, sizeof label, "Frame %zu %.1fms", frames.size() + 1, ms);
    const size_t index = frames.size();
    frames.push_back({std::move(payload), ms});
    labels.emplace_back(label);
    times.push_back(ms);
    // Before the first frame that took less time, found by halving: an hour's frames are many.
    const auto at = std::partition_point(sortedIndex.begin(), sortedIndex.end(),
                                         [&](size_t frame) { return frames[frame].ms >= ms; });
    sortedIndex.insert(at, index);
}

void ProfileStore::ClearFrames() {
    frames.clear();
    labels.clear();
    times.clear();
    sortedIndex.clear();
}
