// AnimationToolbar: the frame editor's 20 toolbar buttons as data - kind, icon, tooltip key
// and the rule that enables each - and the same rules for the frame strip's commands and for
// dropped pictures, so that no way into an operation skips its button's rule.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "editor/properties/animation/FrameContext.h"

enum class AnimationButton {
    Editor, Properties, First, Previous, Play, Next, Last, AddFrame, DeleteFrame, EditFrame, LoadSequence,
    Onion, FramePositions, Centre, Studio, WalkCycle, FrameTimes, ZoomIn, Zoom100, ZoomOut
};
constexpr size_t kAnimationButtonCount = 20;

// What the enabled rules read of the editor.
struct AnimationToolbarState {
    bool hasAnimation = false;
    bool playing = false;
    bool canvasVisible = true; // editor mode; false in properties mode
    bool mirror = false;
    AnimationKind kind = AnimationKind::Pictures;
    int32_t currentFrame = -1; // the timeline's
    int32_t frameCount = 0;
    bool propertyFrameAtCurrent = false; // a property frame names the current frame
    bool showCenter = false, showStudio = false, showWalkCycle = false;
    bool walkAnimation = false; // held in its parent's VOutfitWalkAnimations
    // The dialogs that operations open, when installed.
    bool pictureDialog = false, sequenceDialog = false, studioDialog = false;

    // An animation that is not playing, on a visible canvas.
    bool Ready() const { return hasAnimation && !playing && canvasVisible; }
};

struct AnimationButtonSpec {
    AnimationButton button;
    int32_t kind;         // Toolbar kinds: 0 radio, 1 push, 2 toggle
    const char* icon;     // below the skin's icon folder, without extension
    const char* tooltip;  // language key
    bool alwaysPng;       // the add and delete icons keep their ".png" names
    bool disabledIcon;    // the zoom buttons have none
    bool separatorBefore; // a separator (or the spacer and cursor label) stands before it
    bool (*enabled)(const AnimationToolbarState& state);
};

const std::array<AnimationButtonSpec, kAnimationButtonCount>& AnimationToolbarButtons();
const AnimationButtonSpec& AnimationButtonSpecOf(AnimationButton button);
bool IsAnimationButtonEnabled(AnimationButton button, const AnimationToolbarState& state);
// The icon path below the skin's icon folder: ".svg" when the UI scale differs from 1, else
// ".png"; the disabled form inserts "_disabled" before the extension.
std::string AnimationButtonIcon(const AnimationButtonSpec& spec, bool disabled, float uiScale);

// Frame strip commands: 0 add, 1 delete, 2 edit, 3 load sequence, 4 copy, 5 paste. Each takes
// the rule of its button; copy needs an animation, paste the add rule; others are refused.
bool IsStripCommandAllowed(int32_t command, const AnimationToolbarState& state);
// A dropped picture takes the add rule: no mirror, no 3D model or skeleton.
bool IsPictureDropAllowed(const AnimationToolbarState& state);
