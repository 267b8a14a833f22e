// TCAnimation: construction by kind, starting, frame stepping with loops, random order,
// ping-pong and random waiting, skeleton time and the drawing offset.
#include "data/game/TCAnimation.h"

#include <algorithm>
#include <cmath>

#include "data/game/AnimationMedia.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TAnimationRef.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/MessageLog.h"
#include "platform/NumberConversion.h"
#include "platform/PathFunctions.h"
#include "platform/ProjectRandom.h"

namespace {

// Plays one animation in one of three forms chosen at construction: a 3D model, a skeleton track
// or a list of pictures. Sprite index, loop count, direction and waiting live in the state object,
// while the elapsed milliseconds and the current picture are members. Start resets them,
// AddElapsed or SetElapsedSeconds moves the clock, and StepFrame then decides whether a frame or a
// pass is over. For pictures it goes through AdvancePicture, PassEnded, EndPass and
// UpdateCurrentPicture, with Restart choosing the index at which a pass begins.
constexpr int32_t kAnimationQuiet = TQuelvarineObject::kQuietIfDifferent;
constexpr int32_t kAnimationNotify = TQuelvarineObject::kStoreAndNotify;
constexpr int32_t kReplayForward = 0;
constexpr int32_t kReplayBackward = 1;
constexpr int32_t kReplayRandom = 2;
constexpr int32_t kReplayPingPong = 3;
constexpr double kSkeletonFrame = 0.03334;

std::string AnimationUtf8(const wxString& text) {
    return text.ToUtf8();
}

// A skeleton frame's duration in seconds: its pause, or a 30th of a second for -1 and beyond
// the list.
double FrameDuration(const TIntList& pauses, size_t k) {
    return k < pauses.size() && pauses[k] != -1 ? pauses[k] / 1000.0 : kSkeletonFrame;
}

// A size of a savegame or a script may be any float: the result saturates.
int32_t RoundAwayFromZero(int32_t value, float factor) {
    // Half is added in the direction of the sign, so both signs round alike: 5 at factor 0.5 gives
    // 2.5 + 0.5 = 3, and -5 gives -3.
    const float scaled = static_cast<float>(value) * factor;
    return ClampToInt32(value < 0 ? scaled - 0.5f : scaled + 0.5f);
}

} // namespace

// Tries the outfit's 3D model first, then a skeleton, then the sprite list. The state object is
// used for this playback alone and is deleted by the destructor, so the caller must not share it
// between animations.
TCAnimation::TCAnimation(const TQelObjRef& stateObject, const TQelObjRef& animationObject) {
    state = stateObject;
    animation = animationObject;
    state.SetName(animation.GetName());
    const TQelObjRef owner = animation.GetParent();
    ownerIsOutfit = owner.IsSet() && owner.GetId().table == TableId::Outfits;
    AnimationMedia* media = GetAnimationMedia();

    if (ownerIsOutfit && animation.HasOutfitModel()) {
        modelName = owner.GetPath(XmlId::OutfitModel);
        TStringList textures;
        owner.GetPathList(XmlId::OutfitModelTextures, textures);
        ModelAnimation* created =
            media ? media->CreateModelAnimation(modelName, owner, textures,
                                                animation.GetInt(XmlId::AnimationModelAnimIndex))
                  : nullptr;
        if (created) {
            SetModelAnimation(created);
            const double speed = created->GetDefaultSpeed(animation.GetInt(XmlId::AnimationModelAnimSpeed));
            // The model may answer with another speed than the stored one; the result is written
            // back to the animation, cut to a whole number.
            animation.SetInt(XmlId::AnimationModelAnimSpeed, static_cast<int32_t>(speed), kAnimationNotify);
            modelFrame = 0;
        }
        // An outfit with a model file ends here even if no model animation was created, so it has
        // no pictures to fall back on.
        return;
    }
    if (media && animation.UsesBonesModel()) {
        if (!ownerIsOutfit)
            skeleton = media->LoadSkeleton(owner.GetPath(XmlId::ObjectModel));
        else {
            // GetListCount answers 0 for path lists, so ask the list itself.
            TStringList files;
            owner.GetPathList(XmlId::OutfitModelFiles, files);
            if (!files.empty()) skeleton = media->LoadSkeletonFromFiles(owner.GetId(), files);
        }
        // When no skeleton could be loaded, control falls through to the sprites below.
        if (skeleton) {
            const std::string name = AnimationUtf8(animation.GetString(XmlId::AnimationModelName));
            track =
                ownerIsOutfit
                    ? skeleton->StartAnimationFromFile(
                          AnimationUtf8(ConvertPathStyle(animation.GetPath(XmlId::AnimationModelFile), 1)),
                          name, 1)
                    : skeleton->StartAnimation(name, 1);
            return;
        }
    }
    TSpriteList sprites;
    animation.GetSpriteList(XmlId::AnimationSprites, sprites);
    frames.reserve(sprites.size());
    // Without a media layer bare pictures are made, so frame counts and stepping work the same.
    for (const TSprite& sprite : sprites)
        frames.push_back(media ? media->CreatePicture(sprite, ownerIsOutfit)
                               : CreateBareAnimationPicture(sprite));
}

