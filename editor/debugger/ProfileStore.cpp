#include "editor/debugger/ProfileStore.h"

#include <cstdio>
#include <utility>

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
    std::snprintf(label, sizeof label, "Frame %llu %.1fms", static_cast<unsigned long long>(dropped + frames.size() + 1), ms);
    const size_t index = frames.size();
    payloadBytes += payload.size();
    frames.push_back({std::move(payload), ms});
    labels.emplace_back(label);
    times.push_back(ms);
    sortedIndex.Insert(index, ms);
    if (frames.size() > kMaxFrames || payloadBytes - frames.back().payload.size() > kMaxPayloadBytes) DropOldest();
}

void ProfileStore::DropOldest() {
    size_t drop = 0;
    while (drop + 1 < frames.size() &&
           (frames.size() - drop > kMaxFrames / 4 * 3 ||
            payloadBytes - frames.back().payload.size() > kMaxPayloadBytes / 4 * 3))
        payloadBytes -= frames[drop++].payload.size();
    const auto from = ptrdiff_t(drop);
    frames.erase(frames.begin(), frames.begin() + from);
    labels.erase(labels.begin(), labels.begin() + from);
    times.erase(times.begin(), times.begin() + from);
    // The ranking holds arrival indexes: it is made anew for the frames kept.
    sortedIndex.clear();
    for (size_t i = 0; i < times.size(); ++i)
        sortedIndex.Insert(i, times[i]);
    dropped += drop;
}

void ProfileStore::SetLuaProfile(std::string payload) {
    luaProfileText = std::move(payload);
    ++luaProfilesOfThisPlayer;
}

void ProfileStore::ClearFrames() {
    dropped = 0;
    payloadBytes = 0;
    luaProfilesOfThisPlayer = 0;
    frames.clear();
    labels.clear();
    times.clear();
    sortedIndex.clear();
}
