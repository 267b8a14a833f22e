// TGAnimation: owners, property frames, frame window and started handler of a running animation.
#include "runtime/objects/TGAnimation.h"

#include <algorithm>

#include "data/game/AnimationMedia.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/MessageLog.h"
#include "platform/NumberConversion.h"
#include "runtime/actions/RunningActions.h"
#include "runtime/actions/RuntimeTrace.h"
#include "runtime/objects/AnimationEvents.h"
#include "runtime/objects/ColourOrder.h"
#include "runtime/objects/ModelAnimationFunctions.h"
#include "runtime/objects/RunningAnimations.h"
#include "runtime/objects/TAnimationFramePicture.h"
#include "runtime/objects/TAnimationServices.h"

namespace {

// Frame sounds sound only for owners on the current scene; other owners always count as there.
bool IsOwnerOnCurrentScene(const TQelObjRef& owner) {
    const TQuelvarine* project = owner.GetProject();
    if (!owner.IsSet() || !project) return true;
    const TQelObjRef scene = project->GetGameObject().GetLink(XmlId::GameCurrentScene);
    // A character is placed by its scene link, an object by a parent that is a scene. Any other
    // owner, such as an object inside something else, falls through to true and is heard
    // everywhere.
    if (owner.GetId().table == TableId::Characters) return owner.GetLink(XmlId::CharacterScene) == scene;
    const TQelObjRef parent = owner.GetParent();
    if (owner.GetId().table == TableId::Objects && parent.IsSet() && parent.GetId().table == TableId::Scenes)
        return parent == scene;
    return true;
}

} // namespace

TGAnimation::TGAnimation(const TQelObjRef& stateObject, const TQelObjRef& dataObject)
    : TCAnimation(stateObject, dataObject) {
    // Read once here, so OnFrame does not gather the links anew for each frame.
    dataObject.GetLinks(XmlId::AnimationPropertyFrames, 0, propertyFrames);
    ownerObject = dataObject.GetParent();
    // An outfit is only a layer in between: its parent becomes the owner, which is what OnFrame
    // and AttachEntityToAnimations compare with.
    if (ownerObject.IsSet() && ownerObject.GetId().table == TableId::Outfits)
        ownerObject = ownerObject.GetParent();
}

TGAnimation::~TGAnimation() {
    // Sends nothing for a run deleted by Purge, which has already emptied the owner list.
    DetachOwners();
}

void TGAnimation::Start(bool opposite, float size) {
    // The base class starts first, so the handler receives the state object of a run that has been
    // started.
    TCAnimation::Start(opposite, size);
    TAnimationServices* services = TAnimationServices::Get();
    if (services && !GetAnimationStartedHandler().empty())
        services->CallHandler(GetAnimationStartedHandler(), "AnimationStartedHook", state);
}

bool TGAnimation::IsLastPass() {
    // Preloaded runs and random loops never report a last pass, whatever the base class would
    // answer.
    return !IsPreloaded() && !IsLoopRandom() && TCAnimation::IsLastPass();
}

int32_t TGAnimation::TakeNewSkeletonFrame() {
    AnimationSkeleton* skeleton = GetSkeleton();
    if (!skeleton) return -1;
    // Skeleton time is counted in thirtieths of a second: 0.5 s gives frame 15. The result -1
    // stands both for no skeleton and for a frame already reported.
    const int32_t frame = ClampToInt32(skeleton->GetTrackTime(GetSkeletonTrack()) * 30.0f);
    // Steps come faster than skeleton frames: a frame's sound and action go off once.
    if (frame == lastSkeletonFrame) return -1;
    lastSkeletonFrame = frame;
    return frame;
}

void TGAnimation::OnFrame() {
    const int32_t index = GetCurrentSpriteIndex();
    // A picture animation at -1 shows no frame yet, so it has no sound or action to set off.
    if (index == -1 && IsPictureAnimation()) return;
    const int32_t skeletonFrame = TakeNewSkeletonFrame();
    TAnimationServices* services = TAnimationServices::Get();
    for (const TQelObjRef& frame : propertyFrames) {
        const int32_t frameIndex = frame.GetInt(XmlId::AnimationFrameIndex);
        // A property frame matches by picture index or by a newly reached skeleton frame. With
        // index 4 and skeletonFrame -1, only entries for frame 4 pass.
        if (frameIndex != index && (skeletonFrame < 0 || frameIndex != skeletonFrame)) continue;
        const wxString sound = frame.GetPath(XmlId::AnimationFrameSound);
        if (services && !sound.empty() && IsOwnerOnCurrentScene(ownerObject))
            services->PlayFrameSound(sound, frame.GetInt(XmlId::AnimationFrameSoundVolume),
                                     frame.GetInt(XmlId::AnimationFrameSoundBalance));
        const TQelObjRef action = frame.GetLink(XmlId::AnimationFrameAction);
        if (!action.IsEmpty()) {
            // Names the action after the run and its frame, counted from 1: index 4 reads "Frame
            // #5".
            action.SetName(
                TUtf8String(wxString::Format(u"%s: Frame #%d", wxString(state.GetName()), index + 1)));
            StartAction(action);
        }
    }
}

void TGAnimation::SetFrame(int32_t frame) {
    // For picture frames the index stored is one short of the target, so that the step below
    // arrives on it: for frame 3 that is 2 when playing forwards and 4 in the opposite direction.
    // A frame out of range leaves the position alone, but the step is still made.
    if (frame >= 0 && frame < GetFrameCount()) {
        if (HasModelAnimation())
            SetModelFrame(frame);
        else
            state.SetInt(XmlId::AnimationCurrentSpriteIndex,
                         state.GetBool(XmlId::PlayOppositeDirection) ? frame + 1 : frame - 1,
                         TQuelvarineObject::kNotifyIfDifferent);
    }
    StepFrame(true);
}

