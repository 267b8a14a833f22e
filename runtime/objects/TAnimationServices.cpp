// TAnimationServices: the installed services.
#include "runtime/objects/TAnimationServices.h"

namespace {
// Holds the one installed pointer without owning it; Get returns null until Install has been
// called.
TAnimationServices* installedServices = nullptr;
}

void TAnimationServices::Install(TAnimationServices* services) {
    installedServices = services;
}

TAnimationServices* TAnimationServices::Get() {
    return installedServices;
}
