// The installed character services.
#include "runtime/characters/TCharacterServices.h"

namespace {
// Replaced as a whole by each Install; null until then, so callers test Get's result.
TCharacterServices* installed = nullptr;
}

void TCharacterServices::Install(TCharacterServices* services) {
    installed = services;
}

TCharacterServices* TCharacterServices::Get() {
    return installed;
}
