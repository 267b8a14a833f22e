// The frame editor page's loading of its animation and its reactions to change notifications,
// timeline events and dropped files.
#include "editor/properties/animation/EditorAnimation.h"

#include <algorithm>

#include "data/game/AnimationMedia.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/actions/TimelineCtrl.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/controls/QelComboBox.h"
#include "editor/objects/EditorAnimationMedia.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/properties/animation/AnimationFrameCommands.h"
#include "editor/properties/animation/AnimationLoading.h"
#include "editor/properties/animation/AnimationModelMedia.h"
#include "editor/properties/animation/EditorAnimationProperties.h"
#include "editor/properties/animation/FrameDialogOperations.h"
#include "editor/properties/animation/FrameValueEdits.h"
#include "editor/properties/animation/RunningAnimation.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Spinner.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

namespace {
// Timeline frames per unit of track duration. A track of duration 2.0 gets int(2.0 * 30) + 1 = 61
// frames; the extra one gives the end of the track a frame too.
constexpr int32_t kSkeletonTimelineFrames = 30;

// The list is built anew on each call, so the ON_REMOVE case can erase from it without touching
// the stored links.
std::vector<TQelObjRef> PropertyFramesOf(const TQelObjRef& object) {
    std::vector<TQelObjRef> frames;
    object.GetLinks(XmlId::AnimationPropertyFrames, 0, frames);
    return frames;
}

// Clears before it appends, so an empty list of names simply empties the control; the rebuild uses
// that to drop the previous model's entries.
void FillList(QelComboBox& list, const std::vector<std::string>& names) {
    list.clientDataMode = false;
    list.Clear();
    list.AppendStrings(names);
}

// Gives the first match, or -1 when the text is absent, and callers pass that on as the selection.
// In {"walk", "run"}, "run" gives 1 and "jump" gives -1.
int32_t IndexOf(const std::vector<std::string>& names, const std::string& text) {
    const auto found = std::find(names.begin(), names.end(), text);
    return found == names.end() ? -1 : int32_t(found - names.begin());
}
} // namespace

// No particular field has changed here, so -1 takes the place of a field id when the load decides
// whether the running copy can stay.
void EditorAnimation::Refresh() { LoadAnimation(-1); }

// Either keeps the running copy and leaves at once, or clears it, rebuilds the page and ends modes
// and playback. The field id matters only for that choice, so an early return leaves the timeline,
// the current frame and playback as they are.
void EditorAnimation::LoadAnimation(int32_t fieldId) {
    const TQelObjRef object = GetObject();
    // GetAnimation() is asked first because running can be null; the short circuit keeps the
    // pointer from being used in that case.
    if (GetAnimation() && running->GetPageObject() == object && KeepsRunningAnimation(fieldId)) return;
    // The painter was prepared from the running copy, so it lets go before that copy is cleared.
    painter.Clear();
    if (running) running->Clear();
    if (object.IsSet()) {
        RebuildRunningAnimation(object);
    } else {
        // Without an object the timeline, the centre and both links go back to neutral values, so
        // nothing of the last animation stays on show.
        timeline->SetPause(-1);
        timeline->SetFramePosition(0, 0);
        timeline->SetCenter(0, 0);
        timeline->SetFrameCount(0);
        timeline->SetMirrored(false);
        timeline->pauseSpinner->SetEnabled(false);
        input.SetCenter(wxPoint(0, 0));
        sourceLink.Clear();
        parentLink.Clear();
    }
    // Both branches come through here, so a load that replaces the copy also stops playback and
    // leaves the centre and walk cycle modes.
    EndModesAndPlayback();
    ShowPropertyFrames();
    propertiesPage->SetObject(object);
    // After the new copy took its model: a model both copies show stays loaded.
    ReleaseUnusedModels();
    canvas->Refresh();
}

