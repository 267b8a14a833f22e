// The frame editor page: its toolbar, timeline, canvas and properties page, playback, stepping,
// the two canvas modes and the mouse and keys on the canvas.
#include "editor/properties/animation/EditorAnimation.h"

#include <algorithm>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "devtools/SkinFolders.h"
#include "editor/actions/TimelineCtrl.h"
#include "editor/canvas/EventLabelCtrl.h"
#include "editor/canvas/TPaintBox.h"
#include "editor/objects/EditorAnimationMedia.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TEditableAnimation.h"
#include "editor/properties/animation/DlgFrameTimes.h"
#include "editor/properties/animation/EditorAnimationProperties.h"
#include "editor/properties/animation/FrameDialogOperations.h"
#include "editor/properties/animation/FrameDialogs.h"
#include "editor/properties/animation/FrameValueEdits.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Spinner.h"

namespace {
constexpr float kTimelineHeight = 32;
constexpr int32_t kSpacerWidth = 10000, kSpacerHeight = 20;
constexpr int32_t kZoomButtonFlags = 1;
} // namespace

// The links get their receiver before they are made active, the widgets exist before the canvas is
// set up, and the parameters come last. No animation is bound here, so the running copy stays null
// until SetObject or a selection binds one.
EditorAnimation::EditorAnimation(const std::vector<TUtf8String>& parameterList) : frameLink(TableId::AnimationFrames) {
    for (TQelLink* link : {&frameLink, &sourceLink, &parentLink}) {
        link->SetAllReceivers(this);
        link->SetActive(true);
    }
    BuildUserInterface();
    // Suspend off, as the studio leaves it; no fixed picture size.
    canvas->SetFlagC(false);
    canvas->SetFlagA(true);
    canvas->SetFlagB(false);
    canvas->SetCanvasSize(-1, -1);
    // The page travels through a void pointer, so what is passed must be exactly an
    // EditorAnimation*. Passing a pointer to a base class would make the cast back undefined.
    canvas->SetPaintCallback([](void* page) { static_cast<EditorAnimation*>(page)->PaintCanvas(); }, this);
    SetParameters(parameterList);
}

EditorAnimation::~EditorAnimation() {
    // The properties page and the canvas go with the children; the copy before them, and the
    // models it showed with it.
    running.reset();
    ReleaseUnusedModels();
}

// An unset animation leaves the page unbound. GetAnimation then returns null, which the handlers
// below test before they use the running copy.
EditorAnimation* EditorAnimation::Create(const TQelObjRef& animation, const std::vector<TUtf8String>& parameterList) {
    auto* page = new EditorAnimation(parameterList);
    if (animation.IsSet()) page->SetObject(animation);
    return page;
}

// Toolbar, timeline, properties page and canvas are stacked in one column. The last two take turns
// in the same place, and the page starts hidden so that it opens in editor mode.
void EditorAnimation::BuildUserInterface() {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    toolbar = new Toolbar(0, "toolbar");
    canvas = new TPaintBox;
    // The frame context is gathered when the callback runs, not now, so a reset works on the
    // animation and selection of that moment.
    timeline = new TimelineCtrl([this] { ResetWalkSteps(GetFrameContext()); });
    timeline->SetPreferredSize(kUnsetSize, kTimelineHeight);
    propertiesPage = new EditorAnimationProperties;
    propertiesPage->Hide();
    column->Add(toolbar);
    column->Add(timeline);
    column->Add(propertiesPage);
    column->Add(canvas);
    // This must come after the canvas is created, because the cursor and zoom labels made with the
    // buttons are given the canvas.
    AddButtons();

    canvas->Bind(kEventLeftDown, [this](Event* event) { return OnCanvasLeftDown(event); });
    canvas->Bind(kEventLeftUp, [this](Event* event) { return OnCanvasLeftUp(event); });
    canvas->Bind(kEventMouseMove, [this](Event* event) { return OnCanvasMouseMove(event); });
    canvas->Bind(kEventKeyDown, [this](Event* event) { return OnCanvasKeyDown(event); });
    // One handler takes the whole range of timeline events, so their numbers must stay consecutive
    // between these two constants. A new timeline event added outside the range would not reach
    // the page.
    for (uint32_t type = kEventFramesMoved; type <= kEventFrameCommand; ++type)
        timeline->Bind(int32_t(type), [this](Event* event) { return OnTimelineEvent(event); });
}

