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
    std::snprintf(label, sizeof label, "Frame %zu %.1fms", frames.size() + 1, ms);
    const size_t index = frames.size();
    frames.push_back({std::move(payload), ms});
    labels.emplace_back(label);
    times.push_back(ms);
    sortedIndex.Insert(index, ms);
}

void ProfileStore::SetLuaProfile(std::string payload) {
    luaProfileText = std::move(payload);
    ++luaProfilesOfThisPlayer;
}

void ProfileStore::ClearFrames() {
    luaProfilesOfThisPlayer = 0;
    frames.clear();
    labels.clear();
    times.clear();
    sortedIndex.clear();
}
