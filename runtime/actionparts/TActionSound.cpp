// TActionSound: the installed sound system.
#include "runtime/actionparts/TActionSound.h"

namespace {
// Holds one sound system pointer for all callers; it is null until Install runs.
TActionSound* installedSound = nullptr;
}

void TActionSound::Install(TActionSound* sound) {
    installedSound = sound;
}
TActionSound* TActionSound::Get() {
    return installedSound;
}
