// Clock functions over the C library.
#include "platform/ClockFunctions.h"

int64_t GetCurrentTimeSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

std::tm* GetLocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    return std::localtime(&now);
}

// localtime_r fills the caller's own record, so threads do not overwrite each other's result.
std::tm* ToLocalTime(const int64_t* time, std::tm* out) {
    if (!time || !out) return nullptr;
    const std::time_t value = static_cast<std::time_t>(*time);
    return ::localtime_r(&value, out);
}

int32_t GetCurrentLocalYear() {
    const int64_t now = GetCurrentTimeSeconds();
    std::tm local{};
    // tm_year counts from 1900, so 124 gives 2024. A failed conversion gives 1970.
    return ToLocalTime(&now, &local) ? local.tm_year + 1900 : 1970;
}
