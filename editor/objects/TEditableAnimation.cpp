/*
 * Lets an editor step through, insert, delete and reload the frames of an animation, keeping the
 * stored frame index, the frame count and the current picture in step. Changes of the current
 * frame go through SetCurrentFrame, which stores the index and then picks the picture. Live
 * instances register themselves in a shared list, through which time is added to all of them, and
 * they share one sound interface for their frame sounds.
 */
#include "editor/objects/TEditableAnimation.h"

#include <algorithm>
#include <cmath>

#include "audio/sound/TSoundInterface.h"
#include "data/game/AnimationMedia.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"

namespace {

constexpr int32_t kFrameSoundKind = 1;
constexpr int32_t kChangedOnly = TQuelvarineObject::kNotifyIfDifferent;
constexpr int32_t kQuietChangedOnly = TQuelvarineObject::kQuietIfDifferent;

// Holds plain pointers without owning them; the constructor adds an instance and the destructor
// takes it out.
std::vector<TEditableAnimation*>& Registry() {
    static std::vector<TEditableAnimation*> animations;
    return animations;
}

soundengine::TSoundInterface*& FrameSound() {
    static soundengine::TSoundInterface* sound = nullptr;
    return sound;
}

std::unique_ptr<AnimationPicture> MakeFramePicture(const TSprite& sprite) {
    AnimationMedia* media = GetAnimationMedia();
    return media ? media->CreatePicture(sprite, false) : CreateBareAnimationPicture(sprite);
}

// Rounds both signs alike: 2.5 gives 3 and -2.5 gives -3, where flooring value + 0.5 would give
// -2.
int32_t RoundHalfAway(float value) {
    return int32_t(value < 0 ? -std::floor(-value + 0.5f) : std::floor(value + 0.5f));
}

} // namespace

TEditableAnimation::TEditableAnimation(const TQelObjRef& stateObject, const TQelObjRef& animationObject)
    : TCAnimation(stateObject, animationObject) {
    Registry().push_back(this);
}

TEditableAnimation::~TEditableAnimation() {
    std::vector<TEditableAnimation*>& animations = Registry();
    const auto found = std::find(animations.begin(), animations.end(), this);
    if (found != animations.end()) animations.erase(found);
}

// The index is stored without clamping; if it names no valid frame, the current picture becomes
// null.
void TEditableAnimation::SetCurrentFrame(int32_t index) {
    state.SetInt(XmlId::AnimationCurrentSpriteIndex, index, kChangedOnly);
    SetCurrentPicture(HasValidCurrentFrame() ? FramePictures()[size_t(index)].get() : nullptr);
}

void TEditableAnimation::FirstFrame() {
    SetCurrentFrame(0);
}

void TEditableAnimation::LastFrame() {
    // Without frames this passes -1, which means no current frame.
    SetCurrentFrame(int32_t(FramePictures().size()) - 1);
}

void TEditableAnimation::NextFrame() {
    const int32_t current = GetCurrentSpriteIndex();
    if (current < int32_t(FramePictures().size()) - 1) SetCurrentFrame(current + 1);
}

void TEditableAnimation::PreviousFrame() {
    const int32_t current = GetCurrentSpriteIndex();
    if (current >= 1) SetCurrentFrame(current - 1);
}

void TEditableAnimation::StoreFrameCount() {
    state.SetInt(XmlId::AnimationLastFrame, int32_t(FramePictures().size()), kQuietChangedOnly);
}

void TEditableAnimation::InsertFrame(int32_t index, const TSprite& sprite) {
    auto& frames = FramePictures();
    // An index equal to the frame count is allowed and appends.
    if (index < 0 || size_t(index) > frames.size()) return;
    std::unique_ptr<AnimationPicture> picture = MakeFramePicture(sprite);
    picture->EnsureLoaded();
    const int32_t current = GetCurrentSpriteIndex();
    frames.insert(frames.begin() + index, std::move(picture));
    StoreFrameCount();
    // Keeps the same picture current: with frame 2 current, an insert at 1 moves it to 3, and an
    // insert at 3 leaves it at 2.
    SetCurrentFrame(current >= index ? current + 1 : current);
}

void TEditableAnimation::DeleteFrame(int32_t index) {
    auto& frames = FramePictures();
    if (index < 0 || size_t(index) >= frames.size()) return;
    const int32_t current = GetCurrentSpriteIndex();
    SetCurrentPicture(nullptr); // the picture may be the one deleted
    frames.erase(frames.begin() + index);
    StoreFrameCount();
    const auto count = int32_t(frames.size());
    int32_t next;
    // The count is already the reduced one. With five frames and frame 3 current, deleting 1 gives
    // 2, deleting 3 gives -1 and deleting 4 keeps 3. If the last frame, 4, was current, the result
    // is 3 whichever frame was deleted; deleting the sole frame gives -1.
    if (current < count)
        next = index < current ? current - 1 : index == current ? -1 : current;
    else
        next = count - 1;
    SetCurrentFrame(next);
}

