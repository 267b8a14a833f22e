// ProfilerSections: the named timing sections of the in-game profiler as the picture code
// opens them. The developer tools install their profiler at start-up, before the preloader
// threads run; the threads call it too, so it must take calls from several threads. With
// none installed the calls do nothing; replacing it waits for the calls in progress.
#pragma once

#include <cstdint>
#include <string>

enum ProfilerCategory : int32_t {
    PROFILE_PICTURES = 1, // picture creation and waits
    PROFILE_READING = 3,
    PROFILE_BLOCKED = 4,
    PROFILE_WAIT = 6,
};

// The calling thread's own timing stack; a preloader thread's slot is its index.
inline constexpr int32_t kProfilerOwnSlot = -1;

class TProfilerSections {
public:
    virtual ~TProfilerSections() = default;
    virtual void BeginSection(int32_t category, const std::string& name, int32_t slot) = 0;
    virtual void EndSection(int32_t category, int32_t slot) = 0;
};

void SetProfilerSections(TProfilerSections* profiler);
// The name is the two texts joined, built only when a profiler is installed.
void ProfilerBeginSection(int32_t category, const char* name, int32_t slot, const char* suffix = "");
void ProfilerEndSection(int32_t category, int32_t slot);
