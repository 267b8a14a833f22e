// TSoundFFMPEG: the sound system over the engine's audio layer. It opens the device once per
// process, runs the audio thread that keeps every sound streaming, creates sound items from
// files, routes them to the project's mixers and runs fades once per frame.
#pragma once

#include <atomic>
#include <vector>

#include "audio/sound/TFFMPEGSoundItem.h"
#include "audio/sound/TSoundBase.h"

struct SDL_Thread;

namespace soundengine {

class TSoundFFMPEG : public TSoundBase {
public:
    TSoundFFMPEG();
    ~TSoundFFMPEG() override;

    int32_t CreateSound(const wxString& path, const TQelObjRef& object, int32_t gainDb, int32_t balance, bool loop,
                        bool keep, int32_t fadeMs, int32_t kind, int32_t offsetMs) override;
    void LoadMixers(TQuelvarine* game) override;
    void RebindMixers() override;
    void FadeSound(int32_t id, int32_t durationMs, int32_t targetDb) override;
    void Update() override;
    bool IsDeviceOpen() override;
    void ApplyVolumes(int32_t music, int32_t sound, int32_t speech, int32_t movie, int32_t global) override;
    bool SetItemProperties(TSoundItem* item, int32_t gainDb, int32_t balance, int32_t kind, bool loop,
                           int32_t offsetMs) override;

    AudioMixer* MusicMixer() const { return musicMixer; }
    AudioMixer* SoundMixer() const { return soundMixer; }
    float MasterLevel() const { return masterLevel; }

private:
    static int AudioThreadMain(void* self);
    void AudioPass();

    float masterLevel = 0;
    std::atomic<bool> running{true};
    SDL_Thread* audioThread = nullptr;
    std::vector<AudioVoice*> deletionList;
    uint64_t frameClock = 0; // the sound clock at the last Update (fades)
};

} // namespace soundengine
