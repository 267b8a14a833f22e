// PlayerAnimations: the installed functions, main thread only.
#include "player/script/PlayerAnimations.h"

namespace {
PlayerAnimationFunctions installed;
}

void SetPlayerAnimationFunctions(const PlayerAnimationFunctions& functions) {
    installed = functions;
}

TQelObjRef StartPlayerAnimation(const TQelObjRef& animation, bool reverse) {
    return installed.start ? installed.start(animation, reverse) : TQelObjRef();
}

void StopPlayerAnimation(const TQelObjRef& animation) {
    if (installed.stop) installed.stop(animation);
}
