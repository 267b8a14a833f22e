// RandomBus: plays clones of its children one after another, in random or fixed order, once
// or continuously, with delays, overlaps and randomised pitch and volume.
#pragma once

#include <list>

#include "audio/bus/AudioBus.h"

namespace soundengine {

class RandomBus : public AudioBus {
public:
    RandomBus() : AudioBus(kRandomBus) {}
    ~RandomBus() override;

    int32_t Render(float* buffer, int32_t count) override;
    void UpdateValues() override;
    void SaveSettings(JsonValue& object, LinkedObjects& linked, JsonAllocator& allocator) const override;
    void LoadSettings(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project) override;
    std::unique_ptr<AudioBus> Clone() const override;

    // Starts the next child; with clear, the playing clones go first.
    void PickNextChild(bool clear);

    bool random = true;
    bool continuous = false;
    bool startPending = true;
    int32_t continuousType = 1; // 0 crossfade, 1 delay, 2 sample accurate, 3 trigger rate
    double continuousDelay = 1.0;
    double initialDelay = 1.0;
    double delayJitter = 0;
    int32_t dontRepeat = 0;
    double pitchRandomization = 0;
    double volumeRandomization = 0;
    double timer = 0;
    double jitterDraw = 0;
    float fadeTimer = 0;
    std::list<std::unique_ptr<AudioBus>> playing; // oldest first; the last is current
    float work[2048];
};

// The recent picks of the random bus of the object (tests read it); kept across restarts.
std::vector<int32_t> PickHistoryOf(uint32_t objectId);
void ClearPickHistory();

} // namespace soundengine
