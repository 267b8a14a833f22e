// The toolbar table and its enabled rules.
#include "editor/properties/animation/AnimationToolbar.h"

namespace {
using State = AnimationToolbarState;

bool Always(const State&) { return true; }
bool HasAnimation(const State& s) { return s.hasAnimation; }
bool CanPlay(const State& s) { return s.hasAnimation && s.canvasVisible; }
// For a 3D model or a skeleton the position in the timeline sets no limit on stepping. Both step
// rules below let these kinds through at either end, and even with no frames counted.
bool Numbered(const State& s) { return s.kind != AnimationKind::Pictures; }
// A picture animation stops at its ends. With 5 frames at frame 4, 4 < 4 fails in CanStepOn. At
// frame 0 this rule fails. An empty one, at frame -1 of 0, fails both, since -1 < -1 is false.
bool CanStepBack(const State& s) { return s.Ready() && (s.currentFrame > 0 || Numbered(s)); }
bool CanStepOn(const State& s) { return s.Ready() && (s.currentFrame < s.frameCount - 1 || Numbered(s)); }
// The shared base of the picture rules. Through Ready it also refuses while the animation plays
// and while the properties page stands in the canvas's place.
bool EditablePictures(const State& s) { return s.Ready() && !s.mirror && s.kind == AnimationKind::Pictures; }
bool CanAdd(const State& s) { return EditablePictures(s) && s.pictureDialog; }
// Pictures need one frame to delete. A 3D model or skeleton has only its property frames to give
// up, so the current frame must be named by one.
bool CanDelete(const State& s) {
    return s.Ready() && !s.mirror && s.frameCount > 0 && (s.kind == AnimationKind::Pictures || s.propertyFrameAtCurrent);
}
// The kind is not tested, so this is open to 3D models and skeletons as well. A current frame of
// -1, which means none, is refused even when there are frames.
bool CanEdit(const State& s) {
    return s.Ready() && !s.mirror && s.frameCount >= 1 && s.currentFrame >= 0 && s.pictureDialog;
}
bool CanLoadSequence(const State& s) { return EditablePictures(s) && s.sequenceDialog; }
bool CanCentre(const State& s) { return s.Ready() && !s.mirror && s.showCenter && s.kind != AnimationKind::Model; }
// Kept apart from CanOpenStudio because the frame-times button uses it alone: that button follows
// the studio parameter but does not need the studio dialog.
bool StudioAvailable(const State& s) { return EditablePictures(s) && s.showStudio; }
bool CanOpenStudio(const State& s) { return StudioAvailable(s) && s.studioDialog; }
bool CanWalkCycle(const State& s) { return s.Ready() && !s.mirror && s.showWalkCycle && s.walkAnimation; }

constexpr int32_t kRadio = 0, kPush = 1, kToggle = 2;

// The rows must stand in the order of the AnimationButton enum, because AnimationButtonSpecOf uses
// the enum value as the index. A row out of place would give a button another one's icon and rule,
// and a missing row would leave a null rule at the end of the array.
const std::array<AnimationButtonSpec, kAnimationButtonCount> kButtons = {{
    {AnimationButton::Editor, kRadio, "toolbar_anim/anim_editor", "AnimationEditorTip", false, true, false, Always},
    {AnimationButton::Properties, kRadio, "toolbar_anim/anim_properties", "AnimationPropertiesTip", false, true, false,
     HasAnimation},
    {AnimationButton::First, kPush, "toolbar_anim/anim_seekfirst", "AnimationSeekFirstFrameTip", false, true, true,
     CanStepBack},
    {AnimationButton::Previous, kPush, "toolbar_anim/anim_steprewind", "AnimationSeekPrevFrameTip", false, true, false,
     CanStepBack},
    {AnimationButton::Play, kToggle, "toolbar_anim/anim_play", "AnimationPlayTip", false, true, false, CanPlay},
    {AnimationButton::Next, kPush, "toolbar_anim/anim_stepforward", "AnimationSeekNextFrameTip", false, true, false,
     CanStepOn},
    {AnimationButton::Last, kPush, "toolbar_anim/anim_seeklast", "AnimationSeekLastFrameTip", false, true, false,
     CanStepOn},
    {AnimationButton::AddFrame, kPush, "toolbar_anim/anim_addframe", "AnimationAddFrameTip", true, true, true, CanAdd},
    {AnimationButton::DeleteFrame, kPush, "toolbar_anim/anim_deleteframe", "AnimationDeleteFrameTip", true, true,
     false, CanDelete},
    {AnimationButton::EditFrame, kPush, "toolbar_anim/anim_editframe", "AnimationEditLoadFrameTip", false, true, false,
     CanEdit},
    {AnimationButton::LoadSequence, kPush, "toolbar_anim/anim_loadseq", "AnimationLoadFrameSequenceTip", false, true,
     false, CanLoadSequence},
    {AnimationButton::Onion, kToggle, "toolbar_anim/anim_oniontool", "AnimationOnionModeTip", false, true, true,
     EditablePictures},
    {AnimationButton::FramePositions, kToggle, "toolbar_anim/anim_framepos", "AnimationShowFramePosTip", false, true,
     false, EditablePictures},
    {AnimationButton::Centre, kToggle, "toolbar_anim/anim_feetcentre", "AnimationCenterTip", false, true, false,
     CanCentre},
    {AnimationButton::Studio, kPush, "toolbar_anim/anim_studio", "AnimationStudioTip", false, true, false,
     CanOpenStudio},
    {AnimationButton::WalkCycle, kToggle, "toolbar_anim/anim_walkcycle", "AnimationWalkcycleTip", false, true, false,
     CanWalkCycle},
    {AnimationButton::FrameTimes, kPush, "toolbar_anim/anim_time", "AnimationTimeTip", false, true, false,
     StudioAvailable},
    {AnimationButton::ZoomIn, kPush, "toolbar/zoomin", "ZoomInButton", false, false, true, Always},
    {AnimationButton::Zoom100, kPush, "toolbar/zoomoriginal", "ZoomOriginalButton", false, false, false, Always},
    {AnimationButton::ZoomOut, kPush, "toolbar/zoomout", "ZoomOutButton", false, false, false, Always},
}};
} // namespace

