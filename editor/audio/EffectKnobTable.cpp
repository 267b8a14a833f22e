// The effect knob table.
#include "editor/audio/EffectKnobTable.h"

namespace {

// Bits of the effect types a knob belongs to.
constexpr uint32_t Type(int32_t type) {
    // One bit for each type: Type(0) is 1, Type(1) is 2 and Type(9) is 512. The type must lie in 0
    // to 31, as a shift outside that range is undefined.
    return 1u << type;
}
// 1 | 2 = 3, so one table entry serves types 0 and 1 alike.
constexpr uint32_t kBothReverbs = Type(0) | Type(1);
constexpr uint32_t kEaxReverb = Type(1);

// The mask stays private to the table; only the knob part is handed out.
struct Entry {
    uint32_t types;
    EffectKnob knob;
};

using enum EffectKnobRow;

// EffectKnobsOf keeps this order, so entries of the same row value should stay together within a
// type. Names may repeat in a type, as "Gain" and "Time" do for the reverbs, and are then told
// apart by their row. The number after the name is unique in the table but has gaps, so it is no
// index into it. The first of the three values that follow always lies between the other two; a
// new entry should keep to that.
const Entry kKnobs[] = {
    {kBothReverbs, {kFirst, "Density", 0, 1.0f, 0.0f, 1.0f}},
    {kBothReverbs, {kFirst, "Diffusion", 1, 1.0f, 0.0f, 1.0f}},
    {kBothReverbs, {kFirst, "Gain", 2, 0.32f, 0.0f, 1.0f}},
    {kBothReverbs, {kFirst, "GainHF", 3, 0.89f, 0.0f, 1.0f}},
    {kEaxReverb, {kFirst, "GainLF", 13, 1.0f, 0.0f, 1.0f}},
    {kBothReverbs, {kFirst, "Time", 4, 1.49f, 0.1f, 20.0f}},
    {kBothReverbs, {kFirst, "HFRatio", 5, 0.83f, 0.1f, 2.0f}},
    {kEaxReverb, {kFirst, "LFRatio", 14, 1.0f, 0.1f, 2.0f}},
    {kBothReverbs, {kReflections, "Gain", 6, 0.05f, 0.0f, 3.16f}},
    {kBothReverbs, {kReflections, "Delay", 7, 0.007f, 0.0f, 0.3f}},
    {kBothReverbs, {kLateReverb, "Gain", 8, 1.26f, 0.0f, 10.0f}},
    {kBothReverbs, {kLateReverb, "Delay", 9, 0.011f, 0.0f, 0.1f}},
    {kEaxReverb, {kEcho, "Time", 21, 0.25f, 0.075f, 0.25f}},
    {kEaxReverb, {kEcho, "Depth", 22, 0.0f, 0.0f, 1.0f}},
    {kEaxReverb, {kModulation, "Time", 23, 0.25f, 0.04f, 4.0f}},
    {kEaxReverb, {kModulation, "Depth", 24, 0.0f, 0.0f, 1.0f}},
    {kBothReverbs, {kLast, "AirAbsorptionGainHF", 10, 0.994f, 0.892f, 1.0f}},
    {kEaxReverb, {kLast, "HFRef", 25, 5000, 1000, 20000}},
    {kEaxReverb, {kLast, "LFRef", 26, 250, 20, 1000}},
    {kBothReverbs, {kLast, "RoomRollofFactor", 11, 0.0f, 0.0f, 10.0f}},
    // The range every new knob starts with.
    {kBothReverbs, {kLast, "HFLimit", 12, 0.0f, 0.0f, 1.0f}},
    {Type(2), {kFirst, "Phase", 28, 90, -180, 180}},
    {Type(2), {kFirst, "Rate", 29, 1.1f, 0.0f, 10.0f}},
    {Type(2), {kFirst, "Depth", 30, 0.1f, 0.0f, 1.0f}},
    {Type(2), {kFirst, "Feedback", 31, 0.25f, -1.0f, 1.0f}},
    {Type(2), {kFirst, "Delay", 32, 0.016f, 0.0f, 0.016f}},
    {Type(3), {kFirst, "Edge", 33, 0.2f, 0.0f, 1.0f}},
    {Type(3), {kFirst, "Gain", 34, 0.05f, 0.01f, 1.0f}},
    {Type(3), {kFirst, "LPCutoff", 35, 8000, 80, 24000}},
    {Type(3), {kFirst, "EqCenter", 36, 3600, 80, 24000}},
    {Type(3), {kFirst, "EqBandWidth", 37, 3600, 80, 24000}},
    {Type(4), {kFirst, "Delay", 38, 0.1f, 0.0f, 0.207f}},
    {Type(4), {kFirst, "LRDelay", 39, 0.1f, 0.0f, 0.404f}},
    {Type(4), {kFirst, "Damping", 40, 0.5f, 0.0f, 0.99f}},
    {Type(4), {kFirst, "Feedback", 41, 0.5f, 0.0f, 1.0f}},
    {Type(4), {kFirst, "Spread", 42, -1.0f, -1.0f, 1.0f}},
    {Type(5), {kFirst, "Waveform", 43, 1.0f, 0.0f, 1.0f}},
    {Type(5), {kFirst, "Phase", 44, 0, -180, 180}},
    {Type(5), {kFirst, "Rate", 45, 0.27f, 0.0f, 10.0f}},
    {Type(5), {kFirst, "Depth", 46, 1.0f, 0.0f, 1.0f}},
    {Type(5), {kFirst, "Feedback", 47, -0.5f, -1.0f, 1.0f}},
    {Type(5), {kFirst, "Delay", 48, 0.002f, 0.0f, 0.004f}},
    {Type(6), {kFirst, "Freq", 49, 440, 0, 8000}},
    {Type(6), {kFirst, "HPCutoff", 50, 800, 0, 24000}},
    {Type(6), {kFirst, "Waveform", 51, 0, 0, 2}},
    {Type(7), {kFirst, "Attack", 52, 0.06f, 0.0001f, 1.0f}},
    {Type(7), {kFirst, "Release", 53, 0.06f, 0.0001f, 1.0f}},
    {Type(7), {kFirst, "Resonance", 54, 1000, 2, 1000}},
    {Type(7), {kFirst, "PeakGain", 55, 11.22f, 0.00003f, 31621}},
    {Type(9), {kFirst, "LowGain", 56, 1.0f, 0.126f, 7.943f}},
    {Type(9), {kFirst, "LowCutoff", 57, 200, 50, 800}},
    {Type(9), {kFirst, "Mid1Gain", 58, 1.0f, 0.126f, 7.943f}},
    {Type(9), {kFirst, "Mid1Center", 59, 500, 200, 3000}},
    {Type(9), {kFirst, "Mid1Width", 60, 1.0f, 0.01f, 1.0f}},
    {Type(9), {kFirst, "Mid2Gain", 61, 1.0f, 0.126f, 7.943f}},
    {Type(9), {kFirst, "Mid2Center", 62, 3000, 1000, 8000}},
    {Type(9), {kFirst, "Mid2Width", 63, 1.0f, 0.01f, 1.0f}},
    {Type(9), {kFirst, "HighGain", 64, 1.0f, 0.126f, 7.943f}},
    {Type(9), {kFirst, "HighCutoff", 65, 6000, 4000, 16000}},
};

} // namespace

std::vector<EffectKnob> EffectKnobsOf(int32_t effectType) {
    std::vector<EffectKnob> knobs;
    // Checked before Type shifts by the value, so a negative or oversized type gives an empty
    // list. Type 8 passes the check but has no entry, and so gives an empty list as well.
    if (effectType < 0 || effectType > 9) return knobs;
    // The whole table is scanned for each call and matches are copied. Type 0 gets the 13 shared
    // reverb knobs; type 1 gets those and 8 more, placed among them in table order.
    for (const Entry& entry : kKnobs)
        if (entry.types & Type(effectType)) knobs.push_back(entry.knob);
    return knobs;
}

// Null for kFirst and kLast, whose knobs have no heading, so callers test the result before using
// it as text. The other results are string literals and need no freeing.
const char* EffectRowHeading(EffectKnobRow row) {
    switch (row) {
    case kReflections: return "Reflections";
    case kLateReverb: return "LateReverb";
    case kEcho: return "Echo";
    case kModulation: return "Modulation";
    default: return nullptr;
    }
}
