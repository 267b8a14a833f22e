// The player's self-measurements and their process-wide tables.
#include "devtools/PerformanceCounters.h"

#include <array>
#include <atomic>
#include <mutex>

#include "files/TStopWatch.h"
#include "graphics/render/TTexturePage.h"
#include "platform/ProcessStatistics.h"
#include "platform/SystemServices.h"

namespace {

// The average is renewed once the frames gathered add up to more than this.
constexpr int32_t kAverageWindowMs = 500;
constexpr uint64_t kCpuSampleMs = 500;
// One MiB: a stage that changed memory by less leaves no record.
constexpr int64_t kStageRecordMinimum = 1 << 20;
// Rows that survive when the timing table is full.
constexpr int32_t kFrameRowsKept = 300;

// The average belongs to the last completed window, so it stays 0 until the first one closes.
struct FrameTimer {
    TStopWatch* stopwatch = nullptr;
    int32_t windowTotal = 0;
    int32_t windowFrames = 0;
    int32_t lastFrame = 0;
    float average = 0.0f;
};
FrameTimer g_frames;

// The percentage is atomic because callers that don't get the lock read it while a sampler may be
// writing. It is -1 until two samples have been compared.
struct CpuMeter {
    std::mutex lock; // one sampler at a time; the others take the last figure
    TProcessorTimes system, process;
    uint64_t lastSampleTick = 0;
    std::atomic<float> percent{-1.0f};
};
CpuMeter g_cpu;

// The base is the private byte count at the last measurement; the open caption names the stage
// that the next one closes.
struct MemoryStages {
    std::vector<MemoryRecord> records;
    wxString openCaption;
    uint64_t base = 0;
};
MemoryStages g_memory;

// A slot holds a start time until it is finished, and a duration from then on.
struct FrameTiming {
    std::array<std::array<int32_t, kFrameTimingSlots>, kFrameTimingRows> rows{};
    int32_t current = 0;
};
FrameTiming g_timing;

} // namespace

void UpdateFrameTimer() {
    if (!g_frames.stopwatch) {
        g_frames.stopwatch = new TStopWatch; // lives as long as the process
        g_frames.stopwatch->Start();
    }
    // On the first call the stopwatch has only just started, so the first frame counts as about 0
    // ms.
    const int32_t elapsed = g_frames.stopwatch->Time();
    g_frames.stopwatch->Start();
    AddFrameTime(elapsed);
}

void AddFrameTime(int32_t ms) {
    g_frames.windowTotal += ms;
    g_frames.lastFrame = ms;
    ++g_frames.windowFrames;
    // Frames of 16 ms reach 496 after 31 and 512 after 32, so the 32nd closes the window with an
    // average of 512 / 32 = 16.
    if (g_frames.windowTotal <= kAverageWindowMs) return;
    g_frames.average = float(g_frames.windowTotal) / float(g_frames.windowFrames);
    g_frames.windowTotal = g_frames.windowFrames = 0;
}

float GetAverageFrameTime() {
    return g_frames.average;
}

int32_t GetLastFrameTime() {
    return g_frames.lastFrame;
}

float GetProcessCpuUsage() {
    std::unique_lock<std::mutex> sampling(g_cpu.lock, std::try_to_lock);
    if (!sampling.owns_lock()) return g_cpu.percent.load();
    const uint64_t now = GetTicks();
    // A tick of 0 means that no sample exists yet, so the first call goes on to take one.
    if (g_cpu.lastSampleTick != 0 && now - g_cpu.lastSampleTick <= kCpuSampleMs) return g_cpu.percent.load();
    TProcessorTimes system, process;
    // A failed read keeps the old sample and its tick, so the next call tries again.
    if (!ReadSystemTimes(system) || !ReadProcessTimes(process)) return g_cpu.percent.load();
    const uint64_t systemTotal = system.kernel + system.user;
    const uint64_t previousTotal = g_cpu.system.kernel + g_cpu.system.user;
    // The first sample is only a baseline, and equal system totals would divide by zero. If the
    // process gained 50 units while the system gained 400, the figure is 12.5.
    if (g_cpu.lastSampleTick != 0 && systemTotal != previousTotal) {
        const double used =
            double(process.kernel + process.user) - double(g_cpu.process.kernel + g_cpu.process.user);
        g_cpu.percent = float(100.0 * used / double(systemTotal - previousTotal));
    }
    g_cpu.system = system;
    g_cpu.process = process;
    // A real tick of 0 is stored as 1, as 0 stands for no sample.
    g_cpu.lastSampleTick = now == 0 ? 1 : now;
    return g_cpu.percent.load();
}

uint64_t GetPrivateBytes() {
    return ReadPrivateBytes();
}

