// TComponentScripts: the installed services.
#include "runtime/objects/TComponentScripts.h"

namespace {
TComponentScripts* installed = nullptr;
}

void TComponentScripts::Install(TComponentScripts* scripts) {
    installed = scripts;
}

TComponentScripts* TComponentScripts::Get() {
    return installed;
}
