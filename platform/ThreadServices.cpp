// SleepMilliseconds and the processor counts over the C++ thread library, sysconf and the
// scheduler's affinity mask.
#include "platform/ThreadServices.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <sched.h>
#include <unistd.h>

void SleepMilliseconds(int milliseconds) {
    if (milliseconds <= 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int GetProcessorCount() {
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

int GetUsableProcessorCount() {
    cpu_set_t usable;
    if (sched_getaffinity(0, sizeof usable, &usable) != 0) return GetProcessorCount();
    return std::max(CPU_COUNT(&usable), 1);
}
