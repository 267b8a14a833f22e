// DlgSplash: the start-up splash: three logo pictures of the skin fly in from three sides while
// they fade in, stay, fade out, and the window closes itself. The animation advances a fixed
// step per drawing (not by the clock) and its time is shared by every splash of the process,
// so a second splash closes at its first drawing.
#pragma once

#include <array>

#include "gui/widgets/Dialog.h"

struct SplashLayerPose {
    float x = 0;
    float y = 0;
    float opacity = 0;
};

class DlgSplash : public Dialog {
public:
    DlgSplash();

    bool HandleEvent(Event* event) override { return Dialog::HandleEvent(event); }
    // Draws no title, frame or background: only the three pictures.
    void Draw() override;
};

// The offsets and opacities of the three layers at the given animation time (seconds).
std::array<SplashLayerPose, 3> EvaluateSplash(float time);
// The process-wide animation time, 0 at program start.
float& SplashElapsedTime();
