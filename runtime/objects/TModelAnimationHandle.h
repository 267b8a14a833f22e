// TModelAnimationHandle: the animation data's view of one counted animation handle of a model
// from the model registry.
#pragma once

#include "data/game/AnimationMedia.h"

class TModelAnimation;

class TModelAnimationHandle : public ModelAnimation {
public:
    explicit TModelAnimationHandle(TModelAnimation& handle) : handle(handle) {}

    double GetDefaultSpeed(double speed) const override;
    int32_t GetAnimationLengthMs(double speed) const override;
    int32_t GetTickCount() const override;
    bool IsCurrentAnimation() const override;
    void MakeCurrentAnimation() override;
    // The model's origin on its render target.
    wxPoint GetAnimationCenter() const override;
    // The TModelAnimation.
    void* GetModelData() const override { return &handle; }

private:
    TModelAnimation& handle;
};
