// BusPageValues: what the bus page's value controls show, in the controls' own units (dB,
// cents, percent, milliseconds, item indices), and its exchange with the sound engine's
// runtime bus or mixer: seconds, semitones and fractions there.
#pragma once

#include <cstdint>
#include <string>

#include "data/model/TQelObjRef.h"

namespace soundengine {
class AudioBus;
class AudioMixer;
}

struct BusPageValues {
    double volume = 0;
    int32_t pitch = 0;
    int32_t pan = 0;
    int32_t lpf = 0;
    int32_t hpf = 0;
    int32_t loopCount = 1;
    bool infinite = false;
    bool looping = false;
    // Generators: the chosen script class, "" for none.
    std::string generatorClass;
    // Random containers: item 0 "Random" / 1 "Sequence", item 0 "Step" / 1 "Continuous".
    int32_t randomOrSequence = 0;
    int32_t stepOrContinuous = 0;
    int32_t continuousType = 0;
    int32_t continuousDelay = 10;
    int32_t initialDelay = 10;
    int32_t delayJitter = 0;
    int32_t pitchRandomization = 0;
    int32_t volumeRandomization = 0;
    int32_t dontRepeat = 0;
    // Sounds: the file, as the path control shows it.
    std::string soundPath;
    // Switch containers.
    bool crossfade = false;
    int32_t crossfadeLength = 0;
    bool continuous = false;
    bool playOnce = false;
    bool noCrossfadeFromSilence = false;
    // Mixer buses: whether the Eq combo is shown, and the effect it names (none: empty).
    bool eqShown = false;
    TQelObjRef equalizer;
};

// Into the runtime by its kind; a sound's new path is set as its source.
void ApplyToBus(const BusPageValues& values, soundengine::AudioBus& bus);
void ApplyToMixer(const BusPageValues& values, soundengine::AudioMixer& mixer);
// What the controls show for the runtime, clamped into the controls' ranges.
BusPageValues ReadBus(const soundengine::AudioBus& bus);
BusPageValues ReadMixer(const soundengine::AudioMixer& mixer);