void EditorAnimation::AddButtons() {
    const std::string icons = GetSkinIconDirectory();
    const float scale = GetUiScale();
    for (const AnimationButtonSpec& spec : AnimationToolbarButtons()) {
        // The spacer and the cursor label take the place of the separator here, although the
        // ZoomIn row has separatorBefore set. That is why this test comes first.
        if (spec.button == AnimationButton::ZoomIn) {
            toolbar->AddComponent(new EmptySpace(kSpacerWidth, kSpacerHeight), 0, -1);
            cursorLabel = new EventLabelCtrl(canvas, u"CursorPositionChanged");
            toolbar->AddComponent(cursorLabel, 0, -1);
        } else if (spec.separatorBefore) {
            toolbar->AddSeparator();
        }
        // The zoom buttons are recognised by their missing disabled icon. Another row without such
        // an icon would also move into their alignment group.
        const bool zoom = !spec.disabledIcon;
        const std::string disabled = zoom ? std::string() : icons + AnimationButtonIcon(spec, true, scale);
        const int32_t id = toolbar->AddButton(spec.kind, icons + AnimationButtonIcon(spec, false, scale), disabled,
                                              GetLanguageText(spec.tooltip), zoom ? kZoomButtonFlags : 0, false);
        // The toolbar hands out its own ids, so they are stored under the enum value. GetButtonId
        // depends on this for checking and reading buttons later.
        buttonIds[size_t(spec.button)] = id;
        toolbar->GetButtonCallbacks(id).push_back([this, button = spec.button] { OnButton(button); });
        EnableCondition& condition = toolbar->GetButtonEnabledCondition(id);
        condition.inUse = true;
        // The rule is worked out from a newly gathered state at each call. Code that changes the
        // page therefore need not enable or disable buttons itself.
        condition.callback = [this, button = spec.button] { return IsButtonEnabled(button); };
    }
    zoomLabel = new EventLabelCtrl(canvas, u"ZoomChanged");
    // In the zoom buttons' alignment group, so that it follows them rather than sorting before.
    toolbar->AddComponent(zoomLabel, kZoomButtonFlags, -1);
}

void EditorAnimation::SetParameter(const wxString& name, const wxString& value) {
    // The buttons read the parameters through their enabled rules before each draw.
    parameters.Set(name, value);
}

bool EditorAnimation::IsButtonEnabled(AnimationButton button) const {
    return IsAnimationButtonEnabled(button, GetToolbarState());
}

// The model test comes first, so a copy that reports both counts as a 3D model. With no running
// copy the answer is Pictures, so callers must test separately whether there is an animation.
AnimationKind EditorAnimation::GetKind() const {
    const TEditableAnimation* animation = GetAnimation();
    if (animation && animation->HasModelAnimation()) return AnimationKind::Model;
    if (animation && animation->HasBonesAnimation()) return AnimationKind::Bones;
    return AnimationKind::Pictures;
}

// The timeline holds the mirror flag for the whole page. The toolbar rules, the canvas input and
// the painter's readOnly all follow from it, so it has to be set on the timeline when another
// animation is loaded.
bool EditorAnimation::IsMirror() const { return timeline->IsMirrored(); }

const TQelObjRef& EditorAnimation::GetDataObject() const {
    // The function returns a reference, so the empty object has to outlive the call; a plain local
    // would dangle.
    static const TQelObjRef none;
    return running ? running->GetDataObject() : none;
}

// Empty both without a running copy and when the copy has no current picture, so callers must test
// the result before they use a position.
std::optional<TSprite> EditorAnimation::GetCurrentSprite() const {
    const TEditableAnimation* animation = GetAnimation();
    const AnimationPicture* picture = animation ? animation->GetCurrentPicture() : nullptr;
    if (!picture) return std::nullopt;
    return picture->GetSprite();
}

