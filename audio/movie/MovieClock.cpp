// Movie clocks: a pts with the time it was set, read as pts plus the time since.
#include "audio/movie/MovieClock.h"

#include <cmath>

extern "C" {
#include <libavutil/time.h>
}

namespace {
// Clocks further apart than this are not followed smoothly.
constexpr double kNoSyncThreshold = 10.0;
} // namespace

double MovieNow() {
    return double(av_gettime_relative()) / 1000000.0;
}

// queueSerial is borrowed and must outlive the clock. A null one switches the serial check off.
void MovieClock::Init(const std::atomic<int32_t>* queueSerial) {
    std::lock_guard<std::mutex> lock(mutex_);
    queueSerial_ = queueSerial;
    paused_ = false;
    pts_ = NAN;
    lastUpdated_ = MovieNow();
    // pts_ is NaN here, so the drift is NaN too and the clock stays unknown until the first set.
    ptsDrift_ = pts_ - lastUpdated_;
    serial_ = -1;
}

double MovieClock::GetLocked(double now) const {
    if (queueSerial_ && queueSerial_->load() != serial_) return NAN;
    if (paused_) return pts_;
    // The drift already has the set time taken off: pts 5.0 set at time 100.0 stores -95.0, and at
    // time 102.5 the clock reads 7.5.
    return ptsDrift_ + now;
}

double MovieClock::Get() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return GetLocked(MovieNow());
}

void MovieClock::SetAt(double pts, int32_t serial, double time) {
    std::lock_guard<std::mutex> lock(mutex_);
    pts_ = pts;
    lastUpdated_ = time;
    ptsDrift_ = pts - time;
    serial_ = serial;
}

void MovieClock::SetPaused(bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Neither pts_ nor the drift is moved. A clock resumed without a fresh set reads ahead by the
    // length of the pause.
    paused_ = paused;
}

int32_t MovieClock::Serial() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return serial_;
}

double MovieClock::Pts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pts_;
}

double MovieClock::LastUpdated() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastUpdated_;
}

void MovieClock::SyncTo(const MovieClock& other) {
    // Each call takes and drops one clock's lock, so two clocks are never locked together and
    // cannot deadlock. With 3.0 here and 20.0 there the clock jumps to 20.0; with 8.0 there it is
    // left alone.
    const double mine = Get(), theirs = other.Get();
    if (!std::isnan(theirs) && (std::isnan(mine) || std::fabs(mine - theirs) > kNoSyncThreshold))
        Set(theirs, other.Serial());
}
