// MovieClock: one of a movie's three clocks (audio, video, external). The sound and decoder
// threads write them while the owner's thread reads them, so each clock keeps its values
// under a small lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

// Seconds of a monotonic clock.
double MovieNow();

class MovieClock {
public:
    // The clock reads unknown while its serial differs from the queue's (after a seek).
    void Init(const std::atomic<int32_t>* queueSerial);
    // NaN while unknown.
    double Get() const;
    void Set(double pts, int32_t serial) { SetAt(pts, serial, MovieNow()); }
    void SetAt(double pts, int32_t serial, double time);
    void SetPaused(bool paused);
    int32_t Serial() const;
    // The time last set, without the drift since.
    double Pts() const;
    double LastUpdated() const;
    // Follows another clock when it is known and far apart (the external clock).
    void SyncTo(const MovieClock& other);

private:
    double GetLocked(double now) const;

    mutable std::mutex mutex_;
    double pts_ = 0, ptsDrift_ = 0, lastUpdated_ = 0;
    int32_t serial_ = -1;
    bool paused_ = false;
    const std::atomic<int32_t>* queueSerial_ = nullptr;
};