AnimationToolbarState EditorAnimation::GetToolbarState() const {
    AnimationToolbarState state;
    const TQelObjRef object = GetObject();
    // This asks for the running copy and not for the bound object: a bound page whose copy is not
    // there yet counts as having no animation.
    state.hasAnimation = GetAnimation() != nullptr;
    state.playing = running && running->IsPlaying();
    state.canvasVisible = canvas->IsVisible();
    state.mirror = IsMirror();
    state.kind = GetKind();
    state.currentFrame = timeline->GetCurrentFrame();
    state.frameCount = timeline->GetFrameCount();
    std::vector<TQelObjRef> frames;
    object.GetLinks(XmlId::AnimationPropertyFrames, 0, frames);
    // Property frames name their frame by number, not by their place in the list. With property
    // frames for 0 and 12 and the timeline at 12 this is true, although the list has only two
    // entries.
    state.propertyFrameAtCurrent = std::any_of(frames.begin(), frames.end(), [&](const TQelObjRef& frame) {
        return frame.GetInt(XmlId::AnimationFrameIndex) == state.currentFrame;
    });
    state.showCenter = parameters.showCenter;
    state.showStudio = parameters.showStudio;
    state.showWalkCycle = parameters.showWalkCycle;
    std::vector<TQelObjRef> walks;
    // Only an outfit has walk animations to look through. With another parent, or none, the list
    // stays empty and the flag false, which keeps the walk cycle button disabled.
    if (const TQelObjRef parent = object.GetParent(); parent.IsSet() && parent.GetId().table == TableId::Outfits)
        parent.GetLinks(XmlId::OutfitWalkAnimations, 0, walks);
    state.walkAnimation = object.IsSet() && std::find(walks.begin(), walks.end(), object) != walks.end();
    state.pictureDialog = HasFramePictureDialog();
    state.sequenceDialog = HasSequenceDialog();
    state.studioDialog = HasAnimationStudio();
    return state;
}

// Without a running copy the context keeps its default values, and its animation is left unset.
FrameContext EditorAnimation::GetFrameContext() const {
    FrameContext context;
    if (!GetAnimation()) return context;
    context.animation = GetObject();
    context.kind = GetKind();
    context.frameCount = timeline->GetFrameCount();
    context.currentFrame = timeline->GetCurrentFrame();
    // Selected numbers outside the frames are dropped, then the rest are sorted so that
    // std::unique, which removes only neighbours, finds all duplicates. With 5 frames a selection
    // of 3, 0, 3, 7 becomes 0, 3.
    for (int32_t frame : timeline->GetFrames()->GetSelection())
        if (frame >= 0 && frame < context.frameCount) context.selectedFrames.push_back(frame);
    std::sort(context.selectedFrames.begin(), context.selectedFrames.end());
    context.selectedFrames.erase(std::unique(context.selectedFrames.begin(), context.selectedFrames.end()),
                                 context.selectedFrames.end());
    return context;
}

void EditorAnimation::SetButtonChecked(AnimationButton button, bool checked) {
    toolbar->SetButtonChecked(GetButtonId(button), checked);
}