// Changes to the object itself (hidden centre, mirror frames) come first, because the load and the
// display values below read from it. The copy is then loaded, and its kind decides how the
// timeline is set up.
void EditorAnimation::RebuildRunningAnimation(const TQelObjRef& object) {
    if (!parameters.showCenter) ResetHiddenCenter(object);
    ClearMirrorFrames(object);
    parentLink.SetObject(object.GetParent(), -1);
    const TQelObjRef source = object.GetLink(XmlId::AnimationMirror);
    timeline->SetMirrored(source.IsSet());
    TQuelvarine* project = object.GetProject();
    // A running animation is tied to one project by reference, so it is reused within that project
    // and replaced for another. The callback belongs to the instance and has to be set again on
    // each new one, or OnFramesChanged would not hear of its changes.
    if (!running || &running->GetProject() != project) {
        running = std::make_unique<RunningAnimation>(*project);
        running->SetFramesChangedCallback([this] { OnFramesChanged(); });
    }
    // Two roles are kept apart: object is the animation the page edits, data is where the frames
    // come from. They differ for a mirror, whose frames are put together in the project's
    // temporary animation before the load.
    TQelObjRef data = object;
    if (source.IsSet()) {
        data = GetTempMirroredAnimation(*project);
        FillTempMirroredAnimation(data, object, source);
        sourceLink.SetObject(source, -1);
    } else {
        sourceLink.Clear();
    }
    // Emptied for every kind of animation, since the picture branch below does not touch these
    // lists and would otherwise leave a former model's names in them.
    for (QelComboBox* list : {propertiesPage->GetModelAnimations(), propertiesPage->GetModelFiles(),
                              propertiesPage->GetModelNames()})
        FillList(*list, {});
    running->Load(object, data);
    // A skeleton started before its first file and animation were stored starts on them.
    const AnimationSkeleton* first = running->Get()->GetSkeleton();
    // The second load happens only when a default was written. The first pointer is not used after
    // it; the animation and its skeleton are asked for again below.
    if (first && FillSkeletonLists(object, *first)) running->Load(object, data);
    TEditableAnimation& animation = *running->Get();
    painter.Prepare(animation);
    const wxPoint center = object.GetPoint(XmlId::AnimationCenter);

    // The length comes from a different place for each kind: ticks of the model, duration of the
    // skeleton's track, or the number of stored frames. Only the last are real frames that can be
    // edited singly, so the other two are marked as generated.
    if (ModelAnimation* model = animation.GetModelAnimation()) {
        FillList(*propertiesPage->GetModelAnimations(), GetModelAnimationNames(model));
        timeline->SetFrameCount(model->GetTickCount());
        timeline->pauseSpinner->SetEnabled(false);
        timeline->SetGeneratedFrames(true);
    } else if (AnimationSkeleton* skeleton = animation.GetSkeleton()) {
        const double duration = skeleton->GetTrackDuration(animation.GetSkeletonTrack());
        // The product is cut off, not rounded: a duration of 1.55 gives int(46.5) + 1 = 47 frames,
        // and a duration of 0 still gives one.
        timeline->SetFrameCount(int32_t(duration * kSkeletonTimelineFrames) + 1);
        timeline->pauseSpinner->SetEnabled(!source.IsSet());
        timeline->SetGeneratedFrames(true);
    } else {
        timeline->SetFrameCount(animation.GetFrameCount());
        timeline->pauseSpinner->SetEnabled(object.GetBool(XmlId::AnimationUseIndividualPause));
        timeline->SetGeneratedFrames(false);
    }
    // With no frames the current frame is -1, and code that uses it as an index has to allow for
    // that.
    timeline->SetCurrentFrame(timeline->GetFrameCount() > 0 ? 0 : -1);
    // Must follow the choice of the current frame, which is read back here to find the pause to
    // show.
    timeline->SetPause(running->PauseShown(timeline->GetCurrentFrame()));
    const std::optional<TSprite> sprite = GetCurrentSprite();
    // There may be no current sprite, for example in an animation without frames; the position
    // fields then show 0, 0.
    const wxPoint at = sprite ? sprite->GetPosition() : wxPoint(0, 0);
    timeline->SetFramePosition(at.x, at.y);
    timeline->SetCenter(center.x, center.y);
    UpdateWalkStepDisplay();
    // The mouse input keeps a centre of its own, so it gets the same value as the timeline; a walk
    // step drag is measured against it.
    input.SetCenter(center);
}

