// TSceneServices: the installed instance.
#include "runtime/scenes/TSceneServices.h"

namespace {
// Keeps one shared pointer; Get returns null before the first Install, so callers must check.
TSceneServices* installedServices = nullptr;
}

TSceneServices* TSceneServices::Get() {
    return installedServices;
}
void TSceneServices::Install(TSceneServices* services) {
    installedServices = services;
}
