// AudioGenerator: the seam to the script runtime for generator buses. The runtime installs
// a factory that makes the script object of a generator class; its Generate runs the class's
// first overridable method under the runtime's error guard.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace soundengine {

class AudioGenerator {
public:
    virtual ~AudioGenerator() = default;
    // Fills up to count samples of the array of 2050 floats; whatever it leaves is used.
    virtual void Generate(float* samples, int32_t count) = 0;
};

class AudioGeneratorFactory {
public:
    virtual ~AudioGeneratorFactory() = default;
    // The generator of the class; null when the class or its compiled constructor is missing.
    virtual std::unique_ptr<AudioGenerator> Create(const std::string& className) = 0;

    // The factory stays owned by the caller; null uninstalls.
    static void Install(AudioGeneratorFactory* factory);
    static AudioGeneratorFactory* Get();
};

} // namespace soundengine
