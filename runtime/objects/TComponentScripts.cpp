// TComponentScripts: the installed services.
#include "runtime/objects/TComponentScripts.h"

namespace {
// Holds the one installed pointer without owning it; Get returns null until Install has been
// called.
TComponentScripts* installedScripts = nullptr;
}

void TComponentScripts::Install(TComponentScripts* scripts) {
    installedScripts = scripts;
}

TComponentScripts* TComponentScripts::Get() {
    return installedScripts;
}
