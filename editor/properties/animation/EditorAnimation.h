// EditorAnimation: the animation frame editor page. It shows the running copy of one animation
// on a canvas under a toolbar of 20 buttons and above the timeline of its frames, plays, steps
// and zooms it, and starts the frame operations (add, edit, delete, drag, copy, paste, sequence,
// drop, offsets, centre, pauses, walk steps) from the toolbar, the timeline, the canvas's mouse
// and keys and dropped files. The Properties button shows the animation's property page in the
// canvas's place. The page follows the object it is bound to and keeps its copy, timeline and
// canvas in step with the project's change notifications.
//
// A workspace creates it with its parameters ("ShowAnimationCenter=true",
// "ShowAnimationStudio=true", "ShowAnimationWalkCycle=true"), places it and then binds it: to
// an animation with SetObject, or by connecting its selection context to a list of animations.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "editor/objects/QelEditor.h"
#include "editor/objects/TQelLink.h"
#include "editor/properties/animation/AnimationCanvasPainter.h"
#include "editor/properties/animation/AnimationEditorModes.h"
#include "editor/properties/animation/AnimationEditorParameters.h"
#include "editor/properties/animation/AnimationToolbar.h"
#include "editor/properties/animation/FrameCanvasInput.h"
#include "editor/properties/animation/FrameContext.h"
#include "editor/properties/animation/RunningAnimation.h"
#include "files/TUtf8String.h"

class AnimationSkeleton;
class EditorAnimationProperties;
class EventLabelCtrl;
class QelLinkEvent;
class TEditableAnimation;
class TimelineCtrl;
class Toolbar;
class TPaintBox;

class EditorAnimation : public QelEditor {
public:
    // The parameters take effect before the page sees any animation, so that loading the
    // first one already knows whether the centre is shown.
    explicit EditorAnimation(const std::vector<TUtf8String>& parameters = {});
    ~EditorAnimation() override;
    // A page with the parameters, bound to the animation (none: empty until bound).
    static EditorAnimation* Create(const TQelObjRef& animation, const std::vector<TUtf8String>& parameters);

    void Refresh() override;
    // "ShowAnimationCenter", "ShowAnimationStudio", "ShowAnimationWalkCycle"; another name is
    // logged at info level and changes nothing.
    void SetParameter(const wxString& name, const wxString& value) override;
    bool HandleEvent(Event* event) override;

    // Keeps the running copy unless there is none, it shows another object, or the field
    // changes what it plays (-1: everything, kept for the same object).
    void LoadAnimation(int32_t fieldId);
    void UpdatePauseDisplay();
    void UpdatePositionDisplay();
    void UpdateWalkStepDisplay();
    // The canvas's paint callback: draws, advances a playing animation and moves the timeline.
    void PaintCanvas();

    // Waits until every frame of the animation shown has its texture.
    bool EnsureAllFramesDrawable();
    // What the toolbar's rules and the frame operations read of the page now.
    AnimationToolbarState GetToolbarState() const;
    FrameContext GetFrameContext() const;

    Toolbar* GetToolbar() const { return toolbar; }
    int32_t GetButtonId(AnimationButton button) const { return buttonIds[size_t(button)]; }
    bool IsButtonEnabled(AnimationButton button) const;
    TimelineCtrl* GetTimeline() const { return timeline; }
    TPaintBox* GetCanvas() const { return canvas; }
    EventLabelCtrl* GetZoomLabel() const { return zoomLabel; }
    EditorAnimationProperties* GetPropertiesPage() const { return propertiesPage; }
    TEditableAnimation* GetAnimation() const { return running ? running->Get() : nullptr; }
    const RunningAnimation* GetRunningAnimation() const { return running.get(); }
    const AnimationEditorModes& GetModes() const { return modes; }
    const AnimationEditorParameters& GetParameters() const { return parameters; }
    const wxPoint& GetCenterPoint() const { return input.GetCenter(); }

private:
    void BuildUserInterface();
    void AddButtons();
    void OnButton(AnimationButton button);
    void ShowEditorMode(bool editor);
    void OnPlay(bool checked);
    void OnStep(FrameStep step);
    void OnCenterToggled(bool on);
    void OnWalkCycleToggled(bool on);
    void OnStudio();
    void ShowFrameTimes();
    void SetButtonChecked(AnimationButton button, bool checked);
    void ShowWalkStepField(bool show);

    bool OnCanvasLeftDown(Event* event);
    bool OnCanvasLeftUp(Event* event);
    bool OnCanvasMouseMove(Event* event);
    bool OnCanvasKeyDown(Event* event);
    wxPoint ToPicture(const Event& event) const;
    FrameCanvasState GetCanvasState() const;

    bool OnTimelineEvent(Event* event);
    void OnCurrentFrameChanged(int32_t frame);
    void OnFrameDropped(int32_t insertion);
    void OnTimelineCommand(int32_t code);
    void OnDrop(const Event& event);
    void OnFramesChanged();
    void OnLinkEvent(const QelLinkEvent& event);
    void OnFieldChanged(const QelLinkEvent& event);
    void RebuildRunningAnimation(const TQelObjRef& object);
    // The properties page's skeleton file and animation lists; the object's file and name
    // become the first entries when they name none (true when one was stored).
    bool FillSkeletonLists(const TQelObjRef& object, const AnimationSkeleton& skeleton);
    void EndModesAndPlayback();
    void ShowPropertyFrames();

    AnimationKind GetKind() const;
    bool IsMirror() const;
    std::optional<TSprite> GetCurrentSprite() const;
    const TQelObjRef& GetDataObject() const;

    AnimationEditorParameters parameters;
    AnimationEditorModes modes;
    FrameCanvasInput input;
    AnimationCanvasPainter painter;
    std::unique_ptr<RunningAnimation> running;
    TQelLink frameLink;
    TQelLink sourceLink;
    TQelLink parentLink;

    Toolbar* toolbar = nullptr;
    EventLabelCtrl* cursorLabel = nullptr;
    EventLabelCtrl* zoomLabel = nullptr;
    TimelineCtrl* timeline = nullptr;
    TPaintBox* canvas = nullptr;
    EditorAnimationProperties* propertiesPage = nullptr;
    std::array<int32_t, kAnimationButtonCount> buttonIds{};
};