// Fills the file and animation lists and selects what the object stores. Where a usable choice is
// missing it writes the first entry to the object and returns true, which tells the caller that
// its loaded copy predates these values.
bool EditorAnimation::FillSkeletonLists(const TQelObjRef& object, const AnimationSkeleton& skeleton) {
    const std::vector<std::string> files = GetSkeletonFileNames(&skeleton);
    FillList(*propertiesPage->GetModelFiles(), files);
    // Stored paths may use backslashes while the list is compared with forward slashes:
    // "models\hero" is looked up as "models/hero".
    wxString stored = object.GetPath(XmlId::AnimationModelFile);
    std::replace(stored.begin(), stored.end(), u'\\', u'/');
    int32_t file = IndexOf(files, WxStringToUtf8(stored));
    bool stores = false;
    // A stored file that is not in the list is replaced, just like an empty one. With no files at
    // all nothing is written and the selection stays -1.
    if (file < 0 && !files.empty()) {
        stores = true;
        wxString path = Utf8ToWxString(files.front());
        // The list's spelling is turned back into the platform's before it is stored.
        MakeNativePath(path);
        object.SetPath(XmlId::AnimationModelFile, path, TQuelvarineObject::kStoreAndNotify);
        file = 0;
    }
    propertiesPage->GetModelFiles()->SetSelection(file);

    // The names depend on the chosen file, so the file index has to be settled first.
    const std::vector<std::string> names = GetSkeletonAnimationNames(&skeleton, file);
    FillList(*propertiesPage->GetModelNames(), names);
    std::string name = WxStringToUtf8(object.GetString(XmlId::AnimationModelName));
    // Unlike the file, a name is replaced only when it is empty. One that the file does not
    // contain is kept and shows as no selection.
    if (name.empty() && !names.empty()) {
        stores = true;
        name = names.front();
        object.SetString(XmlId::AnimationModelName, Utf8ToWxString(name), TQuelvarineObject::kStoreAndNotify);
    }
    propertiesPage->GetModelNames()->SetSelection(IndexOf(names, name));
    return stores;
}

void EditorAnimation::EndModesAndPlayback() {
    SetButtonChecked(AnimationButton::Play, false);
    SetButtonChecked(AnimationButton::Centre, false);
    timeline->ShowCenter(false);
    // Has to be asked before modes.Reset(), which ends the mode and with it the reason to hide the
    // walk step field.
    if (modes.IsWalkCycleMode()) {
        SetButtonChecked(AnimationButton::WalkCycle, false);
        ShowWalkStepField(false);
    }
    modes.Reset();
    timeline->walkStepSpinner->SetEnabled(true);
    timeline->resetButton->SetEnabled(true);
    // Comes last, after fields may have been shown or hidden.
    timeline->Layout();
}

void EditorAnimation::ShowPropertyFrames() { timeline->SetPropertyFrames(PropertyFramesOf(GetObject())); }

// Link events end here and do not reach the base class. Others go to the base first, and a drop
// counts as handled whatever the base answered.
bool EditorAnimation::HandleEvent(Event* event) {
    if (event->type == kEventQelLink) {
        OnLinkEvent(*static_cast<QelLinkEvent*>(event));
        return true;
    }
    const bool handled = QelEditor::HandleEvent(event);
    if (event->type != kEventDrop) return handled;
    OnDrop(*event);
    return true;
}

