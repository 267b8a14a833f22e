// TSceneBehaviours: the installed script runtime.
#include "runtime/scenes/TSceneBehaviours.h"

namespace {
// Keeps one shared pointer that Install replaces and Get returns, null until something is
// installed.
TSceneBehaviours* installedBehaviours = nullptr;
}

void TSceneBehaviours::Install(TSceneBehaviours* behaviours) {
    installedBehaviours = behaviours;
}
TSceneBehaviours* TSceneBehaviours::Get() {
    return installedBehaviours;
}
