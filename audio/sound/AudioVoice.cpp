// Streaming a bus tree into a source: routing, gains, fades and double buffering.
#include "audio/sound/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "audio/al/AudioLayer.h"
#include "audio/bus/AudioEffect.h"
#include "audio/bus/AudioSourceBus.h"
#include "audio/bus/EffectSlotRegistry.h"
#include "audio/bus/MixerRegistry.h"
#include "audio/sound/SoundClock.h"
#include "platform/TMutex.h"

namespace soundengine {

namespace {
// In floats, not frames: a stereo block is 1024 frames, about 23 ms at 44100 Hz.
constexpr int32_t kBlockValues = 2048;
// Shared by every voice; SoundLock keeps renders apart.
float renderBuffer[kBlockValues];
} // namespace

// Must be recursive: FadeOut calls FadeIn and Update calls StartStream with the lock already held.
TMutex& SoundLock() {
    static TMutex lock;
    return lock;
}

// Takes over the tree. Nothing is queued yet; the source stays in its initial state, by which
// Update knows that the stream has still to be started.
AudioVoice::AudioVoice(std::unique_ptr<AudioBus> tree) : root(std::move(tree)) {
    alGenBuffers(2, buffers);
    alGenSources(1, &source);
    alSourcef(source, AL_GAIN, 1.0f);
    alSource3f(source, AL_POSITION, 0, 0, 0);
}

AudioVoice::~AudioVoice() {
    TMutexLock lock(SoundLock());
    // Stopping marks the queued buffers as processed, so they can be unqueued; a buffer still
    // attached to a source cannot be deleted. A count above 100 is not believed and the loop is
    // skipped.
    alSourceStop(source);
    const int32_t queued = SourceInt(AL_BUFFERS_QUEUED);
    for (int32_t i = 0; i < queued && queued <= 100; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
    }
    alDeleteSources(1, &source);
    alDeleteBuffers(2, buffers);
    root.reset();
    ReleaseRouting();
}

int32_t AudioVoice::SourceInt(int32_t parameter) const {
    ALint value = 0;
    alGetSourcei(source, parameter, &value);
    return value;
}

void AudioVoice::FadeIn(int32_t durationMs, int32_t curve) {
    TMutexLock lock(SoundLock());
    fadeCurve = curve;
    fadeDuration = durationMs;
    fadeStart = static_cast<int64_t>(SoundMilliseconds());
    fadingOut = false;
}

void AudioVoice::FadeOut(int32_t durationMs, int32_t curve) {
    TMutexLock lock(SoundLock());
    // Sets up the same fade and then turns its direction. The lock is held across both, so Update
    // never sees it as a fade in.
    FadeIn(durationMs, curve);
    fadingOut = true;
}

void AudioVoice::Pause() {
    TMutexLock lock(SoundLock());
    alSourcePause(source);
    state = kPaused;
}

void AudioVoice::Resume() {
    TMutexLock lock(SoundLock());
    // Set before StartStream, which returns early for a playing source only if the voice is not
    // paused. Otherwise a resumed stream would go on to fill its buffers again.
    state = kPlaying;
    alSourcePlay(source);
    StartStream();
    alSourcePlay(source);
}

void AudioVoice::Stop() {
    TMutexLock lock(SoundLock());
    alSourceStop(source);
    state = kStopped;
}

// The cast holds only for a root that is itself a sound bus, so the kind is tested first.
bool AudioVoice::MonoBlocks() const {
    if (!monoCapable || !root || root->kind != kSoundBus) return false;
    const auto& bus = static_cast<const AudioSourceBus&>(*root);
    return bus.dataSource && bus.dataSource->channels == 1;
}

// Renders one block and uploads it. Fewer than 4 values end the stream with nothing uploaded. A
// short block also sets ended but still returns true, so the tail is heard.
bool AudioVoice::FillBuffer(uint32_t buffer) {
    std::fill(renderBuffer, renderBuffer + kBlockValues, 0.0f);
    int32_t n = root->Render(renderBuffer, kBlockValues);
    if (n < 4) {
        ended = true;
        return false;
    }
    const bool mono = MonoBlocks();
    if (n < (mono ? kBlockValues / 2 : kBlockValues)) {
        ended = true;
        // Stereo needs whole frames: 701 values become 702, which still fits, as this block is
        // shorter than the buffer.
        if (!mono && n % 2 == 1) ++n;
    }
    alBufferData(buffer, mono ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32, renderBuffer,
                 n * static_cast<int32_t>(sizeof(float)), 44100);
    return true;
}

bool AudioVoice::StartStream() {
    TMutexLock lock(SoundLock());
    const int32_t sourceState = SourceInt(AL_SOURCE_STATE);
    if (state != kPaused && sourceState == AL_PLAYING) return true;
    // Played buffers are still queued, so playing the source is enough; Update takes them off and
    // refills them.
    if (sourceState != AL_INITIAL && SourceInt(AL_BUFFERS_QUEUED) > 0 && SourceInt(AL_BUFFERS_PROCESSED) > 0) {
        alSourcePlay(source);
        return true;
    }
    if (!root || !FillBuffer(buffers[0])) return false;
    alSourceQueueBuffers(source, 1, &buffers[0]);
    // The second buffer may stay empty: a sound that fits in one block plays from the first alone.
    if (FillBuffer(buffers[1])) alSourceQueueBuffers(source, 1, &buffers[1]);
    alSourcePlay(source);
    state = kPlaying;
    return true;
}

// Each slot acquired here has to be released by Detach or ReleaseRouting. A target that is empty
// or no effect leaves the send as it was.
void AudioVoice::Attach(int32_t position, const TQelObjRef& target) {
    auto* effect = target.IsEmpty() ? nullptr : dynamic_cast<AudioEffect*>(GetMixer(target));
    if (!effect) return;
    ApplyEffectParameters(*effect);
    const int32_t slot = AcquireEffectSlot(*effect);
    alSource3i(source, AL_AUXILIARY_SEND_FILTER, slot, position, 0);
}

void AudioVoice::Detach(int32_t position, const TQelObjRef& target) {
    // The send is disconnected before the slot is released, so the source no longer refers to it.
    alSource3i(source, AL_AUXILIARY_SEND_FILTER, 0, position, 0);
    if (auto* effect = target.IsEmpty() ? nullptr : dynamic_cast<AudioEffect*>(GetMixer(target)))
        ReleaseEffectSlot(*effect);
}

// Gives back the slots without touching the source, which the destructor has already deleted by
// then.
void AudioVoice::ReleaseRouting() {
    if (sendsActive && mixer) {
        if (auto* effect = dynamic_cast<AudioEffect*>(mixer)) ReleaseEffectSlot(*effect);
        for (const TQelObjRef& target : attachedSends)
            if (auto* effect = target.IsEmpty() ? nullptr : dynamic_cast<AudioEffect*>(GetMixer(target)))
                ReleaseEffectSlot(*effect);
    }
    attachedSends.clear();
    sendsActive = false;
}

// At p 0.25 the curves give 0.5, about 0.0002, 0.0625 and, by default, 0.25.
static float FadeShape(int32_t curve, float p) {
    switch (curve) {
    case 1: return std::sqrt(p);
    case 2: return std::pow(p, 6.0f);
    case 3: return p * p;
    default: return p;
    }
}

// Returns 0 when the voice is over and 1 while it should be kept. A paused or stopped voice is
// kept without any work.
int32_t AudioVoice::Update() {
    TMutexLock lock(SoundLock());
    if (!root) return 0;
    if (state != kPlaying) return 1;
    if (mixer) {
        if (!sendsActive) {
            sendsActive = true;
            if (auto* effect = dynamic_cast<AudioEffect*>(mixer)) {
                ApplyEffectParameters(*effect);
                alSource3i(source, AL_AUXILIARY_SEND_FILTER, AcquireEffectSlot(*effect), 0, 0);
                // Send gains travel as integers in millionths, so this is full gain.
                alSource3i(source, AL_AUXILIARY_SEND_GAIN, 0, 1000000, 0);
            }
            for (size_t i = 0; i < mixer->sends.size(); ++i) {
                // Empty targets are recorded too, so an index means the same send in both lists.
                attachedSends.push_back(mixer->sends[i].target);
                Attach(static_cast<int32_t>(i), mixer->sends[i].target);
            }
        }
        root->mixer = mixer;
    }
    const float mixerGain = mixer ? mixer->effectiveGain : 1.0f;
    float b = mixerGain * volume * root->effectiveGain;
    if (fadeDuration >= 1 && fadeStart >= 0) {
        // With a duration of 2000 ms and 500 passed, p is 0.25; a linear fade out then leaves a
        // factor of 0.75. A finished fade out ends the voice, while a finished fade in switches
        // itself off.
        const float p = std::min(1.0f, static_cast<float>(static_cast<int64_t>(SoundMilliseconds()) - fadeStart) /
                                           static_cast<float>(fadeDuration));
        const float f = FadeShape(fadeCurve, std::max(p, 0.0f));
        b = mixerGain * volume * (fadingOut ? 1 - f : f) * root->effectiveGain;
        if (p >= 1) {
            if (fadingOut) {
                alSourcef(source, AL_GAIN, b);
                return 0;
            }
            fadeStart = -1;
            fadeDuration = -1;
        }
    }
    float c = 1.0f;
    if (mixer) {
        const auto& sends = mixer->sends;
        for (size_t i = 0; i < sends.size(); ++i) {
            const int32_t position = static_cast<int32_t>(i);
            if (sends[i].target.IsEmpty()) continue;
            // Follows changes to the mixer's sends while the voice plays: new ones are attached in
            // order, changed ones swapped, and surplus ones removed from the end below.
            if (attachedSends.size() < sends.size() && attachedSends.size() == i) {
                Attach(position, sends[i].target);
                attachedSends.push_back(sends[i].target);
            } else if (i < attachedSends.size() && attachedSends[i] != sends[i].target) {
                Detach(position, attachedSends[i]);
                Attach(position, sends[i].target);
                attachedSends[i] = sends[i].target;
            }
            // Uses the faded gain b, so the sends fade together with the direct sound.
            alSource3i(source, AL_AUXILIARY_SEND_GAIN, position, static_cast<ALint>(sends[i].gain * 1000000.0f * b), 0);
            if (sends[i].scale != 1.0f) c = sends[i].scale;
        }
        while (attachedSends.size() > sends.size()) {
            if (!attachedSends.back().IsEmpty())
                Detach(static_cast<int32_t>(attachedSends.size() - 1), attachedSends.back());
            attachedSends.pop_back();
        }
    }
    // When the mixer is itself an effect, the direct path is silent and the sound is heard through
    // the sends alone.
    c = sendsActive && dynamic_cast<AudioEffect*>(mixer) ? 0.0f : c * b;
    alSourcef(source, AL_GAIN, c);
    // The three pans add up and are clamped: 0.7 and 0.6 give 1. The result is the source's x
    // position.
    const float e = std::clamp((mixer ? mixer->pan : 0.0f) + pan + root->pan, -1.0f, 1.0f);
    alSource3f(source, AL_POSITION, e, 0, 0);

    const int32_t sourceState = SourceInt(AL_SOURCE_STATE);
    if (sourceState == AL_INITIAL) return StartStream() ? 1 : 0;
    const int32_t queued = SourceInt(AL_BUFFERS_QUEUED);
    const int32_t processed = SourceInt(AL_BUFFERS_PROCESSED);
    if (processed > 100) return 0;
    // Once the stream has ended, played buffers are not queued again, so the queue runs empty and
    // the next test reports the end.
    for (int32_t i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (!ended && FillBuffer(buffer)) alSourceQueueBuffers(source, 1, &buffer);
    }
    if (processed == 0 && queued == 0 && state == kPlaying) return 0;
    // A source that ran dry before its refill has stopped by itself and needs a new start.
    if (!ended && SourceInt(AL_SOURCE_STATE) == AL_STOPPED) alSourcePlay(source);
    return 1;
}

// Returns the old mixer's slots while it is still known. Clearing the flag makes the next Update
// open the sends of the new one.
void AudioVoice::SetMixer(AudioMixer* newMixer) {
    TMutexLock lock(SoundLock());
    if (sendsActive && mixer) {
        if (auto* effect = dynamic_cast<AudioEffect*>(mixer)) ReleaseEffectSlot(*effect);
        for (size_t i = 0; i < mixer->sends.size(); ++i)
            if (!mixer->sends[i].target.IsEmpty()) Detach(static_cast<int32_t>(i), mixer->sends[i].target);
    }
    attachedSends.clear();
    sendsActive = false;
    mixer = newMixer;
}

void AudioVoice::SetLooping(bool on) {
    TMutexLock lock(SoundLock());
    if (!root) return;
    root->looping = on;
    root->loops = 0;
}

void AudioVoice::SetPan(float value) {
    TMutexLock lock(SoundLock());
    pan = value;
}

void AudioVoice::SetVolume(float value) {
    TMutexLock lock(SoundLock());
    volume = value;
}

// Blocks already queued are not discarded, so up to two of them, about 46 ms in stereo, are heard
// before the new position.
void AudioVoice::Seek(int32_t milliseconds) {
    TMutexLock lock(SoundLock());
    if (root) root->Seek(milliseconds / 1000.0);
}

// ended is set when the last block is rendered, while queued buffers may still sound, so the
// source must have stopped too. A paused voice counts as finished as soon as its stream has ended.
bool AudioVoice::IsFinished() const {
    TMutexLock lock(SoundLock());
    if (!ended) return false;
    if (state == kPaused) return true;
    return SourceInt(AL_SOURCE_STATE) != AL_PLAYING;
}

bool AudioVoice::IsPlaying() const {
    TMutexLock lock(SoundLock());
    if (state == kPaused) return false;
    return SourceInt(AL_SOURCE_STATE) == AL_PLAYING;
}

bool AudioVoice::RendersOnMainThread() const {
    return root && root->RendersOnMainThread();
}

bool AudioVoice::IsLooping() const {
    return root && root->looping;
}

// Known only when the root is a single sound bus with a data source; any other tree gives 0.
int64_t AudioVoice::GetDuration() const {
    TMutexLock lock(SoundLock());
    if (!root || root->kind != kSoundBus) return 0;
    const auto& bus = static_cast<const AudioSourceBus&>(*root);
    return bus.dataSource ? bus.dataSource->GetDuration() : 0;
}

int64_t AudioVoice::GetPosition() const {
    TMutexLock lock(SoundLock());
    if (!root || root->kind != kSoundBus) return 0;
    const auto& bus = static_cast<const AudioSourceBus&>(*root);
    return bus.dataSource ? bus.dataSource->GetPosition() : 0;
}

} // namespace soundengine