// Sorts notifications by the link they came through: a frame's link can only renew the property
// frames, while the other links can reload the page, clear it or switch it to another object.
void EditorAnimation::OnLinkEvent(const QelLinkEvent& event) {
    const TQelObjRef object = GetObject();
    if (event.link == &frameLink) {
        if (event.kind == ON_CHANGEFIELD && event.field == XmlId::AnimationFrameIndex) ShowPropertyFrames();
        return;
    }
    switch (event.kind) {
    case ON_RENAME:
    case ON_CHANGE:
    case ON_CHANGEFIELD:
        // The mirror shows the source's frames through a copy that is filled again.
        if (event.link == &sourceLink && running) running->Clear();
        LoadAnimation(event.field);
        // Runs after the load, so it updates the displays against the current copy. Changes of the
        // mirrored source are left out because OnFieldChanged reads the page's own object.
        if (event.kind == ON_CHANGEFIELD && event.link != &sourceLink) OnFieldChanged(event);
        break;
    case ON_REMOVE:
        if (object.IsSet() && event.other == object) {
            SetObject(TQelObjRef());
        } else if (event.field == XmlId::AnimationPropertyFrames) {
            // The removed frame is taken out by hand, which gives the right list whether or not
            // GetLinks still returns it.
            std::vector<TQelObjRef> frames = PropertyFramesOf(object);
            std::erase(frames, event.other);
            timeline->SetPropertyFrames(frames);
        }
        break;
    case ON_SELECTED:
        SetObject(event.object);
        break;
    case ON_DESELECTED:
        // An event without an object clears the page. One that names another object is ignored, so
        // a late deselection cannot clear a newly selected animation.
        if (!event.object.IsSet() || event.object == object) SetObject(TQelObjRef());
        break;
    default:
        break;
    }
}

// Brings single displays up to date after a field change, because LoadAnimation may have kept the
// running copy and left them alone.
void EditorAnimation::OnFieldChanged(const QelLinkEvent& event) {
    TEditableAnimation* animation = GetAnimation();
    const TQelObjRef object = GetObject();
    switch (event.field) {
    case XmlId::AnimationSprites: {
        if (!animation || animation->HasModelAnimation()) {
            QEL_LOG(LOG_ERROR, u"Animation changed (\"%s\") but editor has no animation",
                    event.object.GetName().ToWxString());
            return;
        }
        // The pause and position fields show the current frame alone, so a change to another frame
        // needs nothing here.
        if (event.index != timeline->GetCurrentFrame()) return;
        // The list's entry, which the copy may not have reloaded yet.
        TSpriteList sprites;
        GetDataObject().GetSpriteList(XmlId::AnimationSprites, sprites);
        // The test for negative values matters: in an empty animation the current frame is -1, so
        // an event with index -1 passes the comparison above.
        if (event.index < 0 || size_t(event.index) >= sprites.size()) return;
        const TSprite& sprite = sprites[size_t(event.index)];
        if (timeline->pauseSpinner->GetValue() != sprite.GetPause()) timeline->SetPause(sprite.GetPause());
        timeline->SetFramePosition(sprite.GetPosition().x, sprite.GetPosition().y);
        canvas->Refresh();
        break;
    }
    case XmlId::AnimationUseIndividualPause:
        timeline->pauseSpinner->SetEnabled(object.GetBool(XmlId::AnimationUseIndividualPause));
        break;
    case XmlId::AnimationCenter: {
        const wxPoint center = object.GetPoint(XmlId::AnimationCenter);
        input.SetCenter(center);
        timeline->SetCenter(center.x, center.y);
        canvas->Refresh();
        break;
    }
    case XmlId::AnimationReplay:
        // 1 is the value bound to the reverse radio button; 0, 2 and 3 clear the flag.
        if (animation)
            animation->state.SetBool(XmlId::PlayOppositeDirection, object.GetInt(XmlId::AnimationReplay) == 1,
                                     TQuelvarineObject::kStoreAndNotify);
        break;
    case XmlId::AnimationWalkSteps:
        // The step field follows the current frame, but the canvas is redrawn for a change to any
        // frame.
        if (animation && event.index == timeline->GetCurrentFrame()) UpdateWalkStepDisplay();
        canvas->Refresh();
        break;
    default:
        break;
    }
}

// The running animation calls this through its callback. The frame count is set before the current
// frame, so that the index falls within the new length.
void EditorAnimation::OnFramesChanged() {
    TEditableAnimation* animation = GetAnimation();
    if (!animation || !animation->IsPictureAnimation()) return;
    painter.Prepare(*animation);
    timeline->SetFrameCount(animation->GetFrameCount());
    timeline->SetCurrentFrame(animation->GetCurrentSpriteIndex());
    ShowPropertyFrames();
    UpdatePauseDisplay();
    UpdatePositionDisplay();
    UpdateWalkStepDisplay();
    timeline->GetFrames()->Refresh();
    canvas->Refresh();
}

