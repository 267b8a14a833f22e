// FrameContext: what a frame operation of the animation frame editor reads of the editor at
// the moment it runs: the edited animation object, the kind and frame count of its running
// copy, and the timeline's current and selected frames.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"

enum class AnimationKind { Pictures, Model, Bones };

struct FrameContext {
    TQelObjRef animation; // the edited eAnimations object; empty: no animation shown
    AnimationKind kind = AnimationKind::Pictures;
    int32_t frameCount = 0;
    int32_t currentFrame = -1;          // -1: none
    std::vector<int32_t> selectedFrames; // ascending

    bool IsPictures() const { return kind == AnimationKind::Pictures; }
};
