// The installed behaviour factory.
#include "runtime/entities/TBehaviourFactory.h"

namespace {
TBehaviourFactory* installed = nullptr;
}

void TBehaviourFactory::Install(TBehaviourFactory* factory) {
    installed = factory;
}
TBehaviourFactory* TBehaviourFactory::Get() {
    return installed;
}
