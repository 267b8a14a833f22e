// TModelAnimationHandle: forwards to the handle and its model.
#include "runtime/objects/TModelAnimationHandle.h"

#include "graphics/models/TModel3D.h"
#include "graphics/models/TModelAnimation.h"

// Answers the animation data's questions about a model animation by passing each call to the
// referenced handle, which is not owned and must outlive this object.
double TModelAnimationHandle::GetDefaultSpeed(double speed) const {
    return handle.GetEffectiveTicksPerSecond(speed);
}

int32_t TModelAnimationHandle::GetAnimationLengthMs(double speed) const {
    // The length comes from the model, so a handle without one reports 0.
    return handle.GetModel() ? handle.GetModel()->GetAnimationLengthMs(handle, speed) : 0;
}

int32_t TModelAnimationHandle::GetTickCount() const {
    return handle.GetFrameCount();
}

bool TModelAnimationHandle::IsCurrentAnimation() const {
    return handle.IsCurrent();
}

void TModelAnimationHandle::MakeCurrentAnimation() {
    handle.Activate();
}

wxPoint TModelAnimationHandle::GetAnimationCenter() const {
    return handle.GetOriginOnTarget();
}
