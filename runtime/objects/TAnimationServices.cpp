// TAnimationServices: the installed services.
#include "runtime/objects/TAnimationServices.h"

namespace {
TAnimationServices* installed = nullptr;
}

void TAnimationServices::Install(TAnimationServices* services) {
    installed = services;
}

TAnimationServices* TAnimationServices::Get() {
    return installed;
}
