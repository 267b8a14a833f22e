// TScriptGameControl: the installed game-control functions.
#include "lua/TScriptGameControl.h"

namespace {

// Holds the installed function table and forwards each tween through it; Install overwrites the
// whole table, and a null entry drops the tween.
TScriptGameControl::Functions installedGameControl;

} // namespace

void TScriptGameControl::Install(const Functions& functions) {
    installedGameControl = functions;
}

void TScriptGameControl::AddObjectTween(const TObjectTween& tween) {
    if (installedGameControl.addObjectTween) installedGameControl.addObjectTween(tween);
}
