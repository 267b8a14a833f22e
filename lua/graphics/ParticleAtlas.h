// ParticleAtlas: the images of a script particle system, one drawn directly or several packed
// into one square texture with a frame per image.
#pragma once

#include <vector>

#include "platform/wxString.h"

class TScriptParticleServices;
class TScriptParticleSystem;

// Each path without a leading "qelpath:" joins the system's path list. The atlas side doubles
// from 128 while the pictures do not all fit, up to the device's largest texture; pictures that
// fail to load, or do not fit even then, are left out (the latter logged).
void BuildParticleImages(TScriptParticleServices& services, TScriptParticleSystem& system,
                         const std::vector<wxString>& paths);
