// The installed action services.
#include "runtime/actions/TActionServices.h"

namespace {
TActionServices* installed = nullptr;
}

void TActionServices::Install(TActionServices* services) {
    installed = services;
}
TActionServices* TActionServices::Get() {
    return installed;
}
