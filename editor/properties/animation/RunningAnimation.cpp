// The frame editor's running copy and its sprite-list notifications.
#include "editor/properties/animation/RunningAnimation.h"

#include <algorithm>

#include "data/game/AnimationMedia.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/properties/animation/AnimationLoading.h"
#include "platform/MessageLog.h"

// The link reports to this object, so its changes arrive in HandleEvent; it watches nothing until
// Load gives it an object.
RunningAnimation::RunningAnimation(TQuelvarine& project) : project(project) {
    link.SetAllReceivers(this);
}

RunningAnimation::~RunningAnimation() { Clear(); }

// Lets go of the link first, then of the animation before the state object it was built over. The
// frames-changed callback and the rebuild count survive.
void RunningAnimation::Clear() {
    link.Clear();
    animation.reset();
    if (state.IsSet()) project.RemoveObject(state);
    state.Reset();
    pageObject.Reset();
    dataObject.Reset();
    playPaused = false;
}

// Clear drops the old animation, so Build finds no current frame to carry over and starts at frame
// 0. The link watches the data object, not the page object, because the data object holds the
// sprite list that the copy follows.
void RunningAnimation::Load(const TQelObjRef& page, const TQelObjRef& data) {
    Clear();
    pageObject = page;
    dataObject = data;
    link.SetObject(dataObject, -1);
    link.SetActive(true);
    Build();
}

// Replaces the copy and its state object while keeping the current frame where possible. Both Load
// and Resync come through here, so a rebuild during playback leaves the animation stopped and its
// pause forgotten.
void RunningAnimation::Build() {
    const int32_t current = animation ? animation->GetCurrentSpriteIndex() : 0;
    animation.reset();
    if (state.IsSet()) project.RemoveObject(state);
    state = project.CreateActiveObject(TableId::ActiveAnimations, pageObject);
    animation = std::make_unique<TEditableAnimation>(state, dataObject);
    animation->LoadFrames();
    // Stopped until Play starts it: the canvas steps only a playing animation.
    state.SetBool(XmlId::AnimationActive, false, TQuelvarineObject::kQuietIfDifferent);
    // The list may have shrunk since the old copy was made: frame 7 of a list that now has four
    // frames becomes 3. An empty list gives -1.
    animation->SetCurrentFrame(std::min(std::max(current, 0), animation->GetFrameCount() - 1));
    playPaused = false;
}

// Off only clears the active flag and remembers the pause, so a later on sets the flag again and
// playback goes on from where it stood. Without a remembered pause, on goes through Start.
// Resuming does not clear playPaused; Clear, Build and an insertion or removal of sprites do.
void RunningAnimation::SetPlaying(bool on) {
    if (!animation) return;
    if (!on) {
        state.SetBool(XmlId::AnimationActive, false, TQuelvarineObject::kStoreAndNotify);
        playPaused = true;
    } else if (playPaused) {
        state.SetBool(XmlId::AnimationActive, true, TQuelvarineObject::kStoreAndNotify);
    } else {
        animation->Start(false, 100.0f);
    }
}

bool RunningAnimation::IsPlaying() const { return animation && state.GetBool(XmlId::AnimationActive); }

// Model and skeleton frames are computed here from frameCount, while picture frames are stepped by
// the animation itself and ignore timelineFrame and frameCount. With ten frames last is 9, so Next
// at 9 stays at 9; a count of 0 makes every target 0 except Next and Previous from a current frame
// that lies further on.
int32_t RunningAnimation::Step(FrameStep step, int32_t timelineFrame, int32_t frameCount) {
    if (!animation) return timelineFrame;
    const int32_t last = std::max(frameCount - 1, 0);
    const auto target = [&](int32_t current) {
        switch (step) {
        case FrameStep::First: return 0;
        case FrameStep::Previous: return std::max(current - 1, 0);
        case FrameStep::Next: return std::min(current + 1, last);
        default: return last;
        }
    };
    if (animation->HasModelAnimation()) {
        animation->SetModelFrame(target(animation->GetModelFrame()));
        return animation->GetModelFrame();
    }
    if (animation->HasBonesAnimation()) {
        // A skeleton is positioned by elapsed time, so the step starts from the timeline's frame
        // and ShowFrame turns the result into seconds.
        const int32_t frame = target(timelineFrame);
        ShowFrame(frame);
        return frame;
    }
    switch (step) {
    case FrameStep::First: animation->FirstFrame(); break;
    case FrameStep::Previous: animation->PreviousFrame(); break;
    case FrameStep::Next: animation->NextFrame(); break;
    case FrameStep::Last: animation->LastFrame(); break;
    }
    return animation->GetCurrentSpriteIndex();
}

// The three kinds keep their position differently: a model by its frame, a skeleton by time,
// pictures by sprite index. Skeleton frame 45 becomes 45 / 30 = 1.5 seconds.
void RunningAnimation::ShowFrame(int32_t frame) {
    if (!animation) return;
    if (animation->HasModelAnimation())
        animation->SetModelFrame(frame);
    else if (animation->HasBonesAnimation())
        animation->SetElapsedSeconds(float(frame) / 30.0f);
    else
        animation->SetCurrentFrame(frame);
}

