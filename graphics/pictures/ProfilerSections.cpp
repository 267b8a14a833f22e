// The installed profiler of the picture code.
#include "graphics/pictures/ProfilerSections.h"

#include <atomic>

namespace {
std::atomic<TProfilerSections*> installed = nullptr;
}

void SetProfilerSections(TProfilerSections* profiler) { installed = profiler; }

void ProfilerBeginSection(int32_t category, const char* name, int32_t slot, const char* suffix) {
    if (TProfilerSections* profiler = installed) profiler->BeginSection(category, std::string(name) + suffix, slot);
}

void ProfilerEndSection(int32_t category, int32_t slot) {
    if (TProfilerSections* profiler = installed) profiler->EndSection(category, slot);
}
