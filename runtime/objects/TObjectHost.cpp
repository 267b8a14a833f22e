// TObjectHost: the installed host.
#include "runtime/objects/TObjectHost.h"

namespace {
// Holds one process-wide host pointer that Install overwrites and Get returns unchanged.
TObjectHost* installedHost = nullptr;
}

void TObjectHost::Install(TObjectHost* host) {
    installedHost = host;
}

TObjectHost* TObjectHost::Get() {
    return installedHost;
}
