// Source entry points of the layer.
#include "audio/al/AudioLayerTables.h"

// Turns handle-based source calls into changes on the AudioSource objects in the shared table,
// each made under the layer lock. Play, stop and delete only set flags, which MixBlock acts on
// when it renders the next block. Queueing does its work at once: the samples are converted into
// the source's ring during the call, and the queue itself keeps just the buffers' indices. Setters
// ignore an unknown handle, while the state query answers it with 0.
void alGenSources(ALsizei count, ALuint* handles) {
    if (!ValidArray(count, handles)) return;
    TMutexLock lock(Layer().lock);
    // Filled from the end: with an empty table and a count of 3, handles[2] gets 1, handles[1]
    // gets 2 and handles[0] gets 3.
    for (ALsizei i = count - 1; i >= 0; --i) handles[i] = Layer().sources.Add(std::make_unique<AudioSource>());
}

void alDeleteSources(ALsizei count, const ALuint* handles) {
    if (!ValidArray(count, handles)) return;
    TMutexLock lock(Layer().lock);
    // The object stays in the table, and its handle stays findable, until MixBlock has given it a
    // last fading block and freed it.
    for (ALsizei i = count - 1; i >= 0; --i)
        if (AudioSource* source = Layer().sources.Find(handles[i])) source->deleteRequested = 1;
}

void alSourcef(ALuint handle, ALenum parameter, ALfloat value) {
    TMutexLock lock(Layer().lock);
    AudioSource* source = Layer().sources.Find(handle);
    // Just the target moves here; MixSource ramps from the current gain to it over one block,
    // which avoids a step in the sound.
    if (source && parameter == AL_GAIN) source->targetGain = value;
}

void alSource3f(ALuint handle, ALenum parameter, ALfloat first, ALfloat, ALfloat) {
    TMutexLock lock(Layer().lock);
    AudioSource* source = Layer().sources.Find(handle);
    if (source && parameter == AL_POSITION) source->pan = first;
}

void alSource3i(ALuint handle, ALenum parameter, ALint first, ALint second, ALint) {
    TMutexLock lock(Layer().lock);
    AudioSource* source = Layer().sources.Find(handle);
    if (!source) return;
    // The two parameters order their arguments differently: for the filter, first is the slot
    // handle and second the send index; for the gain, first is the send index and second the gain
    // in millionths, so 500000 gives 0.5. A slot of 0 makes MixSends skip the send.
    if (parameter == AL_AUXILIARY_SEND_FILTER && second >= 0 && second < kMaxSends)
        source->sends[second].slot = first < 0 ? 0 : first;
    else if (parameter == AL_AUXILIARY_SEND_GAIN && first >= 0 && first < kMaxSends)
        source->sends[first].targetGain = static_cast<float>(second) / 1000000.0f;
}

void alSourcei(ALuint, ALenum, ALint) {}

void alSourcePlay(ALuint handle) {
    TMutexLock lock(Layer().lock);
    AudioSource* source = Layer().sources.Find(handle);
    if (!source) return;
    // Raised just on the change to playing, so a repeated play call does not restart the gain from
    // 0 in mid-sound.
    if (!source->playing) source->fadeIn = 1;
    source->playing = 1;
}

void alSourceStop(ALuint handle) {
    TMutexLock lock(Layer().lock);
    AudioSource* source = Layer().sources.Find(handle);
    if (!source) return;
    // With playing cleared, this flag is what makes MixBlock pick the source once more and ramp it
    // down to 0.
    if (source->playing) source->stopRequested = 1;
    source->playing = 0;
}

// Neither the queue nor the ring is emptied by a stop, so a later play goes on with the samples
// still stored.
void alSourcePause(ALuint handle) { alSourceStop(handle); }

void alSourceQueueBuffers(ALuint handle, ALsizei count, const ALuint* buffers) {
    if (!ValidArray(count, buffers)) return;
    TMutexLock lock(Layer().lock);
    AudioSource* source = Layer().sources.Find(handle);
    if (!source) return;
    for (ALsizei i = 0; i < count; ++i) {
        const AudioBuffer* buffer = Layer().buffers.Find(buffers[i]);
        if (!buffer) continue;
        // The queue holds table indices, one below the handle; unqueueing adds the 1 back.
        source->queue.push_back(static_cast<int32_t>(buffers[i] - 1));
        source->ConvertIntoRing(*buffer);
    }
}

void alSourceUnqueueBuffers(ALuint handle, ALsizei count, ALuint* buffers) {
    if (!ValidArray(count, buffers)) return;
    TMutexLock lock(Layer().lock);
    AudioSource* source = Layer().sources.Find(handle);
    if (!source) return;
    // All count entries get written: with two buffers queued and a count of 3, the third becomes
    // 0. The ring is not touched.
    for (ALsizei i = 0; i < count; ++i) {
        if (source->queue.empty()) {
            buffers[i] = 0;
            continue;
        }
        buffers[i] = static_cast<ALuint>(source->queue.front() + 1);
        source->queue.erase(source->queue.begin());
    }
}

void alGetSourcei(ALuint handle, ALenum parameter, ALint* value) {
    if (!value) return;
    TMutexLock lock(Layer().lock);
    const AudioSource* source = Layer().sources.Find(handle);
    if (!source) {
        *value = 0;
        return;
    }
    switch (parameter) {
    case AL_SOURCE_STATE:
        // A playing source whose ring has run dry already reads as stopped. A paused one reads as
        // stopped or initial too, since pausing keeps no state of its own.
        if (source->playing)
            *value = source->ring.Stored() > 0 ? AL_PLAYING : AL_STOPPED;
        else
            *value = source->queue.empty() ? AL_INITIAL : AL_STOPPED;
        break;
    case AL_BUFFERS_QUEUED: *value = static_cast<ALint>(source->queue.size()); break;
    // Reports at most 1, and means that the ring has room for another block of the first buffer's
    // size.
    case AL_BUFFERS_PROCESSED:
        *value = !source->queue.empty() && source->ring.Free() >= source->blockBytes ? 1 : 0;
        break;
    case AL_BYTE_OFFSET: *value = source->byteOffset; break;
    default: *value = 0; break;
    }
}
