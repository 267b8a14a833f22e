// The reverb presets, read from the system's published preset header at build time: the build
// lists the header's preset names in their order (ReverbPresetNames.inc) and each name's record
// comes from the header's own initialiser.
#include "editor/audio/ReverbPresetTable.h"

#include <AL/efx-presets.h>

#include <algorithm>
#include <utility>

#include "audio/bus/AudioEffect.h"
#include "editor/audio/EffectParameters.h"
#include "editor/objects/LanguageTexts.h"

namespace {

// Builds both lists from one include: each QEL_REVERB_PRESET line in it expands to a push of the
// name as text and a push of the record of that name, so the lists cannot drift apart. The records
// are filled by position, so the fields of ReverbPreset must keep the header's order.
ReverbPresetTable FillTable() {
    ReverbPresetTable table;
#define QEL_REVERB_PRESET(name)  \
    table.names.emplace_back(#name); \
    table.properties.push_back(ReverbPreset EFX_REVERB_PRESET_##name);
#include "ReverbPresetNames.inc"
#undef QEL_REVERB_PRESET
    return table;
}

} // namespace

const ReverbPresetTable& GetReverbPresetTable() {
    static const ReverbPresetTable table = FillTable();
    return table;
}

// An index outside the table, such as the -1 of FindReverbPreset, makes at() throw, so callers
// check for it first.
std::string ReverbPresetText(int32_t index) {
    return GetLanguageTextForKey("ReverbPreset" + GetReverbPresetTable().names.at(size_t(index)));
}

namespace {

// The preset's parameters by number, in the order of its record.
std::vector<std::pair<int32_t, float>> PresetParameters(const ReverbPreset& p) {
    // The numbers are the keys under which the effect stores its parameters. They don't follow the
    // record's order: gainLF has 13 yet stands between 3 and 4. A pan takes three numbers, one per
    // component.
    return {
        {0, p.density},
        {1, p.diffusion},
        {2, p.gain},
        {3, p.gainHF},
        {13, p.gainLF},
        {4, p.decayTime},
        {5, p.decayHFRatio},
        {14, p.decayLFRatio},
        {6, p.reflectionsGain},
        {7, p.reflectionsDelay},
        {15, p.reflectionsPan[0]},
        {16, p.reflectionsPan[1]},
        {17, p.reflectionsPan[2]},
        {8, p.lateReverbGain},
        {9, p.lateReverbDelay},
        {18, p.lateReverbPan[0]},
        {19, p.lateReverbPan[1]},
        {20, p.lateReverbPan[2]},
        {21, p.echoTime},
        {22, p.echoDepth},
        {23, p.modulationTime},
        {24, p.modulationDepth},
        {10, p.airAbsorptionGainHF},
        {25, p.hfReference},
        {26, p.lfReference},
        {11, p.roomRolloffFactor},
        {12, float(p.decayHFLimit)},
    };
}

} // namespace

void ApplyReverbPreset(soundengine::AudioEffect* effect, int32_t index) {
    const std::vector<ReverbPreset>& presets = GetReverbPresetTable().properties;
    // The cast turns a negative index into a huge one, -1 into 4294967295, so one comparison
    // refuses both ends.
    if (!effect || uint32_t(index) >= presets.size()) return;
    SetEffectParameters(effect, PresetParameters(presets[size_t(index)]));
}

int32_t FindReverbPreset(const soundengine::AudioEffect& effect) {
    // The first entry with the number decides, and a number the effect lacks counts as a mismatch.
    // The comparison is exact, so a parameter changed even slightly after a preset was applied no
    // longer matches that preset.
    const auto holds = [&effect](int32_t number, float value) {
        for (const auto& [key, stored] : effect.parameters)
            if (key == number) return stored == value;
        return false;
    };
    const std::vector<ReverbPreset>& presets = GetReverbPresetTable().properties;
    for (size_t i = 0; i < presets.size(); ++i) {
        const auto parameters = PresetParameters(presets[i]);
        if (std::all_of(parameters.begin(), parameters.end(), [&holds](const auto& pair) {
                return holds(pair.first, pair.second);
            }))
            return int32_t(i);
    }
    return -1;
}
