// The installed action services.
#include "runtime/actions/TActionServices.h"

namespace {
// Holds just the latest installed pointer; null before the first Install, so callers of Get test
// it.
TActionServices* installedServices = nullptr;
}

void TActionServices::Install(TActionServices* services) {
    installedServices = services;
}
TActionServices* TActionServices::Get() {
    return installedServices;
}