// The meaning of x depends on the type: an insertion place, a frame, a pause or a step. The result
// is false whether or not the event was used, so it tells the caller nothing about that.
bool EditorAnimation::OnTimelineEvent(Event* event) {
    const FrameContext context = GetFrameContext();
    const wxString text = event->text ? wxString(event->text) : wxString();
    switch (event->type) {
    case kEventFramesMoved: OnFrameDropped(event->x); break;
    case kEventCurrentFrameChanged: OnCurrentFrameChanged(event->x); break;
    case kEventPauseChanged: SetFramePauses(context, event->x); break;
    case kEventWalkStepChanged: SetCurrentWalkStep(context, event->x); break;
    case kEventFramePositionChanged:
        // Without a current sprite the typed position is dropped.
        if (const std::optional<TSprite> sprite = GetCurrentSprite()) SetSpritePosition(context, *sprite, text);
        break;
    case kEventCenterChanged:
        // The input takes over the centre only if the text gave one; otherwise it keeps the old
        // value.
        if (const std::optional<wxPoint> center = SetCenterFromText(context, text)) input.SetCenter(*center);
        break;
    // Nothing is stored here; the case exists so that the redraw below takes place.
    case kEventOnionFrameChanged: break;
    case kEventFrameCommand: OnTimelineCommand(event->wheel); break;
    default: return false;
    }
    // Pending notifications are delivered first, so the canvas is drawn after the page has reacted
    // to the edit.
    FlushLinkNotifications();
    canvas->Refresh();
    return false;
}

// The running copy moves to the frame first, because the displays updated afterwards describe its
// current frame. Code that sets the timeline's frame itself calls this as well.
void EditorAnimation::OnCurrentFrameChanged(int32_t frame) {
    if (!GetAnimation()) return;
    running->ShowFrame(frame);
    UpdatePauseDisplay();
    if (GetKind() == AnimationKind::Pictures) UpdatePositionDisplay();
    UpdateWalkStepDisplay();
    canvas->Refresh();
}

void EditorAnimation::OnFrameDropped(int32_t insertion) {
    const AnimationToolbarState state = GetToolbarState();
    // A mirror's frames come from its source, so they cannot be reordered here.
    if (!state.Ready() || state.mirror) return;
    const std::optional<int32_t> current = MoveDroppedFrame(GetFrameContext(), insertion);
    if (!current) return;
    // The page takes in the new order before the moved frame is selected; selecting first would
    // let a reload put the current frame back to 0.
    FlushLinkNotifications();
    timeline->SetCurrentFrame(*current);
    OnCurrentFrameChanged(*current);
}

void EditorAnimation::OnTimelineCommand(int32_t code) {
    if (!IsStripCommandAllowed(code, GetToolbarState())) return;
    const FrameContext context = GetFrameContext();
    switch (code) {
    case kFrameCommandAdd:
        // The new frame's index is valid on the timeline once the page has heard of it, hence the
        // flush before the selection.
        AddFrame(context, [this](int32_t frame) {
            FlushLinkNotifications();
            timeline->SetCurrentFrame(frame);
            OnCurrentFrameChanged(frame);
        });
        break;
    case kFrameCommandDelete: DeleteFrames(context); break;
    // With no current sprite the dialog starts from a default one.
    case kFrameCommandEdit: EditFrame(context, GetCurrentSprite().value_or(TSprite())); break;
    case kFrameCommandLoadSequence: LoadFrameSequence(context, this); break;
    case kFrameCommandCopy: CopyFrames(context); break;
    case kFrameCommandPaste: PasteFrames(context); break;
    default: return;
    }
    FlushLinkNotifications();
    canvas->Refresh();
}

void EditorAnimation::OnDrop(const Event& event) {
    if (!event.text || !IsPictureDropAllowed(GetToolbarState())) return;
    // An empty result means that no frame was added, and the selection then stays where it was.
    const std::optional<int32_t> index = AppendDroppedFile(GetFrameContext(), ToOsPath(wxString(event.text)), this);
    if (!index) return;
    FlushLinkNotifications();
    timeline->SetCurrentFrame(*index);
    OnCurrentFrameChanged(*index);
}
