// ActionParts: the control the cases act on, and their registration.
#include "runtime/actionparts/ActionParts.h"

#include <cassert>

#include "runtime/actionparts/ActionPartFields.h"

namespace {

// Holds the one control that the cases reach through PartControl. InstallActionParts sets it
// before registering the groups; null clears it and has each group remove its handlers.
TGameControl* installedControl = nullptr;

} // namespace

TGameControl& PartControl() {
    assert(installedControl);
    return *installedControl;
}

void InstallActionParts(TGameControl* control) {
    installedControl = control;
    const bool install = control != nullptr;
    RegisterScriptParts(install);
    RegisterGameParts(install);
    RegisterSceneParts(install);
    RegisterCharacterParts(install);
    RegisterTextSoundParts(install);
}
