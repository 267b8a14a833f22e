// The standard reverb presets: a name and a property set each, in their published order, and
// choosing one for a reverb effect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundengine {
class AudioEffect;
}

// One preset's property set, in the field order of the published records.
struct ReverbPreset {
    float density, diffusion, gain, gainHF, gainLF;
    float decayTime, decayHFRatio, decayLFRatio;
    float reflectionsGain, reflectionsDelay, reflectionsPan[3];
    float lateReverbGain, lateReverbDelay, lateReverbPan[3];
    float echoTime, echoDepth, modulationTime, modulationDepth;
    float airAbsorptionGainHF, hfReference, lfReference, roomRolloffFactor;
    int decayHFLimit;
};

// Two parallel lists: a name's index in `names` is its property set's index in `properties`.
struct ReverbPresetTable {
    std::vector<std::string> names;
    std::vector<ReverbPreset> properties;
};

// Filled at the first call; shared by every workspace.
const ReverbPresetTable& GetReverbPresetTable();

// What an author reads for entry `index`: the language file's words for its name.
std::string ReverbPresetText(int32_t index);
// Sets the effect's 27 preset parameters from entry `index` of the table. No effect: nothing.
void ApplyReverbPreset(soundengine::AudioEffect* effect, int32_t index);
// The first preset whose every parameter the effect holds with the preset's value, or -1.
int32_t FindReverbPreset(const soundengine::AudioEffect& effect);
