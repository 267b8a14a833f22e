// TSceneBehaviours: the installed script runtime.
#include "runtime/scenes/TSceneBehaviours.h"

namespace {
TSceneBehaviours* installed = nullptr;
}

void TSceneBehaviours::Install(TSceneBehaviours* behaviours) { installed = behaviours; }
TSceneBehaviours* TSceneBehaviours::Get() { return installed; }
