// TSceneServices: the installed instance.
#include "runtime/scenes/TSceneServices.h"

namespace {
TSceneServices* installed = nullptr;
}

TSceneServices* TSceneServices::Get() { return installed; }
void TSceneServices::Install(TSceneServices* services) { installed = services; }