void EditorAnimation::OnButton(AnimationButton button) {
    // For the toggles this state is taken as the wanted new one and passed on as it is. Push
    // buttons ignore it.
    const bool checked = toolbar->IsButtonChecked(GetButtonId(button));
    switch (button) {
    case AnimationButton::Editor: ShowEditorMode(true); break;
    case AnimationButton::Properties: ShowEditorMode(false); break;
    case AnimationButton::First: OnStep(FrameStep::First); break;
    case AnimationButton::Previous: OnStep(FrameStep::Previous); break;
    case AnimationButton::Play: OnPlay(checked); break;
    case AnimationButton::Next: OnStep(FrameStep::Next); break;
    case AnimationButton::Last: OnStep(FrameStep::Last); break;
    case AnimationButton::AddFrame:
    case AnimationButton::DeleteFrame:
    case AnimationButton::EditFrame:
    case AnimationButton::LoadSequence:
        // The four buttons stand side by side in the enum, so the difference is the strip command:
        // AddFrame gives 0 and LoadSequence, three places later, gives 3. Inserting a button
        // between them would shift the commands.
        OnTimelineCommand(int32_t(button) - int32_t(AnimationButton::AddFrame));
        break;
    case AnimationButton::Onion:
        timeline->SetOnionMode(checked);
        canvas->Refresh();
        break;
    case AnimationButton::FramePositions:
        timeline->ShowFramePosition(checked);
        timeline->Layout();
        break;
    case AnimationButton::Centre: OnCenterToggled(checked); break;
    case AnimationButton::Studio: OnStudio(); break;
    case AnimationButton::WalkCycle: OnWalkCycleToggled(checked); break;
    case AnimationButton::FrameTimes: ShowFrameTimes(); break;
    case AnimationButton::ZoomIn: canvas->ZoomStep(1); break;
    case AnimationButton::Zoom100: canvas->ZoomStep(0); break;
    case AnimationButton::ZoomOut: canvas->ZoomStep(-1); break;
    }
}

// Hiding the canvas does more than make room: GetToolbarState reads its visibility, so in
// properties mode Ready fails and the frame operations and playback are disabled. The layout must
// run after the three visibility changes to share out the space again.
void EditorAnimation::ShowEditorMode(bool editor) {
    canvas->Show(editor);
    timeline->Show(editor);
    propertiesPage->Show(!editor);
    if (!editor) propertiesPage->Refresh();
    Layout();
    canvas->Refresh();
}

void EditorAnimation::OnPlay(bool checked) {
    if (!GetAnimation()) return;
    // The walk step field and its reset are locked during playback and freed when it stops.
    timeline->walkStepSpinner->SetEnabled(!checked);
    timeline->resetButton->SetEnabled(!checked);
    // GetAnimation returned a copy above, so running cannot be null here.
    running->SetPlaying(checked);
    canvas->Refresh();
}

void EditorAnimation::OnStep(FrameStep step) {
    if (!GetAnimation()) return;
    const int32_t frame = running->Step(step, timeline->GetCurrentFrame(), timeline->GetFrameCount());
    // The timeline must move before the fields are updated, because UpdatePauseDisplay looks up
    // the pause of the timeline's current frame.
    timeline->SetCurrentFrame(frame);
    UpdatePauseDisplay();
    UpdatePositionDisplay();
    UpdateWalkStepDisplay();
    canvas->Refresh();
}

void EditorAnimation::ShowWalkStepField(bool show) {
    timeline->walkStepSpinner->Show(show);
    timeline->resetButton->Show(show);
    timeline->Layout();
}

void EditorAnimation::OnCenterToggled(bool on) {
    // Read before SetCenterMode, because switching the centre on can end the walk cycle mode.
    // Comparing before and after shows whether that button has to be released and its step field
    // hidden.
    const bool walkCycleWasOn = modes.IsWalkCycleMode();
    modes.SetCenterMode(on);
    timeline->ShowCenter(on);
    if (walkCycleWasOn && !modes.IsWalkCycleMode()) {
        SetButtonChecked(AnimationButton::WalkCycle, false);
        ShowWalkStepField(false);
    }
    timeline->Layout();
    canvas->Refresh();
}

void EditorAnimation::OnWalkCycleToggled(bool on) {
    if (!GetAnimation()) return;
    modes.SetWalkCycleMode(on);
    ShowWalkStepField(on);
    // The two modes exclude each other, so the centre button is released here, just as
    // OnCenterToggled releases the walk cycle button.
    if (on) SetButtonChecked(AnimationButton::Centre, false);
    canvas->Refresh();
}

void EditorAnimation::OnStudio() {
    TEditableAnimation* animation = GetAnimation();
    if (!animation) return;
    // The flag is set only for the length of the studio call. An early return between the two
    // SetFlagC calls would leave the canvas with it set.
    canvas->SetFlagC(true);
    OpenAnimationStudio(GetFrameContext(), *animation);
    canvas->SetFlagC(false);
}

