// TCAnimation: one playing instance of an animation of the game project: the animation's data
// object joined with a run-time state object (ActiveAnimations) that holds the current frame,
// loops, direction, waiting time, position and size. Drawn as picture frames, as a 3D-model
// animation or on a skeleton; advanced by elapsed time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/game/TAnimationRef.h"
#include "data/model/TQelObjRef.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class AnimationPicture;
class AnimationSkeleton;
class ModelAnimation;

struct TSAnimation {
    TQelObjRef state;        // ActiveAnimations
    TAnimationRef animation; // Animations; its parent is the owner
};

class TCAnimation : public TSAnimation {
public:
    TCAnimation(const TQelObjRef& stateObject, const TQelObjRef& animationObject);
    virtual ~TCAnimation();
    TCAnimation(const TCAnimation&) = delete;
    TCAnimation& operator=(const TCAnimation&) = delete;

    virtual void Start(bool reverse, float size);
    virtual bool IsLastPass();
    // Called after every frame change.
    virtual void OnFrame() {}
    virtual int32_t GetLoops();
    virtual bool UsesLoopWaiting() { return true; }

    // Advances by the elapsed time; force advances a picture animation regardless of the pause.
    void StepFrame(bool force);
    void Restart();
    void NextFrame();
    bool IsAtEnd();
    int32_t GetFramePause();
    float GetFrameProgress();
    wxPoint GetFrameOffset();
    int32_t GetFrameCount();

    AnimationPicture* GetCurrentPicture() const { return currentPicture; }
    // The picture of a frame by its 0-based sprite index; null outside the frames.
    AnimationPicture* GetFramePicture(int32_t index) const {
        return index >= 0 && size_t(index) < frames.size() ? frames[size_t(index)].get() : nullptr;
    }
    int32_t GetCurrentSpriteIndex() const;
    int32_t GetCurrentFrame() const;
    TQelObjRef GetAnimationObject() const { return animation; }
    bool HasModelAnimation() const { return modelAnimation != nullptr; }
    bool HasBonesAnimation() const { return skeleton != nullptr; }
    bool IsPictureAnimation() const { return !HasModelAnimation() && !HasBonesAnimation(); }
    bool HasValidCurrentFrame() const;
    bool IsEndless() const;
    bool IsInactive() const;
    bool IsWaiting() const;
    bool IsLoopRandom() const;
    bool IsMoving() const;
    bool IsRandomOrder() const;

    ModelAnimation* GetModelAnimation() const { return modelAnimation; }
    int32_t GetModelFrame() const { return modelFrame; }
    void SetModelAnimation(ModelAnimation* value);
    // Stores the frame, 0 when negative or not below the tick count; returns the tick count.
    int32_t SetModelFrame(int32_t frame);
    void SetPositionAndSize(const wxPoint& position, float size);
    void SetPaused(bool value) { paused = value; }
    bool IsPaused() const { return paused; }
    bool IsNotStarted() const { return notStarted; }

    int32_t GetElapsed() const { return elapsed; }
    void AddElapsed(float milliseconds);
    void SetElapsedSeconds(float seconds);
    // Skeleton time conversions through the animation's per-frame pauses (AnimationPauses).
    float ToPausedTime(float seconds);
    float ToSkeletonTime(float seconds);
    // The skeleton time of the elapsed time: counted back from the end when playing backwards.
    float GetSkeletonTime();
    AnimationSkeleton* GetSkeleton() const { return skeleton; }
    int32_t GetSkeletonTrack() const { return track; }

    // The current picture follows AnimationCurrentSpriteIndex (none while inactive).
    void UpdateCurrentPicture();
    void LoadFrames();
    void ReleaseFrames();
    void QueueFramesForLoading(bool last);

protected:
    // For players that edit the frame list while it plays.
    std::vector<std::unique_ptr<AnimationPicture>>& FramePictures() { return frames; }
    void SetCurrentPicture(AnimationPicture* picture) { currentPicture = picture; }

private:
    // The smaller of first and last frame, and the last frame (1-based).
    void GetRange(int32_t& lo, int32_t& hi) const;
    bool PlaysBackwards() const;
    int32_t GetReplay() const;
    void StoreIndex(int32_t index);
    // One picture step; false when the current frame is not due yet.
    bool AdvancePicture(bool force, int32_t& loops);
    bool PassEnded(int32_t index);
    void EndPass(int32_t loops);
    void StartWaiting();

    std::vector<std::unique_ptr<AnimationPicture>> frames;
    AnimationPicture* currentPicture = nullptr;
    void* modelData = nullptr;
    ModelAnimation* modelAnimation = nullptr;
    AnimationSkeleton* skeleton = nullptr;
    int32_t track = -1;
    wxString modelName;
    int32_t modelFrame = 0;
    bool ownerIsOutfit = false;
    int32_t elapsed = 0;
    bool paused = false;
    bool notStarted = true;
};
