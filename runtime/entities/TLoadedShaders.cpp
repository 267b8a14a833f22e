// The installed shader list.
#include "runtime/entities/TLoadedShaders.h"

namespace {
// Keeps one process-wide shader list pointer, null until installed; callers must test it.
TLoadedShaders* installedShaders = nullptr;
}

void TLoadedShaders::Install(TLoadedShaders* shaders) {
    installedShaders = shaders;
}
TLoadedShaders* TLoadedShaders::Get() {
    return installedShaders;
}
