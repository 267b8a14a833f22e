// TObjectHost: the installed host.
#include "runtime/objects/TObjectHost.h"

namespace {
TObjectHost* installed = nullptr;
}

void TObjectHost::Install(TObjectHost* host) {
    installed = host;
}

TObjectHost* TObjectHost::Get() {
    return installed;
}
