// ProfileStore: the frame profiles and the Lua profile a profiling player sent, kept for the
// whole editor run so that a rebuilt profiler view shows them at once: each frame's payload and
// time, its list label, and the frames ranked by time, longest first. Main thread.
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
    std::vector<ProfileFrame> frames;
    std::vector<std::string> labels; // "Frame %d %.1fms", counted from 1 since the player connected
    std::vector<double> times;
    // Indexes into frames, longest time first; equal times keep their arrival order.
    FrameRanking sortedIndex;
    std::string luaProfileText;
    // The Lua profiles the connected player sent: it sends the profile so far while it runs.
    int32_t luaProfilesOfThisPlayer = 0;

    void AddFrame(std::string payload);
    void SetLuaProfile(std::string payload);
    // A new player's frames start from nothing, and its first Lua profile is its first.
    void ClearFrames();
};

ProfileStore& Profiles();
