// RunningAnimation: the frame editor's running copy of the edited animation - an editable
// animation over an active-animations object made for it - kept in step with the data object's
// sprite list as change notifications arrive, and played, paused and resumed by the Play
// button. Notifications delivered in a batch (a flush after a drag) can describe a list that
// has changed again since: each is checked against the list as it is now, and a copy that
// disagrees with the list is built again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "data/model/TQelObjRef.h"
#include "editor/objects/TQelLink.h"
#include "platform/EventHandler.h"

class TEditableAnimation;
class TQuelvarine;

enum class FrameStep { First, Previous, Next, Last };

class RunningAnimation : public EventHandler {
public:
    explicit RunningAnimation(TQuelvarine& project);
    ~RunningAnimation() override;

    // A new copy of the page object's animation that plays the data object (the page object
    // itself, or for a mirror the temporary mirrored animation); its pictures made drawable and
    // frame 0 current. Playback is stopped and its pause forgotten.
    void Load(const TQelObjRef& pageObject, const TQelObjRef& dataObject);
    void Clear();
    TEditableAnimation* Get() const { return animation.get(); }
    TQuelvarine& GetProject() const { return project; }
    const TQelObjRef& GetPageObject() const { return pageObject; }
    const TQelObjRef& GetDataObject() const { return dataObject; }
    // Runs after frames were inserted into or removed from the copy, or it was built again.
    void SetFramesChangedCallback(std::function<void()> callback) { framesChanged = std::move(callback); }
    // Times the copy was built again because it disagreed with the sprite list.
    int32_t GetRebuildCount() const { return rebuilds; }

    // The Play button: on starts the animation, or resumes it after a pause; off pauses it.
    void SetPlaying(bool on);
    bool IsPlaying() const;

    // The First, Previous, Next and Last buttons, clamped at the ends: picture frames of the
    // copy, a model's frame, or a skeleton's frame of the timeline (30 per second). The frame
    // the timeline is to show.
    int32_t Step(FrameStep step, int32_t timelineFrame, int32_t frameCount);
    // Another frame became current in the timeline.
    void ShowFrame(int32_t frame);
    // What the timeline's pause and walk-step fields show: the current picture's pause (a
    // skeleton's from its pause list), -1 without; the current frame's walk step, none without.
    int32_t PauseShown(int32_t timelineFrame) const;
    std::optional<int32_t> WalkStepShown() const;

    bool HandleEvent(Event* event) override;

private:
    void Build();
    void OnSpritesChanged(int32_t kind, int32_t index);
    bool ShowsTheList() const;
    // True when the copy was built again.
    bool Resync();

    TQuelvarine& project;
    TQelObjRef pageObject, dataObject, state;
    std::unique_ptr<TEditableAnimation> animation;
    TQelLink link;
    bool playPaused = false;
    int32_t rebuilds = 0;
    std::function<void()> framesChanged;
};
