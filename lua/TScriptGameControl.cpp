// TScriptGameControl: the installed game-control functions.
#include "lua/TScriptGameControl.h"

namespace {

TScriptGameControl::Functions installed;

} // namespace

void TScriptGameControl::Install(const Functions& functions) {
    installed = functions;
}

void TScriptGameControl::AddObjectTween(const TObjectTween& tween) {
    if (installed.addObjectTween) installed.addObjectTween(tween);
}
