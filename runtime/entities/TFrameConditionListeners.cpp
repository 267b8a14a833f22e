// The installed frame condition listener list.
#include "runtime/entities/TFrameConditionListeners.h"

namespace {
// Keeps the one installed listener list for the whole process; Get returns null until Install is
// called.
TFrameConditionListeners* installedListeners = nullptr;
}

void TFrameConditionListeners::Install(TFrameConditionListeners* listeners) {
    installedListeners = listeners;
}
TFrameConditionListeners* TFrameConditionListeners::Get() {
    return installedListeners;
}