TCAnimation::~TCAnimation() {
    // currentPicture points into frames, so it is cleared together with them.
    frames.clear();
    currentPicture = nullptr;
    state.DeleteObject();
    AnimationMedia* media = GetAnimationMedia();
    if (media && modelAnimation) media->ReleaseModelAnimation(modelAnimation);
    if (skeleton) {
        // The track is freed through the skeleton, so this has to come before the skeleton is
        // released.
        skeleton->FreeTrack(track);
        if (media) media->ReleaseSkeleton(skeleton);
    }
}

int32_t TCAnimation::GetLoops() {
    return state.GetInt(XmlId::AnimationLoops);
}

bool TCAnimation::IsLastPass() {
    // Random order is excluded because a picture already shown can be drawn again in the same
    // pass, so it must not be dropped early.
    return currentPicture && GetLoops() == 1 && GetCurrentSpriteIndex() != -1 && GetReplay() != kReplayRandom;
}

// Resets the state for a new run but picks no picture: the index -1 makes the next AdvancePicture
// call Restart. The order of the range and clock resets does not matter, but all must be done
// before the next step.
void TCAnimation::Start(bool reverse, float size) {
    int32_t loops = animation.GetInt(XmlId::AnimationNumberOfLoops);
    if (loops < 0) {
        QEL_LOG(LOG_WARNING, u"Animation \"%s\" (data id: %d) has an invalid number of loops (%d).",
                wxString(animation.GetName()), animation.GetId().id, loops);
        // A loop count of 0 means endless, so an invalid negative count plays forever.
        loops = 0;
    }
    const int32_t replay = GetReplay();
    state.SetInt(XmlId::AnimationLoops, loops, kAnimationQuiet);
    // The reverse argument flips the direction: backward replay with reverse set stores false.
    // Ping-pong stores the opposite of its first direction, because Restart flips it before the
    // first pass.
    state.SetBool(XmlId::PlayOppositeDirection,
                  (replay == kReplayBackward || replay == kReplayPingPong) != reverse, kAnimationQuiet);
    state.SetPoint(XmlId::AnimationCurrentPosition, animation.GetPoint(XmlId::AnimationPosition),
                   kAnimationQuiet);
    state.SetFloat(XmlId::AnimationSize, size, kAnimationQuiet);
    state.SetInt(XmlId::AnimationCurrentSpriteIndex, -1, kAnimationQuiet);
    currentPicture = nullptr;
    notStarted = false;
    state.SetBool(XmlId::AnimationActive, true, kAnimationQuiet);
    if (IsLoopRandom())
        StartWaiting();
    else
        state.SetBool(XmlId::AnimationWaiting, false, kAnimationQuiet);
    state.SetInt(XmlId::FrameCount, 0, kAnimationQuiet);
    // The range is 1-based and inclusive while sprite indices are 0-based: 5 pictures give the
    // range 1 to 5 and the indices 0 to 4.
    state.SetInt(XmlId::AnimationFirstFrame, 1, kAnimationQuiet);
    state.SetInt(XmlId::AnimationLastFrame, static_cast<int32_t>(frames.size()), kAnimationQuiet);
    if (modelAnimation) {
        // A model animation that is already current keeps its elapsed time and so runs on without
        // a jump.
        if (!modelAnimation->IsCurrentAnimation()) {
            elapsed = 0;
            modelAnimation->MakeCurrentAnimation();
        }
    } else {
        elapsed = 0;
    }
}

