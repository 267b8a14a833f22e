// The picture code's profiler hook may be replaced while preloader threads call it.
#include "graphics/pictures/ProfilerSections.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Ends its sections slowly, and tells when a call is inside it.
class SlowProfiler : public TProfilerSections {
public:
    std::atomic<bool> inside = false, returned = false;
    void BeginSection(int32_t, const std::string&, int32_t) override {}
    void EndSection(int32_t, int32_t) override {
        inside = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        returned = true;
    }
};

} // namespace

// The owner destroys the profiler right after uninstalling it, so uninstalling must not return
// while a thread is still inside it.
TEST(ProfilerSections, UninstallingWaitsForACallInProgress) {
    SlowProfiler profiler;
    SetProfilerSections(&profiler);
    std::thread worker([] { ProfilerEndSection(PROFILE_WAIT, 0); });
    while (!profiler.inside) std::this_thread::yield();
    SetProfilerSections(nullptr);
    EXPECT_TRUE(profiler.returned);
    worker.join();
    profiler.returned = false;
    ProfilerEndSection(PROFILE_WAIT, 0);
    EXPECT_FALSE(profiler.returned);
}
