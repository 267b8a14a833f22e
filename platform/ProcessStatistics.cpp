// Processor times from /proc/stat and getrusage, private memory from /proc/self/status.
#include "platform/ProcessStatistics.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr uint64_t kUnitsPerSecond = 10000000; // 100 ns

uint64_t TimevalUnits(const timeval& value) {
    // Seconds and microseconds are joined into 100 ns units: 2 s and 500000 us give 20000000 +
    // 5000000 = 25000000.
    return uint64_t(value.tv_sec) * kUnitsPerSecond + uint64_t(value.tv_usec) * 10;
}

// The kB figure of a "Name:   123 kB" line of /proc/self/status; 0 when absent.
uint64_t StatusKilobytes(const char* text, const char* name) {
    const char* found = std::strstr(text, name);
    if (!found) return 0;
    unsigned long long kilobytes = 0;
    // The blank in the format skips whatever spaces or tabs follow the name. A line without a
    // number counts as 0, like a missing one.
    return std::sscanf(found + std::strlen(name), " %llu", &kilobytes) == 1 ? kilobytes : 0;
}

} // namespace

bool ReadSystemTimes(TProcessorTimes& times) {
    FILE* file = std::fopen("/proc/stat", "r");
    if (!file) return false;
    unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
    // The first line of /proc/stat holds the sums over all processors, counted in clock ticks.
    const int read = std::fscanf(file, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &user, &nice, &system,
                                 &idle, &iowait, &irq, &softirq, &steal);
    std::fclose(file);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    // Four fields are enough: those after idle keep their initial 0 when the line is shorter. The
    // tick rate is checked because the next line divides by it.
    if (read < 4 || ticksPerSecond <= 0) return false;
    // At 100 ticks per second one tick is 10000000 / 100 = 100000 units.
    const uint64_t unitsPerTick = kUnitsPerSecond / uint64_t(ticksPerSecond);
    times.user = (user + nice) * unitsPerTick;
    times.kernel = (system + idle + iowait + irq + softirq + steal) * unitsPerTick;
    return true;
}

bool ReadProcessTimes(TProcessorTimes& times) {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return false;
    times.kernel = TimevalUnits(usage.ru_stime);
    times.user = TimevalUnits(usage.ru_utime);
    return true;
}

uint64_t ReadPrivateBytes() {
    FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return 0;
    char text[8192];
    // One byte is held back for the terminating zero, which the strstr search needs.
    const size_t size = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[size] = 0;
    // The figures are in kB: 2000 resident and 48 swapped give 2048 * 1024 = 2097152 bytes.
    return (StatusKilobytes(text, "RssAnon:") + StatusKilobytes(text, "VmSwap:")) * 1024;
}