void EditorAnimation::ShowFrameTimes() {
    BaseContainer* root = GetRoot();
    if (!GetAnimation() || !root) return;
    auto* dialog = new DlgFrameTimes(GetObject());
    // The size follows the root container: a root of 1000 by 800 gives a dialog of 600 by 640.
    // Without a root there is nothing to measure or to show it in, hence the test above.
    dialog->SetRect({0, 0, root->GetRect().width * 0.6f, root->GetRect().height * 0.8f});
    dialog->Show(root);
}

// Without a running copy the field goes to -1. It is written only when its value differs.
void EditorAnimation::UpdatePauseDisplay() {
    const int32_t pause = running ? running->PauseShown(timeline->GetCurrentFrame()) : -1;
    if (timeline->pauseSpinner->GetValue() != pause) timeline->SetPause(pause);
}

void EditorAnimation::UpdatePositionDisplay() {
    const std::optional<TSprite> sprite = GetCurrentSprite();
    // Without a current sprite, as when there is no picture, the two fields keep what they showed
    // last.
    if (!sprite) return;
    const wxPoint at = sprite->GetPosition();
    if (timeline->GetFrameXSpinner()->GetValue() != at.x || timeline->GetFrameYSpinner()->GetValue() != at.y)
        timeline->SetFramePosition(at.x, at.y);
}

void EditorAnimation::UpdateWalkStepDisplay() {
    const std::optional<int32_t> step = running ? running->WalkStepShown() : std::nullopt;
    // An empty result means there is no walk step to show, and the field is then left alone rather
    // than set to 0.
    if (step && timeline->walkStepSpinner->GetValue() != *step) timeline->SetWalkStep(*step);
}

// The page's state is copied into a view, the painter draws and may move the animation on, and its
// result is carried back to the timeline. Painting therefore drives playback: a playing
// animation's fields change from here and not from a timer in this class.
void EditorAnimation::PaintCanvas() {
    TEditableAnimation* animation = GetAnimation();
    if (!animation) return;
    AnimationCanvasView view;
    view.center = input.GetCenter();
    view.cursor = input.GetCursor();
    view.walkCycleMode = modes.IsWalkCycleMode();
    view.showCenter = parameters.showCenter;
    view.playing = toolbar->IsButtonChecked(GetButtonId(AnimationButton::Play));
    view.readOnly = IsMirror();
    view.onion = timeline->IsOnionMode();
    view.onionFrame = timeline->GetOnionFrame();
    view.timelineFrame = timeline->GetCurrentFrame();
    view.pageWidth = int32_t(canvas->GetRect().width);
    view.pageHeight = int32_t(canvas->GetRect().height);
    // While a sprite is dragged its position comes from the input, so the picture can follow the
    // pointer before the drag ends.
    view.draggedPosition = input.GetDraggedSpritePosition();
    view.reapplyClip = [this] {
        if (BaseContainer* root = GetRoot()) root->ReapplyClipRect();
    };
    const AnimationCanvasResult result = painter.Paint(*canvas, *animation, view);
    // Only 3D models and skeletons take their frame count from the painter. For a picture
    // animation a differing count is ignored here and the timeline keeps its own.
    if (result.frameCount != timeline->GetFrameCount() && !animation->IsPictureAnimation())
        timeline->SetFrameCount(result.frameCount);
    if (result.currentFrame != timeline->GetCurrentFrame()) {
        // The timeline is set first for the same reason as in OnStep: the pause field reads its
        // current frame.
        timeline->SetCurrentFrame(result.currentFrame);
        // A playing animation moves on by itself: the fields follow its frame.
        UpdatePauseDisplay();
        UpdatePositionDisplay();
        UpdateWalkStepDisplay();
    }
    timeline->GetFrames()->Refresh();
}

bool EditorAnimation::EnsureAllFramesDrawable() {
    TEditableAnimation* animation = GetAnimation();
    // False also when there is no animation, so the result cannot be taken to mean only that a
    // texture failed.
    return animation && painter.EnsureAllDrawable(*animation);
}