const std::array<AnimationButtonSpec, kAnimationButtonCount>& AnimationToolbarButtons() { return kButtons; }

const AnimationButtonSpec& AnimationButtonSpecOf(AnimationButton button) { return kButtons[size_t(button)]; }

bool IsAnimationButtonEnabled(AnimationButton button, const AnimationToolbarState& state) {
    return AnimationButtonSpecOf(button).enabled(state);
}

// At scale 1.5 the play icon is "toolbar_anim/anim_play.svg", while the disabled add icon is
// "toolbar_anim/anim_addframe_disabled.png" because alwaysPng wins over the scale. A spec without
// a disabled icon gets its normal name even when disabled is asked for.
std::string AnimationButtonIcon(const AnimationButtonSpec& spec, bool disabled, float uiScale) {
    const char* extension = spec.alwaysPng || uiScale == 1.0f ? ".png" : ".svg";
    return std::string(spec.icon) + (disabled && spec.disabledIcon ? "_disabled" : "") + extension;
}

bool IsStripCommandAllowed(int32_t command, const AnimationToolbarState& state) {
    // The order is that of the command numbers 0 to 3, and OnButton in EditorAnimation relies on
    // the same order when it turns a button into a command.
    static const AnimationButton buttons[] = {AnimationButton::AddFrame, AnimationButton::DeleteFrame,
                                              AnimationButton::EditFrame, AnimationButton::LoadSequence};
    if (command >= 0 && command < 4) return IsAnimationButtonEnabled(buttons[command], state);
    // Copying changes nothing in the animation, so it is allowed for a mirror, for each kind and
    // during playback.
    if (command == 4) return state.hasAnimation;
    // Paste leaves out the dialog flag that CanAdd asks for, so it does not depend on a picture
    // dialog being installed.
    if (command == 5) return EditablePictures(state);
    return false;
}

// Playback and a hidden canvas do not matter here, unlike in EditablePictures.
bool IsPictureDropAllowed(const AnimationToolbarState& state) {
    return state.hasAnimation && !state.mirror && state.kind == AnimationKind::Pictures;
}