void TCAnimation::StartWaiting() {
    // For a non-negative random number this gives 5000 to 19999 milliseconds.
    state.SetInt(XmlId::AnimationWaitingTime, ProjectRandom() % 15000 + 5000, kAnimationQuiet);
    state.SetBool(XmlId::AnimationWaiting, true, kAnimationQuiet);
}

void TCAnimation::GetRange(int32_t& lo, int32_t& hi) const {
    const int32_t first = state.GetInt(XmlId::AnimationFirstFrame);
    hi = state.GetInt(XmlId::AnimationLastFrame);
    // With no pictures the stored range is 1 to 0, which becomes 0 to 0; Restart then arrives at
    // index -1, which selects no picture.
    lo = first < hi ? first : hi;
}

bool TCAnimation::PlaysBackwards() const {
    return state.GetBool(XmlId::PlayOppositeDirection);
}
int32_t TCAnimation::GetReplay() const {
    return animation.GetInt(XmlId::AnimationReplay);
}

void TCAnimation::StoreIndex(int32_t index) {
    // Every negative index is folded into -1, the same value that stands for a pass not yet begun.
    state.SetInt(XmlId::AnimationCurrentSpriteIndex, index < 0 ? -1 : index, kAnimationQuiet);
}

// Begins a pass by choosing its first index from the replay mode. A model animation has no sprite
// index and just gets its frame callback.
void TCAnimation::Restart() {
    if (modelAnimation) {
        OnFrame();
        return;
    }
    int32_t lo, hi;
    GetRange(lo, hi);
    int32_t index;
    const int32_t replay = GetReplay();
    if (replay == kReplayPingPong) {
        // With 5 pictures, a forward pass that has shown index 4 turns round and goes on at hi - 2
        // = 3; the backward pass that ends after index 0 goes on at lo = 1.
        const bool backwards = !PlaysBackwards();
        state.SetBool(XmlId::PlayOppositeDirection, backwards, kAnimationNotify);
        // The boundary frame just shown is not repeated; over one or two frames the pass
        // simply starts at its end.
        if (hi - lo >= 2)
            index = backwards ? hi - 2 : lo;
        else
            index = backwards ? hi - 1 : lo - 1;
    } else if (replay == kReplayRandom) {
        if (frames.empty())
            index = -1;
        else if (lo == hi)
            index = lo - 1;
        else
            index = lo - 1 + ProjectRandom() % (hi - lo);
        // PassEnded compares this count with the range in random order, so it has to start from
        // zero in each pass.
        state.SetInt(XmlId::FrameCount, 0, kAnimationQuiet);
    } else {
        index = PlaysBackwards() ? hi - 1 : lo - 1;
    }
    StoreIndex(index);
    OnFrame();
}

// Moves to the next index when the current picture's time is up, and returns false with loops
// untouched otherwise. On true, loops holds the count from before the step, which the caller
// passes to EndPass. The new index may lie one beyond the range; PassEnded detects that.
bool TCAnimation::AdvancePicture(bool force, int32_t& loops) {
    int32_t lo, hi;
    GetRange(lo, hi);
    const int32_t index = GetCurrentSpriteIndex();
    const int32_t pause = GetFramePause();
    // A negative pause holds the picture until a forced step, and a pause of 0 moves on at every
    // call. An index outside the range is left at once.
    const bool due =
        index == -1 || (elapsed >= pause && pause >= 0) || force || index < lo - 1 || index > hi - 1;
    if (!due) return false;
    loops = GetLoops();
    // Frames of the last pass are dropped as soon as they were shown.
    if (IsLastPass()) currentPicture->ReleaseTexture();
    elapsed = 0;
    if (index == -1) {
        Restart();
        return true;
    }
    int32_t next;
    if (IsRandomOrder()) {
        const int32_t count = hi - lo + 1;
        if (count <= 1) {
            next = lo - 1;
        } else {
            // Draws again until the picture differs from the current one; this ends because count
            // is at least 2 here.
            do
                next = ProjectRandom() % count + lo - 1;
            while (next == index);
        }
        // With 4 pictures, Restart shows one and three draws follow; the fourth draw brings the
        // count to 4 and ends the pass.
        state.SetInt(XmlId::FrameCount, state.GetInt(XmlId::FrameCount) + 1, kAnimationQuiet);
    } else {
        next = PlaysBackwards() ? index - 1 : index + 1;
    }
    StoreIndex(next);
    OnFrame();
    return true;
}

