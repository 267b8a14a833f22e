// The installed behaviour factory.
#include "runtime/entities/TBehaviourFactory.h"

namespace {
// Keeps one process-wide factory pointer, null until Install; a later Install replaces it.
TBehaviourFactory* installedFactory = nullptr;
}

void TBehaviourFactory::Install(TBehaviourFactory* factory) {
    installedFactory = factory;
}
TBehaviourFactory* TBehaviourFactory::Get() {
    return installedFactory;
}
