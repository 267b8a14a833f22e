// The developer console's trace set as the runtime reads it: informational messages about
// actions and animations are written only while their bit is on. The developer tools set it.
#pragma once

#include <cstdint>

#include "platform/MessageLog.h"

constexpr int32_t kTraceAnimations = 1;
constexpr int32_t kTraceActions = 2;

void SetTraceFlags(int32_t flags);
int32_t GetTraceFlags();
inline bool IsActionTraceOn() {
    return (GetTraceFlags() & kTraceActions) != 0;
}

// A message about animations, written only while their trace bit is on.
template <class... Args> void TraceAnimations(int32_t level, const char16_t* format, const Args&... args) {
    if ((GetTraceFlags() & kTraceAnimations) != 0 && LogLevelEnabled(level))
        LogPrintf(level, format, args...);
}
