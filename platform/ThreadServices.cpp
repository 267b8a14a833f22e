// SleepMilliseconds and GetProcessorCount over the C++ thread library and sysconf.
#include "platform/ThreadServices.h"

#include <chrono>
#include <thread>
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
