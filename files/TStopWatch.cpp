// TStopWatch: readings of the monotonic high-resolution clock.
#include "files/TStopWatch.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

int64_t ReadCounter() {
    return Clock::now().time_since_epoch().count();
}

} // namespace

TStopWatch::TStopWatch() {
    // A nanosecond clock, period 1/1000000000, gives 1000000 ticks per millisecond; the floor of 1
    // below keeps ReadMilliseconds from dividing by zero.
    const int64_t frequency = Clock::period::den / Clock::period::num;
    ticksPerMillisecond = frequency / 1000 > 0 ? frequency / 1000 : 1;
    // Start divides by ticksPerMillisecond, so it comes after that assignment.
    Start();
}

int64_t TStopWatch::ReadMilliseconds() const {
    return ReadCounter() / ticksPerMillisecond;
}
