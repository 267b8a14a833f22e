// The installed profiler of the picture code.
#include "graphics/pictures/ProfilerSections.h"

#include <atomic>
#include <mutex>
#include <shared_mutex>

namespace {
std::atomic<TProfilerSections*> installed = nullptr;
// Calls hold it shared, so that replacing the profiler waits for the calls that already read
// it: the owner may destroy the old one as soon as it is replaced.
std::shared_mutex inUse;
} // namespace

void SetProfilerSections(TProfilerSections* profiler) {
    std::unique_lock guard(inUse);
    installed = profiler;
}

void ProfilerBeginSection(int32_t category, const char* name, int32_t slot, const char* suffix) {
    if (!installed.load(std::memory_order_relaxed)) return;
    std::shared_lock guard(inUse);
    if (TProfilerSections* profiler = installed) profiler->BeginSection(category, std::string(name) + suffix, slot);
}

void ProfilerEndSection(int32_t category, int32_t slot) {
    if (!installed.load(std::memory_order_relaxed)) return;
    std::shared_lock guard(inUse);
    if (TProfilerSections* profiler = installed) profiler->EndSection(category, slot);
}
