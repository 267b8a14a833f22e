// TGameOperations: the installed savegame and video operations.
#include "runtime/actionparts/TGameOperations.h"

namespace {
TGameOperations* installedOperations = nullptr;
}

void TGameOperations::Install(TGameOperations* operations) {
    installedOperations = operations;
}
TGameOperations* TGameOperations::Get() {
    return installedOperations;
}
