// AnimationEditorModes: the frame editor's two canvas modes - centre mode, in which left
// drags move the animation centre, and walk-cycle mode, which lays the frames out along the
// walk - which exclude each other and both end when the running copy is rebuilt.
#pragma once

class AnimationEditorModes {
public:
    // Turning one mode on turns the other off; true when that changed the other mode.
    bool SetCenterMode(bool on);
    bool SetWalkCycleMode(bool on);
    void Reset() { center = walkCycle = false; }

    bool IsCenterMode() const { return center; }
    bool IsWalkCycleMode() const { return walkCycle; }

private:
    bool center = false;
    bool walkCycle = false;
};