uint64_t EstimateVideoMemory() {
    uint64_t total = 0;
    for (const TTexturePage& page : TexturePages()) {
        const float texels = page.width * page.height;
        // A page that has dimensions but no stored size is left out of the estimate.
        if (page.sizeBytes == 0 && texels != 0) continue;
        total += uint64_t(float(page.bytesPerTexel) * texels + 256);
    }
    return total + kEstimatedDrawBufferBytes + kEstimatedFrameBufferBytes;
}

void BeginMemoryCheckpoint(const wxString& caption) {
    // The previous stage must be closed under its own caption before the new caption replaces it.
    LogMemoryUsage();
    g_memory.openCaption = caption;
}

void LogMemoryUsage() {
    LogMemoryUsageAt(GetPrivateBytes());
}

void LogMemoryUsageAt(uint64_t privateBytes) {
    // 64-bit: a stage may take more than 4 GiB.
    const int64_t delta = int64_t(privateBytes) - int64_t(g_memory.base);
    if (!g_memory.openCaption.empty()) {
        // Division truncates toward zero, so growth and shrinkage are treated alike: 1048575 bytes
        // either way give 0 and are dropped.
        if (delta / kStageRecordMinimum != 0) g_memory.records.push_back({delta, g_memory.openCaption});
        // What is used from here to the next checkpoint goes under this caption, apart from the
        // stage itself.
        g_memory.openCaption = u"After " + g_memory.openCaption;
    }
    // The base moves even when no record was made, so small changes don't add up over several
    // stages.
    g_memory.base = privateBytes;
}

void AddMemoryRecord(int64_t bytes, const wxString& caption) {
    g_memory.records.push_back({bytes, caption});
}

void AccumulateMemoryRecord(const wxString& caption, int64_t bytes) {
    // Only the first record with the caption grows; without one, a new record is added.
    for (MemoryRecord& record : g_memory.records) {
        if (record.caption != caption) continue;
        record.bytes += bytes;
        return;
    }
    AddMemoryRecord(bytes, caption);
}

// The list itself, open to changes by the caller; adding a record may move the elements.
std::vector<MemoryRecord>& MemoryRecords() {
    return g_memory.records;
}

const wxString& GetOpenCheckpointCaption() {
    return g_memory.openCaption;
}

void RecordFrameTimestamp(int32_t slot) {
    RecordFrameTimestampAt(slot, uint32_t(GetTicks()));
}

void FinishFrameTimestamp(int32_t slot) {
    FinishFrameTimestampAt(slot, uint32_t(GetTicks()));
}

void RecordFrameTimestampAt(int32_t slot, uint32_t nowMs) {
    if (slot < 0 || slot >= kFrameTimingSlots) return;
    g_timing.rows[size_t(g_timing.current)][size_t(slot)] = int32_t(nowMs);
}

void FinishFrameTimestampAt(int32_t slot, uint32_t nowMs) {
    if (slot < 0 || slot >= kFrameTimingSlots) return;
    int32_t& value = g_timing.rows[size_t(g_timing.current)][size_t(slot)];
    // Unsigned subtraction stays right when the 32-bit tick wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    value = int32_t(nowMs - uint32_t(value));
    // Finishing slot 3 ends the row, so the row's other slots must be finished before it.
    if (slot != 3) return;
    if (++g_timing.current == kFrameTimingRows) {
        // The newest rows move to the front and the graph goes on from there.
        const int32_t first = kFrameTimingRows - kFrameRowsKept;
        // The ranges may overlap; a forward copy toward the front reads each row before
        // overwriting it.
        std::copy(g_timing.rows.begin() + first, g_timing.rows.end(), g_timing.rows.begin());
        std::fill(g_timing.rows.begin() + kFrameRowsKept, g_timing.rows.end(),
                  std::array<int32_t, kFrameTimingSlots>{});
        g_timing.current = kFrameRowsKept;
    }
    g_timing.rows[size_t(g_timing.current)][2] = 0;
}

int32_t GetFrameTimingRow() {
    return g_timing.current;
}

// The row is not checked and must lie within the table. The pointer stays valid, but its contents
// change when the rows are moved.
const int32_t* GetFrameTimingSlots(int32_t row) {
    return g_timing.rows[size_t(row)].data();
}

void ResetPerformanceCounters() {
    g_frames.windowTotal = g_frames.windowFrames = g_frames.lastFrame = 0;
    g_frames.average = 0.0f;
    {
        // Waits for a running sample instead of skipping, so that its result can't land after the
        // reset.
        std::lock_guard<std::mutex> sampling(g_cpu.lock);
        // Makes the next sample a baseline again; the old processor times are then ignored.
        g_cpu.lastSampleTick = 0;
        g_cpu.percent = -1.0f;
    }
    g_memory = MemoryStages();
    g_timing.rows = {};
    g_timing.current = 0;
}
