// PlayerAnimations: the installed functions, main thread only.
#include "player/script/PlayerAnimations.h"

namespace {
// Both pointers start null, which the two calls below test before use.
PlayerAnimationFunctions installedAnimations;
}

void SetPlayerAnimationFunctions(const PlayerAnimationFunctions& functions) {
    // Replaces both functions together; a default-constructed argument uninstalls them.
    installedAnimations = functions;
}

TQelObjRef StartPlayerAnimation(const TQelObjRef& animation, bool reverse) {
    return installedAnimations.start ? installedAnimations.start(animation, reverse) : TQelObjRef();
}

void StopPlayerAnimation(const TQelObjRef& animation) {
    if (installedAnimations.stop) installedAnimations.stop(animation);
}
