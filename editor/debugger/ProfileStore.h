// ProfileStore: the frame profiles and the Lua profile a profiling player sent, kept for the
// whole editor run so that a rebuilt profiler view shows them at once: each frame's payload and
// time, its list label, and the frames ranked by time, longest first. A player profiles without
// end: the store keeps the newest kMaxFrames frames and kMaxPayloadBytes of their reports
// besides the newest one; past either bound the oldest go, a quarter of the bound at a time.
// Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/debugger/FrameRanking.h"

struct ProfileFrame {
    std::string payload; // one frame report as the player sent it
    double ms = 0;       // its first field, the frame's time
};

struct ProfileStore {
    static constexpr size_t kMaxFrames = 100000;
    static constexpr size_t kMaxPayloadBytes = size_t(32) << 20;

    std::vector<ProfileFrame> frames;
    std::vector<std::string> labels; // "Frame %d %.1fms", counted from 1 since the player connected
    std::vector<double> times;
    // Indexes into frames, longest time first; equal times keep their arrival order.
    FrameRanking sortedIndex;
    std::string luaProfileText;
    // The oldest frames let go of since the player connected; frame i of before is i - dropped now.
    uint64_t dropped = 0;
    // The Lua profiles the connected player sent: it sends the profile so far while it runs.
    int32_t luaProfilesOfThisPlayer = 0;

    void AddFrame(std::string payload);
    void SetLuaProfile(std::string payload);
    // A new player's frames start from nothing, and its first Lua profile is its first.
    void ClearFrames();

private:
    void DropOldest(size_t drop);
    size_t payloadBytes = 0;
};

ProfileStore& Profiles();
