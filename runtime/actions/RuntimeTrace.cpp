// The trace set.
#include "runtime/actions/RuntimeTrace.h"

namespace {
int32_t traceFlags = 0;
}

void SetTraceFlags(int32_t flags) {
    traceFlags = flags;
}
int32_t GetTraceFlags() {
    return traceFlags;
}
