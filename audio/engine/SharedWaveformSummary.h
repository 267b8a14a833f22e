// SharedWaveformSummary: the waveform summary of one sound file, built on a worker thread and
// shared by every view of that file while any of them holds it. Views ask again after a
// SetFile; a file changed on disk since is read afresh.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/wxString.h"

class SharedWaveformSummary {
public:
    // Whether the worker is done with it; the fields below stay fixed from then on.
    bool Ready() const { return ready.load(std::memory_order_acquire); }
    // Until the worker is done (never call it on the worker).
    void Wait() const;

    bool read = false; // false: the file could not be read, and the lists are empty
    std::vector<int16_t> peaks;
    std::vector<uint16_t> levels;
    int32_t sampleRate = 0;
    int32_t channels = 0;
    int64_t duration = 0;
    std::atomic<bool> ready{false};
};

// The summary of the file as it stands on disk: the one that a view already holds, or a new
// one queued for the worker. Any thread. A summary that nobody holds any more when its turn
// comes is not built.
std::shared_ptr<const SharedWaveformSummary> RequestWaveformSummary(const wxString& path);
