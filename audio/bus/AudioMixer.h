// AudioMixer: a node of the mixer tree. It scales, pans, filters and equalises what voices
// route to it and sends it on to effects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/bus/BusRecords.h"
#include "audio/bus/BusSettingsText.h"

namespace soundengine {

class AudioMixer {
public:
    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    virtual ~AudioMixer() = default;

    // Plain JSON (no quote exchange): a one-element array.
    virtual void SaveSettings(std::string& text, LinkedObjects& linked) const;
    virtual void LoadSettings(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project);

    // Reads every automation's value object, then the child mixers'; main thread.
    void UpdateValues();
    // Applies the automations and derives the effective values, parents before children.
    void Update();
    void ApplyAutomation(int32_t parameter, float x);

    int32_t kind = 1;
    AudioMixer* parent = nullptr;
    std::vector<std::unique_ptr<AudioMixer>> children;
    std::string name;
    uint32_t objectId = 0;
    float volume = 0;
    float pan = 0;
    float pitch = 0;
    float lpf = 0, hpf = 0;
    float effectiveGain = 1.0f;
    float effectivePitch = 0; // semitones
    float effectiveLpf = 0, effectiveHpf = 0;
    std::vector<AudioSend> sends;
    std::vector<Automation> automations;
    TQelObjRef eqEffect;
    AudioMixer* eqMixer = nullptr;
    EqualizerSettings equalizer;

protected:
    explicit AudioMixer(int32_t kind) : kind(kind) {}
};

} // namespace soundengine
