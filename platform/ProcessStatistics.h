// ProcessStatistics: the operating system's figures on this process and the whole machine
// that the statistics overlay shows: processor times and private memory.
#pragma once

#include <cstdint>

// Times in 100 ns units. The system's kernel time includes its idle time, so kernel + user is
// all the time of all processors.
struct TProcessorTimes {
    uint64_t kernel = 0;
    uint64_t user = 0;
};

// The machine's summed processor times; false when they cannot be read.
bool ReadSystemTimes(TProcessorTimes& times);
// This process's processor times; false when they cannot be read.
bool ReadProcessTimes(TProcessorTimes& times);
// Memory that only this process holds (anonymous resident and swapped pages), in bytes; 0
// when it cannot be read.
uint64_t ReadPrivateBytes();