bool TCAnimation::PassEnded(int32_t index) {
    int32_t lo, hi;
    GetRange(lo, hi);
    if (IsRandomOrder()) return state.GetInt(XmlId::FrameCount) == hi - lo + 1;
    // hi is 1-based, so index == hi is already one past the last picture: for the range 1 to 5,
    // index 5 ends a forward pass and -1 a backward one.
    return index >= hi || index < lo - 1;
}

// Closes a pass with the given number of loops left: 1 deactivates the animation, 0 repeats
// endlessly, and a higher number is lowered by one. Callers set elapsed to 0 beforehand, so a
// random wait is counted from the end of the pass.
void TCAnimation::EndPass(int32_t loops) {
    if (loops == 1) {
        state.SetBool(XmlId::AnimationActive, false, kAnimationQuiet);
        return;
    }
    if (IsLoopRandom()) {
        // Index -1 makes AdvancePicture call Restart once the wait is over.
        StoreIndex(-1);
        StartWaiting();
    } else {
        Restart();
    }
    // The count is lowered after Restart, so the OnFrame call made there still finds the old
    // number stored.
    if (loops > 1) state.SetInt(XmlId::AnimationLoops, loops - 1, kAnimationQuiet);
}

void TCAnimation::UpdateCurrentPicture() {
    const int32_t index = GetCurrentSpriteIndex();
    // After the last forward pass the index rests one past the end, and during a random wait it is
    // -1; both must be kept from reaching frames.
    if (IsInactive() || index < 0 || index >= static_cast<int32_t>(frames.size()))
        currentPicture = nullptr;
    else
        currentPicture = frames[index].get();
}

// Runs one time step: first the random wait, then the form that was built. Model and skeleton
// animations get OnFrame on every step, pictures only when the index moves.
void TCAnimation::StepFrame(bool force) {
    if (IsInactive()) return;
    if (IsLoopRandom() && UsesLoopWaiting() && IsWaiting()) {
        if (elapsed < state.GetInt(XmlId::AnimationWaitingTime)) {
            currentPicture = nullptr;
            return;
        }
        state.SetBool(XmlId::AnimationWaiting, false, kAnimationQuiet);
        // The waiting time must not count towards the first frame or the length of the pass.
        elapsed = 0;
    }
    if (modelAnimation) {
        if (modelAnimation->GetAnimationLengthMs(animation.GetInt(XmlId::AnimationModelAnimSpeed)) <
            elapsed) {
            elapsed = 0;
            EndPass(GetLoops());
        }
        OnFrame();
        return;
    }
    if (skeleton) {
        if (ToSkeletonTime(elapsed / 1000.0f) >
            ToPausedTime(static_cast<float>(skeleton->GetTrackDuration(track)))) {
            elapsed = 0;
            EndPass(GetLoops());
        }
        OnFrame();
        return;
    }
    int32_t loops = 0;
    if (!AdvancePicture(force, loops)) return;
    // The pass is checked before the picture is fetched, so a restarted pass shows its own first
    // picture and an ended one shows none.
    if (PassEnded(GetCurrentSpriteIndex())) EndPass(loops);
    UpdateCurrentPicture();
}

void TCAnimation::NextFrame() {
    int32_t loops = 0;
    // Forces a step whatever the pause, without looking at the random wait; animations that are
    // not made of pictures just get OnFrame.
    if (IsPictureAnimation() && AdvancePicture(true, loops)) {
        if (PassEnded(GetCurrentSpriteIndex())) EndPass(loops);
        UpdateCurrentPicture();
    } else {
        OnFrame();
    }
}

