// PerformanceCounters: what the player measures of itself while it runs: the average frame
// time, the process's processor load, private and estimated video memory, the memory taken by
// named stages (memory records) and a table of per-frame time slots. Process-wide; the
// processor meter may be asked from any thread, the rest from the main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wxString.h"

struct MemoryRecord {
    int64_t bytes = 0;
    wxString caption;
};

// Once per frame: the time since the last call joins the averaging window.
void UpdateFrameTimer();
// The same with the frame's time given.
void AddFrameTime(int32_t ms);
// Updated whenever a window of frames exceeds 500 ms.
float GetAverageFrameTime();
int32_t GetLastFrameTime();

// This process's share of all processors' time since the last sample, in percent; samples at
// most every 500 ms and returns -1.0 until two samples were taken.
float GetProcessCpuUsage();
uint64_t GetPrivateBytes();
// Bytes of the renderer's texture pages plus draw buffers and a full-HD frame buffer.
constexpr uint64_t kEstimatedDrawBufferBytes = 10000000, kEstimatedFrameBufferBytes = 1920 * 1080 * 4;
uint64_t EstimateVideoMemory();

// Closes the open stage (with its record when it took at least 1 MiB) and opens one with the
// caption.
void BeginMemoryCheckpoint(const wxString& caption);
// Closes the open stage; the next one is named "After " and its caption.
void LogMemoryUsage();
// The same with the private bytes given.
void LogMemoryUsageAt(uint64_t privateBytes);
void AddMemoryRecord(int64_t bytes, const wxString& caption);
// Adds the bytes to the record of the caption, or appends one.
void AccumulateMemoryRecord(const wxString& caption, int64_t bytes);
std::vector<MemoryRecord>& MemoryRecords();
const wxString& GetOpenCheckpointCaption();

// The frame timing table: 1200 rows of four time slots (slot 3: the frame's duration).
constexpr int32_t kFrameTimingRows = 1200, kFrameTimingSlots = 4;
void RecordFrameTimestamp(int32_t slot);
void FinishFrameTimestamp(int32_t slot);
// The same at the given tick.
void RecordFrameTimestampAt(int32_t slot, uint32_t nowMs);
void FinishFrameTimestampAt(int32_t slot, uint32_t nowMs);
int32_t GetFrameTimingRow();
const int32_t* GetFrameTimingSlots(int32_t row);
// Empties every table and counter (tests).
void ResetPerformanceCounters();
