// TActionSound: the installed sound system.
#include "runtime/actionparts/TActionSound.h"

namespace {
TActionSound* installed = nullptr;
}

void TActionSound::Install(TActionSound* sound) { installed = sound; }
TActionSound* TActionSound::Get() { return installed; }
