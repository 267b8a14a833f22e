// TStopWatch: a millisecond stop watch over the high-resolution counter; readings are
// truncated to whole milliseconds.
#pragma once

#include <cstdint>

class TStopWatch {
public:
    TStopWatch();

    void Start() { start = ReadMilliseconds(); }
    int32_t Time() const { return static_cast<int32_t>(ReadMilliseconds() - start); }
    // The measured time shrinks by ms.
    void Shift(int64_t ms) { start += ms; }

private:
    int64_t ReadMilliseconds() const;

    int64_t start = 0;
    int64_t ticksPerMillisecond = 1;
};
