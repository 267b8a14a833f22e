// Pausing the game while the window has no focus.
#include "player/input/TFocusPause.h"

#include "audio/sound/TSoundInterface.h"
#include "runtime/control/TGameControl.h"

bool pauseOnFocusLost = true;

void TFocusPause::FocusLost() {
    if (!pauseOnFocusLost || active) return;
    active = true;
    wasPaused = control.paused;
    wasEngineUpdatePaused = control.pauseEngineUpdate;
    wasMainLoopsPaused = control.pauseMainLoops;
    control.paused = control.pauseEngineUpdate = control.pauseMainLoops = true;
    // A soft pause: sounds a script paused are hard-paused and stay so on the resume.
    if (sound) sound->PauseAll(false);
}

void TFocusPause::FocusGained() {
    if (!active) return;
    active = false;
    // Back to the state before the loss, so that a script's own pause stays.
    control.paused = wasPaused;
    control.pauseEngineUpdate = wasEngineUpdatePaused;
    control.pauseMainLoops = wasMainLoopsPaused;
    if (sound) sound->ResumeAll(false);
}
