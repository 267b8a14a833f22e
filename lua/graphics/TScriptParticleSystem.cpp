// TScriptParticleSystem: the installed particle services.
#include "lua/graphics/TScriptParticleSystem.h"

namespace {

TScriptParticleServices* installed = nullptr;

} // namespace

void TScriptParticleServices::Install(TScriptParticleServices* services) {
    installed = services;
}

TScriptParticleServices* TScriptParticleServices::Get() {
    return installed;
}
