// Buffer entry points of the layer.
#include "audio/al/AudioLayerTables.h"
#include "platform/MessageLog.h"

// Creates, deletes, fills and queries buffer records in the layer's table, under the layer lock. A
// record keeps the caller's data pointer, so deleting it leaves the samples alone. alBufferData
// ignores an unknown handle, while alGetBufferi answers 1 for it.
void alGenBuffers(ALsizei count, ALuint* handles) {
    if (!ValidArray(count, handles)) return;
    TMutexLock lock(Layer().lock);
    for (ALsizei i = count - 1; i >= 0; --i) handles[i] = Layer().buffers.Add(std::make_unique<AudioBuffer>());
}

void alDeleteBuffers(ALsizei count, const ALuint* handles) {
    if (!ValidArray(count, handles)) return;
    TMutexLock lock(Layer().lock);
    for (ALsizei i = count - 1; i >= 0; --i) Layer().buffers.Erase(handles[i]);
}

void alBufferData(ALuint handle, ALenum format, const void* data, ALsizei size, ALsizei rate) {
    TMutexLock lock(Layer().lock);
    AudioBuffer* buffer = Layer().buffers.Find(handle);
    if (!buffer) return;
    buffer->rate = rate;
    switch (format) {
    case AL_FORMAT_MONO16: buffer->channels = 1, buffer->bytesPerSample = 2; break;
    case AL_FORMAT_STEREO16: buffer->channels = 2, buffer->bytesPerSample = 2; break;
    case AL_FORMAT_MONO_FLOAT32: buffer->channels = 1, buffer->bytesPerSample = 4; break;
    case AL_FORMAT_STEREO_FLOAT32: buffer->channels = 2, buffer->bytesPerSample = 4; break;
    // An unknown format is logged and the former channels and bytesPerSample stay; rate, data and
    // size still change.
    default: QEL_LOG(LOG_ERROR, u"wrong channel number %d", format); break;
    }
    buffer->data = data;
    // A negative size counts as empty.
    buffer->size = size < 0 ? 0 : size;
}

void alGetBufferi(ALuint handle, ALenum parameter, ALint* value) {
    if (!value) return;
    TMutexLock lock(Layer().lock);
    const AudioBuffer* buffer = Layer().buffers.Find(handle);
    // For a known buffer, parameters other than AL_SIZE leave the value as the caller set it.
    if (!buffer)
        *value = 1;
    else if (parameter == AL_SIZE)
        *value = buffer->size;
}
