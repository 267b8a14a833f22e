// TweenEasing: unlike the tween runtime, the commands refuse an unknown easing index.
#include "script/player/TweenEasing.h"

#include "platform/MessageLog.h"
#include "runtime/tweens/EaseFunctions.h"

bool CheckTweenEasing(int32_t index) {
    if (index >= 0 && index < kEaseTypeCount) return true;
    if (LogLevelEnabled(LOG_WARNING)) LogPrintf(LOG_WARNING, u"Unsupported property '%d'.", index);
    return false;
}