bool TCAnimation::IsAtEnd() {
    return PassEnded(GetCurrentSpriteIndex());
}

int32_t TCAnimation::GetFramePause() {
    const int32_t index = GetCurrentSpriteIndex();
    if (animation.GetBool(XmlId::AnimationUseIndividualPause) && index >= 0 &&
        index < static_cast<int32_t>(frames.size())) {
        const int32_t own = frames[index]->GetSprite().GetPause();
        // An own pause of -1 means none is set, so the animation's common pause applies.
        if (own != -1) return own;
    }
    return animation.GetInt(XmlId::AnimationPause);
}

float TCAnimation::GetFrameProgress() {
    const int32_t pause = GetFramePause();
    // Avoids a division by zero; a pause of 200 with 50 elapsed gives 0.25.
    if (pause == 0) return 0.0f;
    if (elapsed > pause) return 1.0f;
    return static_cast<float>(elapsed) / static_cast<float>(pause);
}

wxPoint TCAnimation::GetFrameOffset() {
    if (!currentPicture) return wxPoint(0, 0);
    // The picture is loaded before its sprite's size and position are read.
    currentPicture->EnsureLoaded();
    const TSprite& sprite = currentPicture->GetSprite();
    const wxPoint center =
        modelAnimation ? modelAnimation->GetAnimationCenter() : animation.GetPoint(XmlId::AnimationCenter);
    const wxPoint& p = sprite.GetPosition();
    // A mirrored sprite is reflected about the center. With center 50, position 20 and width 40
    // the plain picture spans -30 to 10, and the mirrored one starts at 50 - 40 - 20 = -10 and
    // spans to 30.
    wxPoint offset = sprite.GetFlag2() ? wxPoint(center.x - sprite.GetWidth() - p.x, p.y - center.y)
                                       : wxPoint(p.x - center.x, p.y - center.y);
    const float size = state.GetFloat(XmlId::AnimationSize);
    if (size != 100.0f) {
        const float factor = size / 100.0f;
        offset = wxPoint(RoundAwayFromZero(offset.x, factor), RoundAwayFromZero(offset.y, factor));
    }
    // The current position is added after scaling, so size changes the offset around the center
    // but not the place itself.
    return offset + state.GetPoint(XmlId::AnimationCurrentPosition);
}

int32_t TCAnimation::GetFrameCount() {
    // The track length is counted in 30ths of a second: 2 seconds give 60 frames.
    if (skeleton) return static_cast<int32_t>(skeleton->GetTrackDuration(track) * 30.0);
    if (modelAnimation) return modelAnimation->GetTickCount();
    return static_cast<int32_t>(frames.size());
}

int32_t TCAnimation::GetCurrentSpriteIndex() const {
    return state.GetInt(XmlId::AnimationCurrentSpriteIndex);
}
int32_t TCAnimation::GetCurrentFrame() const {
    return modelAnimation ? modelFrame : GetCurrentSpriteIndex();
}

bool TCAnimation::HasValidCurrentFrame() const {
    const int32_t index = GetCurrentSpriteIndex();
    return IsPictureAnimation() && index >= 0 && index < static_cast<int32_t>(frames.size());
}

bool TCAnimation::IsEndless() const {
    return state.GetInt(XmlId::AnimationLoops) == 0;
}
bool TCAnimation::IsInactive() const {
    return !state.GetBool(XmlId::AnimationActive);
}
bool TCAnimation::IsWaiting() const {
    return state.GetBool(XmlId::AnimationWaiting);
}
bool TCAnimation::IsLoopRandom() const {
    return animation.GetBool(XmlId::AnimationLoopRandom);
}
bool TCAnimation::IsMoving() const {
    return animation.GetBool(XmlId::AnimationMove);
}
bool TCAnimation::IsRandomOrder() const {
    return GetReplay() == kReplayRandom;
}

void TCAnimation::SetModelAnimation(ModelAnimation* value) {
    modelAnimation = value;
    modelData = value ? value->GetModelData() : nullptr;
}

int32_t TCAnimation::SetModelFrame(int32_t frame) {
    const int32_t ticks = modelAnimation ? modelAnimation->GetTickCount() : 0;
    // A frame outside the model's ticks goes back to 0; without a model there are no ticks, so it
    // is always 0.
    modelFrame = frame < 0 || frame >= ticks ? 0 : frame;
    return ticks;
}

