// Fitting the game's render size into the window: letterbox, pillarbox, or a render size
// stretched to the window's aspect when the aspect ratio is unlocked.
#pragma once

#include <cstdint>

#include "platform/TRect.h"

struct SurfaceFit {
    int32_t renderWidth = 0;
    int32_t renderHeight = 0;
    TRect viewport;
};

SurfaceFit FitRenderSize(int32_t surfaceWidth, int32_t surfaceHeight, int32_t renderWidth, int32_t renderHeight,
                         bool aspectUnlocked);

// Set and cleared by the scripts' lockAspectRatio and unlockAspectRatio.
bool IsAspectRatioUnlocked();
void SetAspectRatioUnlocked(bool unlocked);