// timelineFrame matters only for a skeleton, whose pause list may be shorter than the timeline; a
// frame beyond it gives -1. For pictures the copy's own current picture decides.
int32_t RunningAnimation::PauseShown(int32_t timelineFrame) const {
    if (!animation) return -1;
    if (animation->HasBonesAnimation()) {
        TIntList pauses;
        dataObject.GetIntList(XmlId::AnimationPauses, pauses);
        return timelineFrame >= 0 && size_t(timelineFrame) < pauses.size() ? pauses[size_t(timelineFrame)] : -1;
    }
    const AnimationPicture* picture = animation->GetCurrentPicture();
    return picture ? picture->GetSprite().GetPause() : -1;
}

// Steps are stored as floats and cut toward zero for the field, so 2.9 shows as 2. The list is
// read from the data object on each call and may be shorter than the frames.
std::optional<int32_t> RunningAnimation::WalkStepShown() const {
    if (!animation) return std::nullopt;
    TFloatList steps;
    dataObject.GetFloatList(XmlId::AnimationWalkSteps, steps);
    const int32_t index = animation->GetCurrentSpriteIndex();
    if (index < 0 || size_t(index) >= steps.size()) return std::nullopt;
    return int32_t(steps[size_t(index)]);
}

// Link events count as handled even when they are ignored, such as changes to other fields or to a
// model animation; other event types are left unhandled.
bool RunningAnimation::HandleEvent(Event* event) {
    if (event->type != kEventQelLink) return false;
    const auto* change = static_cast<QelLinkEvent*>(event);
    if (!animation || change->field != XmlId::AnimationSprites || animation->HasModelAnimation()) return true;
    if (change->kind == ON_CHANGEFIELD || change->kind == ON_ADD || change->kind == ON_REMOVE)
        OnSpritesChanged(change->kind, change->index);
    return true;
}

// The copy shows exactly the list's sprites, in order.
bool RunningAnimation::ShowsTheList() const {
    TSpriteList* sprites = nullptr;
    if (dataObject->GetSpriteListRef(XmlId::AnimationSprites, sprites) < 0 || !sprites) return false;
    // Equal counts come first, so that each index in the loop exists in both the copy and the
    // list.
    if (int64_t(sprites->size()) != animation->GetFrameCount()) return false;
    for (size_t i = 0; i < sprites->size(); ++i) {
        const TSprite& shown = animation->GetFramePicture(int32_t(i))->GetSprite();
        const TSprite& entry = (*sprites)[i];
        if (entry.GetPathRef() != shown.GetPathRef() || entry.GetPosition() != shown.GetPosition() ||
            entry.GetPause() != shown.GetPause())
            return false;
    }
    return true;
}

// shown is the copy's frame count before this notification, listed is the list's count now. A
// single insert or delete is applied only when the two differ by exactly that one frame. If two
// additions to five frames arrive together, the first sees 5 against 7 and rebuilds; the second
// sees 7 against 7, finds a match and changes nothing.
void RunningAnimation::OnSpritesChanged(int32_t kind, int32_t index) {
    const int32_t shown = animation->GetFrameCount();
    const int32_t listed = dataObject.GetListCount(XmlId::AnimationSprites);
    // A changed entry leaves the count alone, so reloading one frame is enough. The callback runs
    // here only after a rebuild, and playback keeps its pause unless one happens.
    if (kind == ON_CHANGEFIELD) {
        if (index < 0 || index >= shown)
            QEL_LOG(LOG_WARNING, u"Invalid frame index modified of animation '%s'.", dataObject.GetName().ToWxString());
        else if (listed == shown)
            animation->ReloadFrame(index);
        else if (Resync() && framesChanged)
            framesChanged();
        return;
    }
    // After frames come or go, the next Play starts the animation instead of resuming it.
    playPaused = false;
    // Read before the copy is altered, because the index helpers below work from the old position.
    const int32_t current = animation->GetCurrentSpriteIndex();
    TSpriteList* sprites = nullptr;
    dataObject->GetSpriteListRef(XmlId::AnimationSprites, sprites);
    if (kind == ON_ADD && index >= 0 && index <= shown && listed == shown + 1 && sprites) {
        // The list itself, not a copy: a sequence inserts hundreds of frames one by one.
        animation->InsertFrame(index, (*sprites)[size_t(index)]);
        // The copy now has shown + 1 frames, which makes shown the last valid index.
        animation->SetCurrentFrame(std::min(CurrentFrameAfterInsert(current, index), shown));
    } else if (kind == ON_REMOVE && index >= 0 && index < shown && listed == shown - 1) {
        animation->DeleteFrame(index);
        // The copy now has shown - 1 frames, so the last index is shown - 2: from five frames down
        // to four, that is 3. Removing the only frame leaves no current frame, as the limit is
        // then -1.
        animation->SetCurrentFrame(std::min(CurrentFrameAfterRemove(current, index), shown - 2));
    } else {
        Resync();
    }
    if (framesChanged) framesChanged();
}

// A notification of a batch that the list has moved past: the copy is built again unless an
// earlier notification of the batch already did so.
bool RunningAnimation::Resync() {
    // The comparison makes repeated notifications of one batch cheap: once the copy matches the
    // list, the rest cause no further rebuild.
    if (ShowsTheList()) return false;
    ++rebuilds;
    Build();
    return true;
}