// A snapshot taken for each mouse or key event. The stored centre comes from the bound object
// while the sprite comes from the running copy.
FrameCanvasState EditorAnimation::GetCanvasState() const {
    FrameCanvasState state;
    state.frames = GetFrameContext();
    state.playing = running && running->IsPlaying();
    state.mirror = IsMirror();
    state.currentSprite = GetCurrentSprite();
    state.storedCenter = GetObject().GetPoint(XmlId::AnimationCenter);
    state.canvasWidth = int32_t(canvas->GetRect().width);
    state.canvasHeight = int32_t(canvas->GetRect().height);
    return state;
}

wxPoint EditorAnimation::ToPicture(const Event& event) const {
    FloatPoint p{float(event.x), float(event.y)};
    // The point is converted in place from screen to canvas coordinates. The casts below then cut
    // towards zero, so 12.7 becomes 12 and -0.5 becomes 0.
    canvas->ScreenToCanvas(p);
    return wxPoint(int32_t(p.x), int32_t(p.y));
}

bool EditorAnimation::OnCanvasLeftDown(Event* event) {
    // Focus is taken before the Ctrl test, so a press that only pans also lets the arrow keys
    // reach the canvas afterwards.
    canvas->SetFocus();
    // Ctrl with the left button pans the view.
    if (event->control) return false;
    if (!input.LeftDown(GetCanvasState(), modes, ToPicture(*event))) return false;
    // Only a drag holds the pointer: a press that starts none (an animation without frames)
    // must leave the window's clicks to the window.
    if (input.IsDragging()) canvas->CaptureMouse();
    canvas->Refresh();
    return true;
}

bool EditorAnimation::OnCanvasMouseMove(Event* event) {
    const bool dragging = input.IsDragging();
    // The input hears of each move, dragging or not, because PaintCanvas takes the cursor position
    // from it. Only a drag goes on to the centre fields and a repaint.
    input.Move(GetCanvasState(), modes, ToPicture(*event));
    if (dragging) {
        if (modes.IsCenterMode()) timeline->SetCenter(input.GetCenter().x, input.GetCenter().y);
        canvas->Refresh();
    }
    // The paint box's own listeners still hear of the cursor.
    return false;
}

bool EditorAnimation::OnCanvasLeftUp(Event* event) {
    // The pointer is released before the drag test, so a drag that has already ended in some other
    // way cannot leave the canvas holding the mouse.
    if (canvas->HasMouseCapture()) canvas->ReleaseMouse();
    if (!input.IsDragging()) return false;
    input.LeftUp(GetCanvasState(), modes, ToPicture(*event));
    // What the end of the drag changed is reported before the repaint is requested.
    FlushLinkNotifications();
    canvas->Refresh();
    return true;
}

bool EditorAnimation::OnCanvasKeyDown(Event* event) {
    ArrowKey key;
    switch (event->key) {
    case kKeyLeft: key = ArrowKey::Left; break;
    case kKeyRight: key = ArrowKey::Right; break;
    case kKeyUp: key = ArrowKey::Up; break;
    case kKeyDown: key = ArrowKey::Down; break;
    // Other keys leave here, so key has a value wherever it is read below.
    default: return false;
    }
    // A mirror has no sprites of its own to move.
    if (!GetAnimation() || IsMirror()) return false;
    // A returned step means that the key moves between frames; an empty result means that the
    // input dealt with the key itself, and only notifications and a repaint remain.
    if (const std::optional<int32_t> step = input.Key(GetCanvasState(), modes, key)) {
        const int32_t last = timeline->GetFrameCount() - 1;
        // Only the upper end is clamped; the next line refuses the rest. With 5 frames at frame 4
        // a step of 1 gives min(5, 4) = 4, no change. At frame 0 a step of -1 gives -1 and is
        // refused. Without frames last is -1, so the result is negative too.
        const int32_t frame = std::min(timeline->GetCurrentFrame() + *step, last);
        if (frame < 0 || frame == timeline->GetCurrentFrame()) return false;
        timeline->SetCurrentFrame(frame);
        OnCurrentFrameChanged(frame);
    } else {
        FlushLinkNotifications();
        canvas->Refresh();
    }
    // The key is reported as unhandled even after it moved something, so it goes on to other
    // listeners.
    return false;
}
