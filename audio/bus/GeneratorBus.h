// GeneratorBus: a leaf whose samples a script object makes. Script code runs only on the
// main thread, so trees holding one are rendered there.
#pragma once

#include "audio/bus/AudioBus.h"
#include "audio/bus/AudioGenerator.h"
#include "audio/bus/ResampledStream.h"

namespace soundengine {

class GeneratorBus : public AudioBus {
public:
    GeneratorBus() : AudioBus(kGeneratorBus) {}

    int32_t Render(float* buffer, int32_t count) override;
    void UpdateValues() override {}
    void SaveSettings(JsonValue& object, LinkedObjects& linked, JsonAllocator& allocator) const override;
    void LoadSettings(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project) override;
    std::unique_ptr<AudioBus> Clone() const override;
    bool RendersOnMainThread() const override { return true; }

    // Lets the generator fill count samples; always the full count.
    virtual int32_t Generate(float* out, int32_t count);

    ResampledStream stream;
    std::unique_ptr<AudioGenerator> generator;
    float sampleArray[2050] = {};
    bool monoOutput = true;
    bool stereo = true;
    std::string className;

private:
    void CreateGenerator();
};

} // namespace soundengine
