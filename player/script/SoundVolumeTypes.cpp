// SoundVolumeTypes: compared unsigned, so negative types are refused too.
#include "player/script/SoundVolumeTypes.h"

#include "platform/MessageLog.h"

bool CheckSoundVolumeType(int32_t type) {
    if (static_cast<uint32_t>(type) <= 4) return true;
    if (LogLevelEnabled(LOG_WARNING)) LogPrintf(LOG_WARNING, u"Invalid sound type %d.", type);
    return false;
}
