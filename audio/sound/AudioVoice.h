// AudioVoice: one playing bus tree streamed into one source of the audio layer, through the
// mixer it is routed to (gain, pan, sends into effect slots), with its own volume, pan and
// fades. Every operation takes SoundLock, so the main thread may call them while the audio
// thread streams.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/bus/AudioBus.h"

class TMutex;

namespace soundengine {

class AudioMixer;

// Held by every voice update, stream start and buffer fill: one render buffer serves all.
TMutex& SoundLock();

class AudioVoice {
public:
    enum State : int32_t { kStopped = 0, kPaused = 1, kPlaying = 2 };

    explicit AudioVoice(std::unique_ptr<AudioBus> root);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Curves: 0 linear, 1 square root, 2 sixth power, 3 square.
    void FadeIn(int32_t durationMs, int32_t curve);
    void FadeOut(int32_t durationMs, int32_t curve);
    void Pause();
    void Resume();
    void Stop();
    bool StartStream();
    // One streaming step; 0 when the voice has finished.
    int32_t Update();
    bool FillBuffer(uint32_t buffer);
    void SetMixer(AudioMixer* newMixer);
    void SetLooping(bool on);
    void SetPan(float value);
    void SetVolume(float value);
    void Seek(int32_t milliseconds);
    bool IsFinished() const;
    bool IsPlaying() const;
    bool RendersOnMainThread() const;
    bool IsLooping() const;
    int64_t GetDuration() const;
    int64_t GetPosition() const;

    int32_t state = kPlaying;
    float pan = 0;
    float volume = 1.0f;
    bool sendsActive = false;
    bool fadingOut = false;
    int32_t fadeCurve = 0;
    int64_t fadeStart = -1;
    int32_t fadeDuration = -1;
    bool monoCapable = false;
    bool ended = false;
    bool containerStarted = false;
    TQelObjRef busObject;
    AudioMixer* mixer = nullptr;
    std::unique_ptr<AudioBus> root;
    uint32_t source = 0;
    uint32_t buffers[2] = {0, 0};
    std::vector<TQelObjRef> attachedSends;
    bool hardPaused = false;

private:
    void Attach(int32_t position, const TQelObjRef& target);
    void Detach(int32_t position, const TQelObjRef& target);
    void ReleaseRouting();
    int32_t SourceInt(int32_t parameter) const;
    bool MonoBlocks() const;
};

} // namespace soundengine
