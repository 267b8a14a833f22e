// TScriptParticleSystem: the installed particle services.
#include "lua/graphics/TScriptParticleSystem.h"

namespace {

// Null until Install is called. The pointer is only replaced, never deleted here, so the installer
// keeps the object alive.
TScriptParticleServices* installedParticleSystem = nullptr;

} // namespace

void TScriptParticleServices::Install(TScriptParticleServices* services) {
    installedParticleSystem = services;
}

TScriptParticleServices* TScriptParticleServices::Get() {
    return installedParticleSystem;
}
