// SwitchBus: plays the child that a game value chooses, crossfading when the value changes.
#pragma once

#include "audio/bus/AudioBus.h"

namespace soundengine {

class SwitchBus : public AudioBus {
public:
    SwitchBus() : AudioBus(kSwitchBus) {}

    int32_t Render(float* buffer, int32_t count) override;
    void UpdateValues() override;
    void SaveSettings(JsonValue& object, LinkedObjects& linked, JsonAllocator& allocator) const override;
    void LoadSettings(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project) override;
    std::unique_ptr<AudioBus> Clone() const override;
    void Seek(double seconds) override;

    // A fresh clone of the child the current value names becomes the current instance.
    void SelectChild();

    bool continuous = false;
    bool playOnce = false;
    bool dontCrossfadeFromSilence = false;
    bool crossfade = false;
    int32_t crossfadeLength = 0; // milliseconds
    TQelObjRef switchValue;
    bool selectPending = true;
    bool seeked = false;
    int32_t currentIndex = -1;
    double fadeStart = 0;
    double clock = 0;
    float currentValue = 0;
    bool crossfading = false;
    std::unique_ptr<AudioBus> current;
    std::unique_ptr<AudioBus> incoming;
    float work[2048];

private:
    std::unique_ptr<AudioBus> CloneChild(int32_t index);
    // Renders a crossfading child into work, restarting it when continuous; values filled.
    int32_t FillFromChild(std::unique_ptr<AudioBus>& child, int32_t count);
    void MixRamped(AudioBus& child, float target, float* output, int32_t count);
};

} // namespace soundengine
