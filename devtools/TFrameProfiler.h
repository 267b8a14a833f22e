// TFrameProfiler: frame profiling for the editor's profile view (the player's "-prof frame").
// The engine opens and closes named sections around its work; each is timed from the frame's
// start. Sections of the main thread form a tree, those of worker threads (by their slot) a flat
// list. EndFrame sends the frame as one "PFFR" report over the debugger link and starts the next.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "graphics/pictures/ProfilerSections.h"

class TFrameProfiler final : public TProfilerSections {
public:
    // The creating thread is the main thread; the first frame starts now.
    TFrameProfiler();
    ~TFrameProfiler() override;
    TFrameProfiler(const TFrameProfiler&) = delete;
    TFrameProfiler& operator=(const TFrameProfiler&) = delete;

    // Slot < 0: the main thread (calls from other threads with it are dropped); else a worker's slot.
    void BeginSection(int32_t category, const std::string& name, int32_t slot) override;
    void EndSection(int32_t category, int32_t slot) override;

    // The frame's report: "%f;" total of the root sections, the main-thread tree, the worker list.
    // Its sections are released and the next frame starts. Sections still open end here.
    std::string TakeFrameReport();
    // Sends TakeFrameReport as "PFFR"; without a debugger connection the report is dropped.
    void EndFrame();

private:
    using Clock = std::chrono::steady_clock;
    struct Section {
        int32_t category = 0;
        int32_t thread = -1;
        std::string name;
        Clock::time_point started;
        double start = 0;    // ms from the frame start
        double duration = 0; // ms; 0 while open
        std::vector<std::unique_ptr<Section>> children;
    };

    static void SortByDuration(std::vector<std::unique_ptr<Section>>& sections, int levels);
    static void WriteSectionTree(const std::vector<std::unique_ptr<Section>>& sections, std::string& out);
    double MsSinceFrameStart(Clock::time_point now) const;

    std::thread::id mainThread;
    // Workers read it without the lock; a section begun while a frame ends may count from either.
    std::atomic<Clock::rep> frameStart;
    std::vector<std::unique_ptr<Section>> roots;
    std::vector<Section*> open;
    std::mutex workerLock;
    std::vector<std::unique_ptr<Section>> workers;
};
