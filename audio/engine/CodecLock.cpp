// The codec lock.
#include "audio/engine/CodecLock.h"

#include "platform/TMutex.h"

TMutex& CodecLock() {
    static TMutex lock;
    return lock;
}
