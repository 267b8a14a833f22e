// The installed profiler of the picture code.
#include "graphics/pictures/ProfilerSections.h"

#include <atomic>
#include <mutex>
#include <shared_mutex>

namespace {
std::atomic<TProfilerSections*> installedSections = nullptr;
// Calls hold it shared, so that replacing the profiler waits for the calls that already read
// it: the owner may destroy the old one as soon as it is replaced.
std::shared_mutex inUse;
} // namespace

void SetProfilerSections(TProfilerSections* profiler) {
    std::unique_lock guard(inUse);
    installedSections = profiler;
}

void ProfilerBeginSection(int32_t category, const char* name, int32_t slot, const char* suffix) {
    if (!installedSections.load(std::memory_order_relaxed)) return;
    std::shared_lock guard(inUse);
    if (TProfilerSections* profiler = installedSections)
        profiler->BeginSection(category, std::string(name) + suffix, slot);
}

void ProfilerEndSection(int32_t category, int32_t slot) {
    if (!installedSections.load(std::memory_order_relaxed)) return;
    std::shared_lock guard(inUse);
    if (TProfilerSections* profiler = installedSections) profiler->EndSection(category, slot);
}
