// TActionSkipState: what a run executed in skip mode reports for the player to see afterwards.
#pragma once

#include <vector>

#include "data/model/TQelObjRef.h"

struct TActionSkipState {
    TQelObjRef character;                // to be current
    TQelObjRef scene;                    // to be shown
    std::vector<TQelObjRef> musicScenes; // scenes whose background music a skipped part changed
};
