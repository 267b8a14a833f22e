// PlayerAnimations: the animation runtime as the animation commands see it. The runtime that
// plays animations installs its two functions at start-up; until then nothing starts.
#pragma once

#include "data/model/TQelObjRef.h"

struct PlayerAnimationFunctions {
    // The running animation's object in ActiveAnimations, or an empty handle.
    TQelObjRef (*start)(const TQelObjRef& animation, bool reverse) = nullptr;
    void (*stop)(const TQelObjRef& animation) = nullptr;
};

void SetPlayerAnimationFunctions(const PlayerAnimationFunctions& functions);
TQelObjRef StartPlayerAnimation(const TQelObjRef& animation, bool reverse);
void StopPlayerAnimation(const TQelObjRef& animation);