bool TGAnimation::HasDrawable() const {
    return HasBonesAnimation() || HasModelAnimation() || GetCurrentPicture() != nullptr;
}

void TGAnimation::Draw(const Matrix3& transform, float alpha, uint32_t rgb, TShader* shader) {
    // Bones come before a model and a model before pictures; only the first kind present is drawn.
    if (HasBonesAnimation()) {
        DrawBones(transform, alpha, rgb, false);
        return;
    }
    if (HasModelAnimation()) {
        DrawModelAnimation(*this, transform, alpha, rgb, shader);
        return;
    }
    auto* frame = dynamic_cast<TAnimationFramePicture*>(GetCurrentPicture());
    // The cast gives null for a missing picture as well as for one of another class, and then
    // nothing is drawn.
    if (!frame) return;
    RaiseNextFrames();
    const wxPoint at = GetFrameOffset();
    TPictureIO& picture = frame->picture;
    // The picture keeps its own position, so the frame's offset is set for this one draw and the
    // earlier position put back afterwards.
    const wxPoint previous = picture.GetPosition();
    picture.SetPosition(at);
    picture.Draw(transform, alpha, RgbToRedLow(rgb), state.GetFloat(XmlId::AnimationSize) / 100.0f, shader);
    picture.SetPosition(previous);
}

void TGAnimation::DrawBones(const Matrix3& transform, float alpha, uint32_t rgb, bool poseOnly) {
    AnimationSkeleton* bones = GetSkeleton();
    const int32_t track = GetSkeletonTrack();
    if (!bones || track < 0) return;
    // The track is set to this run's own time before each draw or pose.
    bones->SetTrackTime(track, GetSkeletonTime(), true);
    const float size = state.GetFloat(XmlId::AnimationSize) / 100.0f;
    const wxPoint at = state.GetPoint(XmlId::AnimationCurrentPosition);
    const wxPoint center = animation.GetPoint(XmlId::AnimationCenter);
    const bool mirrored = animation.GetLink(XmlId::AnimationMirror).IsSet();
    // The centre is scaled before it is subtracted: position 200, centre 40 and size 50 percent
    // give 180. Mirroring turns only the sign of the horizontal scale.
    bones->PlaceTrack(track, float(at.x) - float(center.x) * size, float(at.y) - float(center.y) * size,
                      mirrored ? -size : size, size);
    // By now the track has its time, position and scale, which is all a poseOnly call asks for.
    if (poseOnly) return;
    // Skeletons blend premultiplied: the colour carries the opacity.
    const auto channel = [&](int shift) { return float((rgb >> shift) & 0xFF) / 255.0f * alpha; };
    // With rgb 0xFF8000 and alpha 0.5, red is passed as 0.5, green as about 0.25 and blue as 0.
    bones->DrawTrack(track, transform, channel(16), channel(8), channel(0), alpha);
}

void TGAnimation::RaiseNextFrames() {
    const int32_t index = GetCurrentSpriteIndex();
    if (index < 0) return;
    // The next frame gets priority 0 and the one after it 1, so the frame due sooner is read
    // first. The look-ahead goes by rising index, whichever way the run plays.
    for (int32_t step = 1; step <= 2; ++step)
        if (auto* picture = dynamic_cast<TAnimationFramePicture*>(GetFramePicture(index + step)))
            picture->RaisePriority(step - 1);
}

void TGAnimation::LoadCurrentPicture() {
    if (!HasModelAnimation() && GetCurrentPicture()) GetCurrentPicture()->EnsureLoaded();
}

void TGAnimation::SetStartedByUser(bool value) {
    // PrepareAnimationsForSave keeps a run that is not preloaded only if this flag is set.
    state.SetBool(XmlId::AnimationStartedByUser, value, TQuelvarineObject::kQuietIfDifferent);
}

bool TGAnimation::IsPreloaded() const {
    return state.GetBool(XmlId::AnimationPreloaded);
}

bool TGAnimation::IsActive() const {
    return state.GetBool(XmlId::AnimationActive);
}

void TGAnimation::AddOwner(int32_t owner) {
    // -1 stands for no owner. As duplicates are refused, RemoveOwner has to erase one entry at
    // most.
    if (owner != -1 && std::find(owners.begin(), owners.end(), owner) == owners.end())
        owners.push_back(owner);
}

void TGAnimation::RemoveOwner(int32_t owner) {
    const auto found = std::find(owners.begin(), owners.end(), owner);
    if (found != owners.end()) owners.erase(found);
}

void TGAnimation::HideForOwner(int32_t owner) {
    if (!IsAnimationRunning(this)) {
        TraceAnimations(LOG_INFO, u"Cannot hide animation \"%s\" (id: %d) because it is not running.",
                        wxString(animation.GetName()), animation.GetId().id);
        return;
    }
    RemoveOwner(owner);
    if (owners.empty()) {
        // Outside a pass or handler call this can delete the object itself, so no member may be
        // used after it.
        RemoveAnimation(*this);
        return;
    }
    TraceAnimations(
        LOG_INFO,
        u"Animation \"%s\" (id: %d) not hidden because there are still other owners of this animation.",
        wxString(animation.GetName()), animation.GetId().id);
}

void TGAnimation::DetachOwners() {
    // The list is emptied first: an event handler may hide the animation again.
    std::vector<int32_t> detached;
    detached.swap(owners);
    // Walks the local copy, so owners added by a receiver stay in the list and are not told of a
    // removal.
    for (int32_t owner : detached)
        SendAnimationRemoved(uint32_t(owner), *this);
}
