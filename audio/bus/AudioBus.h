// AudioBus: a node of a bus tree. Containers own their children; leaves make samples.
// Every bus renders 44.1 kHz float stereo, counts in values (two per frame).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/bus/BusRecords.h"
#include "audio/bus/BusSettingsText.h"

namespace soundengine {

enum AudioBusKind : int32_t {
    kMixBus = 0,
    kMixerBus = 1,
    kRandomBus = 2,
    kSoundBus = 3,
    kSyncBus = 4,
    kSwitchBus = 5,
    kEffectBus = 6,
    kGeneratorBus = 7,
};

class AudioMixer;

class AudioBus {
public:
    explicit AudioBus(int32_t kind) : kind(kind) {}
    AudioBus(const AudioBus&) = delete;
    AudioBus& operator=(const AudioBus&) = delete;
    virtual ~AudioBus() = default;

    // Renders the next block into a cleared buffer; the values produced.
    virtual int32_t Render(float* buffer, int32_t count) = 0;
    // Reads the linked value objects; main thread only.
    virtual void UpdateValues() = 0;
    virtual void SaveSettings(JsonValue& object, LinkedObjects& linked, JsonAllocator& allocator) const;
    virtual void LoadSettings(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project);
    virtual std::unique_ptr<AudioBus> Clone() const { return nullptr; }
    virtual void Seek(double) {}
    virtual std::string Describe() const { return {}; }
    // True when this bus or a descendant runs script code, which only the main thread may.
    virtual bool RendersOnMainThread() const;

    // Derives the effective filter amounts, pitch factor, gain and equaliser.
    void UpdateEffective();
    // Applies an automation's mapped value to this bus, as itself or as a container's child.
    void ApplyAutomation(int32_t parameter, float x, bool asChild);

    int32_t kind;
    EqualizerSettings equalizer;
    // Children in project order; a child object that built nothing keeps a null entry.
    std::vector<std::unique_ptr<AudioBus>> children;
    float pitch = 0;
    float volume = 0;
    float pan = 0;
    float lpf = 0;
    float hpf = 0;
    int32_t loops = 0;
    bool looping = false;
    uint32_t objectId = 0;
    std::string name;
    float effectiveHpf = 0, effectiveLpf = 0;
    float effectivePitch = 1.0f;
    float effectiveGain = 1.0f;
    float appliedGain = 0;
    int32_t loopCounter = 0;
    AudioBus* parent = nullptr;
    AudioMixer* mixer = nullptr;
    int32_t sampleRate = 1;
    int32_t resampleFraction = 0;
};

// Copies the common settings and appends clones of the source's children to the target.
void CopyBusSettings(AudioBus& target, const AudioBus& source);

} // namespace soundengine
