// The generator bus: settings, the generator object and its render.
#include "audio/bus/GeneratorBus.h"

#include <algorithm>
#include <atomic>

#include <rapidjson/document.h>

namespace soundengine {

// Holds the process-wide generator factory and implements the bus that plays what it creates.
// Loading and cloning ask the factory for a generator by class name, and Render pulls samples from
// it through stream, which gets them by way of Generate. With no factory installed the generator
// is null and Render returns 0.
static std::atomic<AudioGeneratorFactory*> installedFactory{nullptr};

void AudioGeneratorFactory::Install(AudioGeneratorFactory* factory) {
    installedFactory.store(factory);
}

AudioGeneratorFactory* AudioGeneratorFactory::Get() {
    return installedFactory.load();
}

void GeneratorBus::CreateGenerator() {
    AudioGeneratorFactory* factory = AudioGeneratorFactory::Get();
    generator = factory ? factory->Create(className) : nullptr;
}

void GeneratorBus::SaveSettings(JsonValue& object, LinkedObjects& linked, JsonAllocator& allocator) const {
    AddString(object, "type", "gen", allocator);
    AddString(object, "src", className, allocator);
    AudioBus::SaveSettings(object, linked, allocator);
}

void GeneratorBus::LoadSettings(const JsonValue& object, const LinkedObjects& linked, TQuelvarine* project) {
    AudioBus::LoadSettings(object, linked, project);
    const JsonValue* src = FindMember(object, "src");
    // Without a "src" string the sample rate, class name and generator stay as they were.
    if (!src || !src->IsString()) return;
    sampleRate = 44100;
    className.assign(src->GetString(), src->GetStringLength());
    CreateGenerator();
}

std::unique_ptr<AudioBus> GeneratorBus::Clone() const {
    auto copy = std::make_unique<GeneratorBus>();
    copy->className = className;
    copy->sampleRate = sampleRate;
    // The copy gets a new generator of its own, so the two buses share no generator state.
    copy->CreateGenerator();
    CopyBusSettings(*copy, *this);
    return copy;
}

int32_t GeneratorBus::Generate(float* out, int32_t count) {
    // The limit is the size of sampleArray. The generator must not be null here, which Render
    // checks beforehand.
    count = std::clamp(count, 0, 2050);
    generator->Generate(sampleArray, count);
    std::copy(sampleArray, sampleArray + count, out);
    return count;
}

int32_t GeneratorBus::Render(float* output, int32_t count) {
    if (!generator) return 0;
    const int32_t produced = stream.Render(*this, output, count, stereo ? 2 : 1, monoOutput,
                                           [this](float* out, int32_t n) { return Generate(out, n); });
    return produced;
}

} // namespace soundengine
