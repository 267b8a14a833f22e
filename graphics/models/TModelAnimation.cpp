// TModelAnimation: rendering through the model and the keys it reports.
#include "graphics/models/TModelAnimation.h"

#include "graphics/models/TModel3D.h"

// The key pair moves on even without a model. A null key moves only previousKey, so both members
// then hold the same value. A negative index draws at time 0.
void TModelAnimation::Render(int32_t timeMs, double ticks, int32_t* key) {
    if (model) model->Draw(index < 0 ? 0 : timeMs, ticks, key);
    previousKey = currentKey;
    if (key) currentKey = *key;
}

// The draw writes straight into currentKey and the copy after it levels the pair, so
// GetPreviousKey shows no key change after this call, unlike after Render.
void TModelAnimation::RenderInPlace(int32_t timeMs, double ticks) {
    previousKey = currentKey;
    if (model) model->Draw(index < 0 ? 0 : timeMs, ticks, &currentKey);
    previousKey = currentKey;
}

void TModelAnimation::Activate() {
    if (model && model->GetCurrentAnimationIndex() != index) model->SetCurrentAnimation(index);
}

bool TModelAnimation::IsCurrent() const {
    return model && model->GetCurrentAnimationIndex() == index;
}

void TModelAnimation::Update(int32_t angle) {
    if (model) model->Update(angle);
}

double TModelAnimation::GetEffectiveTicksPerSecond(double value) const {
    if (value > 0) return value;
    return ticksPerSecond != 0 ? ticksPerSecond : 15.0;
}

wxPoint TModelAnimation::GetOriginOnTarget() const {
    return model ? model->GetOriginOnTarget() : wxPoint();
}

TRect TModelAnimation::GetScreenRect(const TRect& objectRect) const {
    return model ? model->GetScreenRect(objectRect) : objectRect;
}

// Without a model every point counts as transparent, while GetScreenRect hands the object's
// rectangle back unchanged.
bool TModelAnimation::IsPointTransparent(const wxPoint& point, const TRect& objectRect) const {
    return !model || model->IsPointTransparent(point, objectRect);
}
