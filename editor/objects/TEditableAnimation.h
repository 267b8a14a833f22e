// TEditableAnimation: the editor's playable copy of one animation. It steps through the
// frames, keeps the frame pictures in step while the frame list is edited, plays the frame
// sounds and places the first frame for the canvas tools. Every live one is registered and
// fed with the editor's elapsed time.
#pragma once

#include <cstdint>
#include <vector>

#include "data/game/TCAnimation.h"

class TSprite;
namespace soundengine {
class TSoundInterface;
}

class TEditableAnimation : public TCAnimation {
public:
    // The state object is an ActiveAnimations object made for the animation.
    TEditableAnimation(const TQelObjRef& stateObject, const TQelObjRef& animationObject);
    ~TEditableAnimation() override;

    // Plays the sounds of the frame properties of the frame reached.
    void OnFrame() override;
    // Loops forever: no pass is the last.
    int32_t GetLoops() override { return 0; }

    void SetCurrentFrame(int32_t index);
    void FirstFrame();
    void LastFrame();
    void NextFrame();
    void PreviousFrame();
    // The same frame stays current; out-of-range indices are ignored.
    void InsertFrame(int32_t index, const TSprite& sprite);
    // Deleting the current frame leaves none current, unless it was the last frame.
    void DeleteFrame(int32_t index);
    // The picture follows the animation's sprite-list entry at the index.
    void ReloadFrame(int32_t index);
    void Restart();
    void SetActive(bool value) { active = value; }
    bool IsActive() const { return active; }
    // The first frame's picture, or null without frames; stores where it is drawn at the
    // animation's size around its centre.
    AnimationPicture* GetFirstFramePicture();
    // Whether stepping waits out a random loop's waiting time; on at construction.
    void SetWaitingEnabled(bool on) { waitingEnabled = on; }
    bool UsesLoopWaiting() override { return waitingEnabled; }

private:
    void StoreFrameCount();

    bool active = true;
    bool waitingEnabled = true;
};

// The live editable animations in construction order.
const std::vector<TEditableAnimation*>& GetEditableAnimations();
// Called once per pass of the editor's main loop.
void AddTimeToEditableAnimations(float milliseconds);
// The sound system the frame sounds play through; none plays them silently.
void SetEditableAnimationSound(soundengine::TSoundInterface* sound);
// The editor's sound system as installed above; the text previews speak through it too.
soundengine::TSoundInterface* GetEditableAnimationSound();
