// The knobs of each effect type: caption key, parameter number, default and range, and the
// row of the panel each belongs to. Parameter numbers run flat over every type: 0-12 reverb,
// 13-26 the EAX reverb's extra ones, 27-32 chorus, 33-37 distortion, 38-42 echo, 43-48
// flanger, 49-51 ring modulator, 52-55 auto-wah, 56-65 equaliser. 15-20 (the two pan
// vectors) and 27 (chorus waveform) have no knob; the compressor has no parameters.
#pragma once

#include <cstdint>
#include <vector>

enum class EffectKnobRow { kFirst, kReflections, kLateReverb, kEcho, kModulation, kLast };

struct EffectKnob {
    EffectKnobRow row;
    const char* caption;
    int32_t number;
    float defaultValue;
    float minimum;
    float maximum;
};

// The knobs of the effect type in panel order; none for the compressor and unknown codes.
std::vector<EffectKnob> EffectKnobsOf(int32_t effectType);
// The language key of the heading above a row; null for the first and last rows.
const char* EffectRowHeading(EffectKnobRow row);
