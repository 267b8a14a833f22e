/*
 * Files each frame report under one index in three parallel vectors and the ranking, and trims all
 * four together when OldestToDrop asks for it. ClearFrames starts the counts again for a new
 * player but leaves the last Lua profile's text in place.
 */
#include "editor/debugger/ProfileStore.h"

#include <cstdio>
#include <utility>

#include "editor/debugger/OldestToDrop.h"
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
    // Numbering goes on past dropped frames: with 25001 dropped and 75000 kept, the next is frame
    // 100002.
    std::snprintf(label, sizeof label, "Frame %llu %.1fms", static_cast<unsigned long long>(dropped + frames.size() + 1), ms);
    const size_t index = frames.size();
    // The size is taken before the payload is moved away.
    payloadBytes += payload.size();
    frames.push_back({std::move(payload), ms});
    labels.emplace_back(label);
    times.push_back(ms);
    sortedIndex.Insert(index, ms);
    // payloadBytes is lowered inside this call, so DropOldest leaves it alone.
    const size_t drop = OldestToDrop(frames.size(), payloadBytes, frames.back().payload.size(), kMaxFrames,
                                     kMaxPayloadBytes, [&](size_t frame) { return frames[frame].payload.size(); });
    if (drop > 0) DropOldest(drop);
}

void ProfileStore::DropOldest(size_t drop) {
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
