// TFocusPause: while pauseOnFocusLost is set, losing the window's focus pauses the game, its
// audio and both update flags; regaining it puts back the state from before the loss, so that a
// pause a script made stays.
#pragma once

class TGameControl;
namespace soundengine {
class TSoundInterface;
}

// Process-wide; true at start.
extern bool pauseOnFocusLost;

class TFocusPause {
public:
    // Sound may be null (no sound system).
    TFocusPause(TGameControl& control, soundengine::TSoundInterface* sound) : control(control), sound(sound) {}

    void FocusLost();
    void FocusGained();
    bool IsPausedByFocus() const { return active; }

private:
    TGameControl& control;
    soundengine::TSoundInterface* sound;
    bool active = false;
    bool wasPaused = false, wasEngineUpdatePaused = false, wasMainLoopsPaused = false;
};