void TCAnimation::SetPositionAndSize(const wxPoint& position, float size) {
    state.SetPoint(XmlId::AnimationCurrentPosition, position, kAnimationQuiet);
    // A size of -1 keeps the stored one.
    if (size != -1.0f) state.SetFloat(XmlId::AnimationSize, size, kAnimationQuiet);
}

void TCAnimation::AddElapsed(float milliseconds) {
    // The sum is cut to whole milliseconds at each call: 100 plus 16.7 gives 116.
    elapsed = static_cast<int32_t>(elapsed + milliseconds);
}
void TCAnimation::SetElapsedSeconds(float seconds) {
    elapsed = static_cast<int32_t>(seconds * 1000.0f);
}

// Turns skeleton time into playing time by replacing each whole frame with its pause. With pauses
// 100, -1 and 200, 0.1 seconds holds two whole frames and gives 0.1 + 0.03334 = 0.13334.
float TCAnimation::ToPausedTime(float seconds) {
    if (seconds == 0.0f) return 0.01f;
    TIntList pauses;
    animation.GetIntList(XmlId::AnimationPauses, pauses);
    // The negated comparison also catches NaN, which would otherwise reach the loop.
    if (pauses.empty() || !(seconds > 0.0f)) return seconds;
    double total = 0.0;
    size_t k = 0;
    for (; k < pauses.size() && seconds - kSkeletonFrame * (k + 1) >= 0; ++k)
        total += FrameDuration(pauses, k);
    // Beyond the list every whole frame counts a 30th of a second.
    if (k == pauses.size()) {
        const double more = std::floor(seconds / kSkeletonFrame) - static_cast<double>(k);
        if (more > 0) total += more * kSkeletonFrame;
    }
    return static_cast<float>(total);
}

// The reverse mapping, from playing time to skeleton time, in whole frames so that a pose stands
// still during its pause. With the single pause 100, 0.25 seconds uses up one frame and leaves
// 0.15, which holds 4 more, so the result is 5 * 0.03334 = 0.1667. Without pauses the time passes
// through unchanged.
float TCAnimation::ToSkeletonTime(float seconds) {
    TIntList pauses;
    animation.GetIntList(XmlId::AnimationPauses, pauses);
    if (pauses.empty() || !(seconds >= 0.0f)) return seconds;
    double rest = seconds;
    double count = 0;
    size_t k = 0;
    for (; k < pauses.size(); ++k) {
        const double duration = FrameDuration(pauses, k);
        if (rest - duration < 0) return static_cast<float>(kSkeletonFrame * count);
        rest -= duration;
        ++count;
    }
    count += std::floor(rest / kSkeletonFrame);
    return static_cast<float>(kSkeletonFrame * count);
}

float TCAnimation::GetSkeletonTime() {
    const float seconds = static_cast<float>(elapsed) / 1000.0f;
    const int32_t replay = GetReplay();
    // Ping-pong and random order always play forward here.
    const bool backwards =
        (replay == kReplayForward && PlaysBackwards()) || (replay == kReplayBackward && !PlaysBackwards());
    if (!backwards || !skeleton) return ToSkeletonTime(seconds);
    // The length is taken in playing time, the same measure as elapsed, before subtracting: length
    // 2.0 with 0.5 elapsed gives 1.5, which is then mapped to skeleton time. The clamp covers an
    // elapsed time beyond the length.
    const float length = ToPausedTime(static_cast<float>(skeleton->GetTrackDuration(track)));
    return ToSkeletonTime(std::max(0.0f, length - seconds));
}

void TCAnimation::LoadFrames() {
    for (auto& frame : frames)
        frame->EnsureLoaded();
}

void TCAnimation::ReleaseFrames() {
    for (auto& frame : frames)
        frame->ReleaseTexture();
}

void TCAnimation::QueueFramesForLoading(bool last) {
    // Each picture is queued with its own index, or all with one shared number when last is set.
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i]->QueueForLoading(last ? 999 : static_cast<int32_t>(i));
}
