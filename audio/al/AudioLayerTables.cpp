// The layer's tables, and the listener and error entry points that act on the layer as a whole.
#include "audio/al/AudioLayerTables.h"

AudioLayerTables& Layer() {
    static AudioLayerTables tables;
    return tables;
}

void alListenerf(ALenum parameter, ALfloat value) {
    if (parameter != AL_GAIN) return;
    TMutexLock lock(Layer().lock);
    Layer().masterGain = value;
}

void alListener3f(ALenum, ALfloat, ALfloat, ALfloat) {}
void alListenerfv(ALenum, const ALfloat*) {}
ALenum alGetError() { return 0; }
ALenum alGetEnumValue(const char*) { return 0; }
