// TGameOperations: the installed savegame and video operations.
#include "runtime/actionparts/TGameOperations.h"

namespace {
TGameOperations* installed = nullptr;
}

void TGameOperations::Install(TGameOperations* operations) { installed = operations; }
TGameOperations* TGameOperations::Get() { return installed; }
