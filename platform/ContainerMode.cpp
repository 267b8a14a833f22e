// The packed-container switch.
#include "platform/ContainerMode.h"

#include <atomic>

namespace {
// Atomic, so one thread may switch it while others read it.
std::atomic<bool> g_containerMode{false};
}

bool IsContainerMode() {
    return g_containerMode.load();
}
void SetContainerMode(bool on) {
    g_containerMode.store(on);
}
