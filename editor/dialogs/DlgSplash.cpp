/*
 * Plays a keyframe animation of three logo pictures. Each Draw evaluates the track at the shared
 * elapsed time, paints the layers at the resulting offsets and opacities, and then advances the
 * time by one step. EvaluateSplash depends on nothing but its argument, so a pose can be computed
 * for any moment without a window.
 */
#include "editor/dialogs/DlgSplash.h"

#include <cmath>
#include <memory>

#include "gui/core/BaseContainer.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/GuiDrawing.h"

namespace {

constexpr float kSplashFrameStep = 0.016f;
constexpr float kSplashLength = 2.0f;

enum SplashProperty { kOffsetX = 0, kOffsetY = 1, kOpacity = 5 };

// One property of one layer moves from one value to another, beginning at start and lasting
// duration seconds. The duration is a divisor and must not be zero.
struct SplashKeyframe {
    float start;
    float duration;
    float from;
    float to;
    int layer;
    SplashProperty property;
};

// Layer 0 drops from above, layers 1 and 2 rise from the lower left and right; all fade in,
// and from 1.3 s out again.
constexpr SplashKeyframe kSplashTrack[] = {
    {0, 1, -200, 0, 0, kOffsetY},    {0, 1, 141, 0, 1, kOffsetY},     {0, 1, 141, 0, 2, kOffsetY},
    {0, 1, -141, 0, 1, kOffsetX},    {0, 1, 141, 0, 2, kOffsetX},     {0, 1, 0, 1, 0, kOpacity},
    {0, 1, 0, 1, 1, kOpacity},       {0, 1, 0, 1, 2, kOpacity},       {1.3f, 0.3f, 1, 0, 0, kOpacity},
    {1.3f, 0.3f, 1, 0, 1, kOpacity}, {1.3f, 0.3f, 1, 0, 2, kOpacity},
};

// Starts fast and slows towards the end: u = 0.5 already gives about 0.87. The argument must lie
// between 0 and 2, or the root is taken of a negative number.
float CircularEaseOut(float u) {
    return std::sqrt(1 - (1 - u) * (1 - u));
}

} // namespace

float& SplashElapsedTime() {
    static float elapsed = 0;
    return elapsed;
}

std::array<SplashLayerPose, 3> EvaluateSplash(float time) {
    std::array<SplashLayerPose, 3> poses{};
    // Keys are applied in table order and a later one overwrites an earlier one, so the fade-outs
    // must follow the fade-ins. At 0.5 s layer 0 has y of about -27 and opacity 0.87; at 1.45 s
    // its opacity is down to about 0.13.
    for (const SplashKeyframe& key : kSplashTrack) {
        const float u = (time - key.start) / key.duration;
        // A key that hasn't begun leaves the pose alone, so the fade-out doesn't disturb the
        // opacity before 1.3 s.
        if (u < 0) continue;
        const float value = u < 1 ? key.from + (key.to - key.from) * CircularEaseOut(u) : key.to;
        SplashLayerPose& pose = poses[size_t(key.layer)];
        (key.property == kOffsetX ? pose.x : key.property == kOffsetY ? pose.y : pose.opacity) = value;
    }
    return poses;
}

DlgSplash::DlgSplash() : Dialog("") {
    SetScaledRect({400, 400, 300, 300});
}

void DlgSplash::Draw() {
    SkinManager* skins = GetSkinManager();
    std::shared_ptr<GuiPicture> layers[3];
    const char* names[3] = {"logo p1.png", "logo p2.png", "logo p3.png"};
    for (size_t i = 0; i < 3; ++i) {
        if (skins) layers[i] = skins->GetPicture(names[i]);
        // All three pictures are needed; if one is missing, the splash closes without drawing.
        if (!layers[i]) {
            Close(0);
            return;
        }
    }
    // The next frame goes on with the animation, however idle the window is otherwise.
    Refresh();
    const std::array<SplashLayerPose, 3> poses = EvaluateSplash(SplashElapsedTime());
    const GuiDrawOrigin origin = DrawOrigin();
    // The first picture's size is used for all three layers.
    const float width = float(layers[0]->width), height = float(layers[0]->height);
    if (GuiGraphics* graphics = GetGuiGraphics())
        for (size_t i = 0; i < 3; ++i)
            graphics->DrawPicture(*layers[i], {origin.x + poses[i].x, origin.y + poses[i].y, width, height},
                                  {0, 0, width, height}, 0xFFFFFF, poses[i].opacity, GuiRecolor(), false);
    SplashElapsedTime() += kSplashFrameStep;
    // At 0.016 per drawing the limit of 2 is passed after about 125 drawings. The layers are
    // already fully transparent from 1.6 on.
    if (SplashElapsedTime() > kSplashLength) Close(0);
}
