// The installed script host.
#include "runtime/actions/TActionScriptHost.h"

namespace {
TActionScriptHost* installedHost = nullptr;
}

void TActionScriptHost::Install(TActionScriptHost* host) {
    installedHost = host;
}
TActionScriptHost* TActionScriptHost::Get() {
    return installedHost;
}
