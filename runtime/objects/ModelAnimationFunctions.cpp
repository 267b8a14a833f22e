// Running model animations: rendering, placement and hit test.
#include "runtime/objects/ModelAnimationFunctions.h"

#include "data/game/GameXmlIds.h"
#include "graphics/models/TModel3D.h"
#include "graphics/models/TModelAnimation.h"
#include "graphics/models/TModelRegistry.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/NumberConversion.h"
#include "runtime/objects/ColourOrder.h"
#include "runtime/objects/TGAnimation.h"

namespace {

// Renders an animation's 3D model into the picture of its handle and then treats that picture like
// an ordinary animation frame. ReadyModelHandle gates drawing, hit test and screen rectangle,
// setting the model up on demand, while GetModelFrameRect needs only the handle. That rectangle is
// shared by the draw and the hit test, so both agree on where the picture lies in the scene.
TModelAnimation* ModelHandleOf(TGAnimation& animation) {
    ModelAnimation* model = animation.GetModelAnimation();
    return model ? static_cast<TModelAnimation*>(model->GetModelData()) : nullptr;
}

// The handle while its model is set up; set-up happens on first use.
TModelAnimation* ReadyModelHandle(TGAnimation& animation) {
    TModelAnimation* handle = ModelHandleOf(animation);
    if (!handle || !handle->GetModel()) return nullptr;
    TModel3D& model = *handle->GetModel();
    // The state is tested again after this call, so a model that could not be set up gives null
    // instead of a half-ready handle.
    if (!model.IsSetUp()) TModelRegistry::Get()->EnsureSetUp(handle->GetModelPath());
    return model.IsSetUp() ? handle : nullptr;
}

} // namespace

void DrawModelAnimation(TGAnimation& animation, const Matrix3& transform, float alpha, uint32_t rgb,
                        TShader* shader) {
    TModelAnimation* handle = ReadyModelHandle(animation);
    if (!handle || !handle->GetPicture()) return;
    handle->Update(animation.modelDirection);
    const int32_t speed = animation.GetAnimationObject().GetInt(XmlId::AnimationModelAnimSpeed);
    int32_t time = animation.GetElapsed();
    const int32_t length = handle->GetModel()->GetAnimationLengthMs(*handle, speed);
    // Replay mode 1 runs the time backwards: with length 1000, elapsed 300 becomes 700 and 1300
    // also becomes 700. The length test keeps the remainder from dividing by zero.
    if (animation.GetAnimationObject().GetInt(XmlId::AnimationReplay) == 1 && length > 0)
        time = length - time % length;
    int32_t key = 0;
    handle->Render(time, speed, &key);
    animation.SetModelFrame(key);
    const TRect frame = GetModelFrameRect(animation);
    TPictureIO& picture = *handle->GetPicture();
    // The picture belongs to the handle, so its position is borrowed for this draw and put back
    // afterwards.
    const wxPoint previous = picture.GetPosition();
    picture.SetPosition(wxPoint(frame.x, frame.y));
    picture.Draw(transform, alpha, RgbToRedLow(rgb), animation.state.GetFloat(XmlId::AnimationSize) / 100.0f,
                 shader);
    picture.SetPosition(previous);
}

TRect GetModelFrameRect(TGAnimation& animation) {
    TModelAnimation* handle = ModelHandleOf(animation);
    if (!handle) return TRect(0, 0, 0, 0);
    const float size = animation.state.GetFloat(XmlId::AnimationSize) / 100.0f;
    const wxPoint at = animation.state.GetPoint(XmlId::AnimationCurrentPosition);
    const wxPoint origin = handle->GetOriginOnTarget();
    const int32_t side = ClampToInt32(float(TModel3D::kTargetSize) * size);
    // At position (300, 200), size 50 percent and origin (100, 50), the corner is (250, 175): the
    // origin shrinks with the picture and so stays on the position.
    return TRect(at.x - ClampToInt32(float(origin.x) * size), at.y - ClampToInt32(float(origin.y) * size),
                 side, side);
}

TRect TransformModelRect(TGAnimation& animation, const TRect& rect) {
    TModelAnimation* handle = ReadyModelHandle(animation);
    // Without a ready model the rectangle comes back unchanged.
    return handle ? handle->GetScreenRect(rect) : rect;
}

bool ModelHitTest(TGAnimation& animation, const wxPoint& point) {
    TModelAnimation* handle = ReadyModelHandle(animation);
    // A model that is not ready counts as missed, so it takes no hits.
    if (!handle) return true;
    const TRect frame = GetModelFrameRect(animation);
    // The scene point is made relative to the frame's top left corner before the pixel test.
    return handle->IsPointTransparent(wxPoint(point.x - frame.x, point.y - frame.y), frame);
}