// A picture of the same file is made again from the entry: the picture layer shares the
// loaded file, so the name, offset and pause change without a second read.
void TEditableAnimation::ReloadFrame(int32_t index) {
    auto& frames = FramePictures();
    TSpriteList sprites;
    animation.GetSpriteList(XmlId::AnimationSprites, sprites);
    if (index < 0 || size_t(index) >= frames.size() || size_t(index) >= sprites.size()) return;
    const TSprite& entry = sprites[size_t(index)];
    const TSprite& shown = frames[size_t(index)]->GetSprite();
    if (entry.GetPathRef() == shown.GetPathRef() && entry.GetNameRef() == shown.GetNameRef() &&
        entry.GetPosition() == shown.GetPosition() && entry.GetPause() == shown.GetPause())
        return;
    // This must be asked before the assignment below, which destroys the old picture and leaves
    // the current pointer and the shown reference dangling. The pointer is then set to the new
    // picture.
    const bool current = GetCurrentPicture() == frames[size_t(index)].get();
    frames[size_t(index)] = MakeFramePicture(entry);
    if (current) SetCurrentPicture(frames[size_t(index)].get());
}

void TEditableAnimation::Restart() {
    state.SetBool(XmlId::AnimationActive, true, kChangedOnly);
    SetElapsedSeconds(0);
}

void TEditableAnimation::OnFrame() {
    const int32_t reached = GetCurrentSpriteIndex();
    // A picture animation without a current frame has no sounds to start; the other kinds go on,
    // since they are matched by their own frame numbers.
    if (reached == -1 && IsPictureAnimation()) return;
    std::vector<TQelObjRef> properties;
    animation.GetLinks(XmlId::AnimationPropertyFrames, 0, properties);
    for (const TQelObjRef& property : properties) {
        const int32_t frame = property.GetInt(XmlId::AnimationFrameIndex);
        const bool due = frame == reached || (HasModelAnimation() && GetModelFrame() == frame) ||
                         (HasBonesAnimation() &&
                          frame == int32_t(GetSkeleton()->GetTrackDuration(GetSkeletonTrack()) * 30.0));
        const wxString sound = property.GetPath(XmlId::AnimationFrameSound);
        // A frame that is due stays silent if it has no sound path or no sound interface has been
        // set.
        if (due && !sound.IsEmpty() && FrameSound())
            FrameSound()->StartSound(sound, TQelObjRef(), property.GetInt(XmlId::AnimationFrameSoundVolume),
                                     property.GetInt(XmlId::AnimationFrameSoundBalance), false,
                                     kFrameSoundKind, 0, 0);
    }
}

AnimationPicture* TEditableAnimation::GetFirstFramePicture() {
    auto& frames = FramePictures();
    if (frames.empty()) return nullptr;
    const wxPoint& position = animation.GetPoint(XmlId::AnimationPosition);
    const wxPoint& center = animation.GetPoint(XmlId::AnimationCenter);
    const wxPoint& offset = frames.front()->GetSprite().GetPosition();
    const float size = state.GetFloat(XmlId::AnimationSize);
    wxPoint placed;
    if (size == 100.0f) {
        placed = wxPoint(position.x - center.x + offset.x, position.y - center.y + offset.y);
    } else {
        // Only the distance from the centre is scaled, not the position. With offset 30, centre
        // 10, position 100 and size 50, x is 20 * 50 / 100 + 100 = 110; at full size it is 120.
        placed = wxPoint(RoundHalfAway(float(offset.x - center.x) * size / 100.0f) + position.x,
                         RoundHalfAway(float(offset.y - center.y) * size / 100.0f) + position.y);
    }
    // The getter also writes: callers find the placement of the returned picture in the state
    // object.
    state.SetPoint(XmlId::AnimationCurrentSpritePos, placed, kQuietChangedOnly);
    return frames.front().get();
}

const std::vector<TEditableAnimation*>& GetEditableAnimations() {
    return Registry();
}

void AddTimeToEditableAnimations(float milliseconds) {
    // AddElapsed must not create or destroy an editable animation, because that would change the
    // list during this loop.
    for (TEditableAnimation* animation : Registry())
        animation->AddElapsed(milliseconds);
}

void SetEditableAnimationSound(soundengine::TSoundInterface* sound) {
    // The pointer is stored without taking ownership, so it has to be replaced or set to null
    // before the interface is destroyed.
    FrameSound() = sound;
}

soundengine::TSoundInterface* GetEditableAnimationSound() {
    return FrameSound();
}
