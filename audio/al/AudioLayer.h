// The engine's own audio layer: entry points shaped like the 1.1 interface with effect
// extensions (its parameter and format numbers), mixing every source into one SDL device.
#pragma once

#include <cstdint>

using ALuint = uint32_t;
using ALint = int32_t;
using ALenum = int32_t;
using ALsizei = int32_t;
using ALfloat = float;
using ALboolean = uint8_t;
using ALCdevice = int32_t;  // the token 1
using ALCcontext = int32_t; // 1 while the device is open, 0 when it could not be opened

enum : ALenum {
    AL_POSITION = 0x1004,
    AL_GAIN = 0x100A,
    AL_SOURCE_STATE = 0x1010,
    AL_INITIAL = 0x1011,
    AL_PLAYING = 0x1012,
    AL_STOPPED = 0x1014,
    AL_BUFFERS_QUEUED = 0x1015,
    AL_BUFFERS_PROCESSED = 0x1016,
    AL_BYTE_OFFSET = 0x1026,
    AL_SIZE = 0x2004,
    AL_FORMAT_MONO16 = 0x1101,
    AL_FORMAT_STEREO16 = 0x1103,
    AL_FORMAT_MONO_FLOAT32 = 0x10010,
    AL_FORMAT_STEREO_FLOAT32 = 0x10011,
    AL_AUXILIARY_SEND_FILTER = 0x20006,
    AL_AUXILIARY_SEND_GAIN = 0x2000D,
    AL_EFFECTSLOT_EFFECT = 1,
    AL_EFFECT_TYPE = 0x8001,
};

// Rendering format of the layer.
constexpr int32_t kLayerRate = 48000;
constexpr int32_t kBlockFrames = 256;
constexpr int32_t kMaxSends = 4;
constexpr float kOutputLimit = 0.98f;

ALCdevice alcOpenDevice(const char* deviceName);
ALCcontext alcCreateContext(ALCdevice device, const ALint* attributes);
ALboolean alcMakeContextCurrent(ALCcontext context);
void alcDestroyContext(ALCcontext context);
ALboolean alcCloseDevice(ALCdevice device);
// True while the layer's output device is open and playing: only then is queued sound consumed,
// so only then does a clock taken from it advance.
bool AudioLayerHasDevice();
// True while SDL's audio runs on a driver: a device that failed to open may open on a later try;
// without a driver none will.
bool AudioLayerHasDriver();

void alListenerf(ALenum parameter, ALfloat value);
void alListener3f(ALenum parameter, ALfloat first, ALfloat second, ALfloat third);
void alListenerfv(ALenum parameter, const ALfloat* values);
ALenum alGetError();
ALenum alGetEnumValue(const char* name);

void alGenSources(ALsizei count, ALuint* handles);
void alDeleteSources(ALsizei count, const ALuint* handles);
void alSourcef(ALuint source, ALenum parameter, ALfloat value);
void alSource3f(ALuint source, ALenum parameter, ALfloat first, ALfloat second, ALfloat third);
void alSource3i(ALuint source, ALenum parameter, ALint first, ALint second, ALint third);
void alSourcei(ALuint source, ALenum parameter, ALint value);
void alSourcePlay(ALuint source);
void alSourceStop(ALuint source);
void alSourcePause(ALuint source);
void alSourceQueueBuffers(ALuint source, ALsizei count, const ALuint* buffers);
void alSourceUnqueueBuffers(ALuint source, ALsizei count, ALuint* buffers);
void alGetSourcei(ALuint source, ALenum parameter, ALint* value);

void alGenBuffers(ALsizei count, ALuint* handles);
void alDeleteBuffers(ALsizei count, const ALuint* handles);
// The data is referenced, not copied: it must live until the buffer is queued.
void alBufferData(ALuint buffer, ALenum format, const void* data, ALsizei size, ALsizei rate);
void alGetBufferi(ALuint buffer, ALenum parameter, ALint* value);

void alGenEffects(ALsizei count, ALuint* handles);
void alDeleteEffects(ALsizei count, const ALuint* handles);
void alEffecti(ALuint effect, ALenum parameter, ALint value);
void alEffectiv(ALuint effect, ALenum parameter, const ALint* values);
void alEffectf(ALuint effect, ALenum parameter, ALfloat value);
void alEffectfv(ALuint effect, ALenum parameter, const ALfloat* values);
void alGetEffecti(ALuint effect, ALenum parameter, ALint* value);
void alGetEffectf(ALuint effect, ALenum parameter, ALfloat* value);
void alGetEffectfv(ALuint effect, ALenum parameter, ALfloat* values);

void alGenAuxiliaryEffectSlots(ALsizei count, ALuint* handles);
void alDeleteAuxiliaryEffectSlots(ALsizei count, const ALuint* handles);
void alAuxiliaryEffectSloti(ALuint slot, ALenum parameter, ALint effect);

// Mixes one block of kBlockFrames interleaved stereo frames into out (the device callback's
// step; tests call it directly).
void MixBlock(float* out);
// The SDL callback: fills exactly length bytes, mixing whole blocks and keeping the rest of
// the last block for the next call.
void AudioStreamCallback(void* userData, uint8_t* stream, int length);
