// An hour of a profiling player's frames at 60 per second through the profiler's stores: each
// frame report stored as the session pump stores it, then the frame list's rows and the frame
// graph as a main-loop turn asks for them. Timed and measured per minute: the cost per frame and
// the heap bytes per frame of the first minute and of the last one, which should be alike.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/debugger/ProfileStore.h"
#include "editor/debugger/view/ProfilerView.h"
#include "gui/widgets/ScrollBar.h"
#include "gui/widgets/Viewport.h"

namespace {

constexpr int kFramesPerMinute = 60 * 60;
constexpr int kMinutes = 60;
constexpr uint64_t kListRows = 40;

// A frame report as a game's turn gives it: a script, its drawing and actions on the main
// thread, two picture loads on workers; the times jitter around 16 ms with a spike now and then.
std::string FrameReport(uint32_t frame) {
    const uint32_t noise = frame * 2654435761u >> 20;
    const double ms = frame % 600 == 0 ? 55.0 + noise % 40 : 12.0 + double(noise % 900) / 100;
    char text[512];
    std::snprintf(text, sizeof text,
                  "%f;3;2;%f;0.100000;19;scripts/room3.lua:12;1;2;%f;0.200000;8;OnUpdate;0;"
                  "3;%f;%f;7;Drawing;0;4;0.300000;%f;11;Walk to door;0;"
                  "2;1;0;2.500000;1.000000;16;pictures/hero.png;1;1;1.800000;2.000000;17;pictures/scene.png;",
                  ms, ms * 0.3, ms * 0.2, ms * 0.6, ms * 0.3, ms * 0.9);
    return text;
}

size_t HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_HourOfProfileFrames(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ProfileDataProvider list;
    Viewport graph;
    graph.SetRect({0, 0, 1200, 100});
    ScrollBar scroll(0);
    ProfilerView().graphScroll = &scroll;
    std::vector<std::string> reports(kFramesPerMinute);
    double firstNs = 0, lastNs = 0, firstBytes = 0, lastBytes = 0;
    for (auto _ : state) {
        Profiles().ClearFrames();
        ProfilerState() = ProfilerViewState();
        double hour = 0;
        for (int minute = 0; minute < kMinutes; ++minute) {
            for (int n = 0; n < kFramesPerMinute; ++n)
                reports[size_t(n)] = FrameReport(uint32_t(minute * kFramesPerMinute + n));
            const size_t heapBefore = HeapBytes();
            const Clock::time_point start = Clock::now();
            for (const std::string& report : reports) {
                Profiles().AddFrame(report);
                const uint64_t rows = std::min(list.GetCount(false), kListRows);
                for (uint64_t row = 0; row < rows; ++row)
                    benchmark::DoNotOptimize(list.GetText(row));
                PaintFrameGraph(&graph);
            }
            const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
            const double bytes = double(HeapBytes() - heapBefore);
            hour += ns;
            if (minute == 0) firstNs = ns, firstBytes = bytes;
            if (minute == kMinutes - 1) lastNs = ns, lastBytes = bytes;
        }
        state.SetIterationTime(hour / 1e9);
    }
    state.counters["first_min_ns_per_frame"] = firstNs / kFramesPerMinute;
    state.counters["last_min_ns_per_frame"] = lastNs / kFramesPerMinute;
    state.counters["last_to_first"] = lastNs / firstNs;
    state.counters["first_min_bytes_per_frame"] = firstBytes / kFramesPerMinute;
    state.counters["last_min_bytes_per_frame"] = lastBytes / kFramesPerMinute;
    ProfilerView().graphScroll = nullptr;
    Profiles() = ProfileStore();
}
BENCHMARK(BM_HourOfProfileFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace
