// TFFMPEGSoundItem: a sound item played by a voice over one sound file.
#pragma once

#include <memory>

#include "audio/sound/AudioVoice.h"
#include "audio/sound/TSoundItem.h"
#include "data/model/TQelObjRef.h"

// Wraps one AudioVoice as a sound item, owning the voice and keeping the percent volume, balance
// and fade factor that belong to it.
class TMemoryFile;

namespace soundengine {

class AudioMixer;

class TFFMPEGSoundItem : public TSoundItem {
public:
    ~TFFMPEGSoundItem() override;

    void Play() override;
    void Stop() override;
    void ApplyVolume() override;
    void Silence() override;
    void SetFadeFactor(float factor) override;
    // Reports the stored percent without the fade factor, cutting off any fraction.
    int32_t GetVolume() const override { return static_cast<int32_t>(volume); }
    // The stored fraction times 100, so -0.5 is reported as -50.
    int32_t GetBalance() const override { return static_cast<int32_t>(balance * 100); }
    bool IsPlaying() const override;
    int32_t GetOffset() const override;
    int32_t GetDuration() const override;
    float GetFloatProperty() const override { return 0.0f; }
    bool IsLooping() const override;
    void Pause() override;

    std::unique_ptr<AudioVoice> voice;
    float gain = 0;
    float volume = 100.0f;
    float balance = 0;
    float fadeFactor = 1.0f;
    // Not owned; destroying the item leaves the mixer alone.
    AudioMixer* mixer = nullptr;
    TQelObjRef object;
    int32_t offset = 0;
};

} // namespace soundengine
