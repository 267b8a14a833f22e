// The installed shader list.
#include "runtime/entities/TLoadedShaders.h"

namespace {
TLoadedShaders* installed = nullptr;
}

void TLoadedShaders::Install(TLoadedShaders* shaders) {
    installed = shaders;
}
TLoadedShaders* TLoadedShaders::Get() {
    return installed;
}
