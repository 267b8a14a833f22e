// TweenEasing: unlike the tween runtime, the commands refuse an unknown easing index.
#include "player/script/TweenEasing.h"

#include "graphics/tweens/EaseFunctions.h"
#include "platform/MessageLog.h"

bool CheckTweenEasing(int32_t index) {
    if (index >= 0 && index < kEaseTypeCount) return true;
    if (LogLevelEnabled(LOG_WARNING)) LogPrintf(LOG_WARNING, u"Unsupported property '%d'.", index);
    return false;
}
