// The installed frame condition listener list.
#include "runtime/entities/TFrameConditionListeners.h"

namespace {
TFrameConditionListeners* installed = nullptr;
}

void TFrameConditionListeners::Install(TFrameConditionListeners* listeners) {
    installed = listeners;
}
TFrameConditionListeners* TFrameConditionListeners::Get() {
    return installed;
}
