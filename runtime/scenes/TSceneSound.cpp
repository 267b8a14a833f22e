// TSceneSound: the installed sound system.
#include "runtime/scenes/TSceneSound.h"

namespace {
TSceneSound* installed = nullptr;
}

void TSceneSound::Install(TSceneSound* sound) { installed = sound; }
TSceneSound* TSceneSound::Get() { return installed; }
