// ActionParts: the control the cases act on, and their registration.
#include "runtime/actionparts/ActionParts.h"

#include <cassert>

#include "runtime/actionparts/ActionPartFields.h"

namespace {

TGameControl* installed = nullptr;

} // namespace

TGameControl& PartControl() {
    assert(installed);
    return *installed;
}

void InstallActionParts(TGameControl* control) {
    installed = control;
    const bool install = control != nullptr;
    RegisterScriptParts(install);
    RegisterGameParts(install);
    RegisterSceneParts(install);
    RegisterCharacterParts(install);
    RegisterTextSoundParts(install);
}
