// The exclusive canvas modes of the frame editor.
#include "editor/properties/animation/AnimationEditorModes.h"

bool AnimationEditorModes::SetCenterMode(bool on) {
    center = on;
    const bool other = on && walkCycle;
    if (other) walkCycle = false;
    return other;
}

bool AnimationEditorModes::SetWalkCycleMode(bool on) {
    walkCycle = on;
    const bool other = on && center;
    if (other) center = false;
    return other;
}
