// The installed script host.
#include "runtime/actions/TActionScriptHost.h"

namespace {
TActionScriptHost* installed = nullptr;
}

void TActionScriptHost::Install(TActionScriptHost* host) {
    installed = host;
}
TActionScriptHost* TActionScriptHost::Get() {
    return installed;
}
