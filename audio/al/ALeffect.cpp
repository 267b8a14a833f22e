// Effect parameter objects: the parameter tables of every kind and the accessors over them.
#include "audio/al/ALeffect.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

// Maps numbered effect parameters onto the bytes of one shared parameter block. Each table row
// holds a number, a storage type, a byte offset, a range and a default. ResetEffectKind installs
// the table of a kind and writes its defaults; after that the accessors look up the row through
// Find and copy bytes at its offset. The row alone decides how many bytes are touched, so its type
// must match the field it points to.
enum class ParameterType : uint8_t {
    Int,        // int32 field, set and read as an integer
    Byte,       // uint8 field, set and read as an integer
    Float,      // float field, set and read as a float
    IntOrFloat, // float field that also takes integers (converted) and reads back truncated
    Vector3,    // three float fields, each finite
};

// One table row. Limits are inclusive and, like the default, kept as floats for integer parameters
// too. Vector3 rows use neither: their default is written as zeros and their values are only
// tested for being finite.
struct ALeffectParameter {
    int32_t number;
    ParameterType type;
    size_t offset;
    float minimum;
    float maximum;
    float defaultValue;
};

namespace {

// Offset from the start of the union. Its members all begin at 0, so this is also the offset
// within the record of the kind.
#define FIELD(kind, name) offsetof(ALeffectProps, kind.name)

// The delay limit of 0.016 s equals the default maxDelay from which ALchorusState sizes its lines;
// raise both together.
constexpr ALeffectParameter kChorus[] = {
    {1, ParameterType::Int, FIELD(chorus, waveform), 0, 1, 1},
    {2, ParameterType::Int, FIELD(chorus, phase), -180, 180, 90},
    {3, ParameterType::Float, FIELD(chorus, rate), 0, 10, 1.1f},
    {4, ParameterType::Float, FIELD(chorus, depth), 0, 1, 0.1f},
    {5, ParameterType::Float, FIELD(chorus, feedback), -1, 1, 0.25f},
    {6, ParameterType::Float, FIELD(chorus, delay), 0, 0.016f, 0.016f},
};

// Uses the chorus record, with its own defaults and a delay limit of 0.004 s, the same value that
// ALflangerState passes as maxDelay.
constexpr ALeffectParameter kFlanger[] = {
    {1, ParameterType::Int, FIELD(chorus, waveform), 0, 1, 1},
    {2, ParameterType::Int, FIELD(chorus, phase), -180, 180, 0},
    {3, ParameterType::Float, FIELD(chorus, rate), 0, 10, 0.27f},
    {4, ParameterType::Float, FIELD(chorus, depth), 0, 1, 1.0f},
    {5, ParameterType::Float, FIELD(chorus, feedback), -1, 1, -0.5f},
    {6, ParameterType::Float, FIELD(chorus, delay), 0, 0.004f, 0.002f},
};

// The minimum of 80 keeps lowpassCutoff and eqCenter above zero; ALdistortionState divides by
// both.
constexpr ALeffectParameter kDistortion[] = {
    {1, ParameterType::Float, FIELD(distortion, edge), 0, 1, 0.2f},
    {2, ParameterType::Float, FIELD(distortion, gain), 0.01f, 1, 0.05f},
    {3, ParameterType::Float, FIELD(distortion, lowpassCutoff), 80, 24000, 8000},
    {4, ParameterType::Float, FIELD(distortion, eqCenter), 80, 24000, 3600},
    {5, ParameterType::Float, FIELD(distortion, eqBandwidth), 80, 24000, 3600},
};

// ALechoState::Prepare sizes its line from the same 0.207 and 0.404 s, so these delay limits must
// change together with it.
constexpr ALeffectParameter kEcho[] = {
    {1, ParameterType::Float, FIELD(echo, delay), 0, 0.207f, 0.1f},
    {2, ParameterType::Float, FIELD(echo, lrDelay), 0, 0.404f, 0.1f},
    {3, ParameterType::Float, FIELD(echo, damping), 0, 0.99f, 0.5f},
    {4, ParameterType::Float, FIELD(echo, feedback), 0, 1, 0.5f},
    {5, ParameterType::Float, FIELD(echo, spread), -1, 1, -1},
};

// The two frequencies accept integers as well: SetInt with 440 stores 440.0f. The waveform accepts
// integers only.
constexpr ALeffectParameter kModulator[] = {
    {1, ParameterType::IntOrFloat, FIELD(modulator, frequency), 0, 8000, 440},
    {2, ParameterType::IntOrFloat, FIELD(modulator, highPassCutoff), 0, 24000, 800},
    {3, ParameterType::Int, FIELD(modulator, waveform), 0, 2, 0},
};

// The minimums above zero matter, since ALautowahState divides by both times, by resonance and by
// peakGain.
constexpr ALeffectParameter kAutowah[] = {
    {1, ParameterType::Float, FIELD(autowah, attackTime), 0.0001f, 1, 0.06f},
    {2, ParameterType::Float, FIELD(autowah, releaseTime), 0.0001f, 1, 0.06f},
    {3, ParameterType::Float, FIELD(autowah, resonance), 2, 1000, 1000},
    {4, ParameterType::Float, FIELD(autowah, peakGain), 0.00003f, 31621, 11.22f},
};

constexpr ALeffectParameter kCompressor[] = {
    {1, ParameterType::Byte, FIELD(compressor, onOff), 0, 1, 1},
};

// Numbers need not follow the order of the record: lowGain is number 1 here but the second field
// of ALequalizerProps.
constexpr ALeffectParameter kEqualizer[] = {
    {1, ParameterType::Float, FIELD(equalizer, lowGain), 0.126f, 7.943f, 1},
    {2, ParameterType::Float, FIELD(equalizer, lowCutoff), 50, 800, 200},
    {3, ParameterType::Float, FIELD(equalizer, mid1Gain), 0.126f, 7.943f, 1},
    {4, ParameterType::Float, FIELD(equalizer, mid1Center), 200, 3000, 500},
    {5, ParameterType::Float, FIELD(equalizer, mid1Width), 0.01f, 1, 1},
    {6, ParameterType::Float, FIELD(equalizer, mid2Gain), 0.126f, 7.943f, 1},
    {7, ParameterType::Float, FIELD(equalizer, mid2Center), 1000, 8000, 3000},
    {8, ParameterType::Float, FIELD(equalizer, mid2Width), 0.01f, 1, 1},
    {9, ParameterType::Float, FIELD(equalizer, highGain), 0.126f, 7.943f, 1},
    {10, ParameterType::Float, FIELD(equalizer, highCutoff), 4000, 16000, 6000},
};

constexpr ALeffectParameter kReverb[] = {
    {1, ParameterType::Float, FIELD(reverb, density), 0, 1, 1},
    {2, ParameterType::Float, FIELD(reverb, diffusion), 0, 1, 1},
    {3, ParameterType::Float, FIELD(reverb, gain), 0, 1, 0.32f},
    {4, ParameterType::Float, FIELD(reverb, gainHF), 0, 1, 0.89f},
    {5, ParameterType::Float, FIELD(reverb, decayTime), 0.1f, 20, 1.49f},
    {6, ParameterType::Float, FIELD(reverb, decayHFRatio), 0.1f, 2, 0.83f},
    {7, ParameterType::Float, FIELD(reverb, reflectionsGain), 0, 3.16f, 0.05f},
    {8, ParameterType::Float, FIELD(reverb, reflectionsDelay), 0, 0.3f, 0.007f},
    {9, ParameterType::Float, FIELD(reverb, lateReverbGain), 0, 10, 1.26f},
    {10, ParameterType::Float, FIELD(reverb, lateReverbDelay), 0, 0.1f, 0.011f},
    {11, ParameterType::Float, FIELD(reverb, airAbsorptionGainHF), 0.892f, 1, 0.994f},
    {12, ParameterType::Float, FIELD(reverb, roomRolloffFactor), 0, 10, 0},
    {13, ParameterType::Byte, FIELD(reverb, decayHFLimit), 0, 1, 1},
};

// The same field can have another number than in kReverb: decayTime is 5 there and 6 here, so a
// number means something only together with its kind.
constexpr ALeffectParameter kEaxReverb[] = {
    {1, ParameterType::Float, FIELD(reverb, density), 0, 1, 1},
    {2, ParameterType::Float, FIELD(reverb, diffusion), 0, 1, 1},
    {3, ParameterType::Float, FIELD(reverb, gain), 0, 1, 0.32f},
    {4, ParameterType::Float, FIELD(reverb, gainHF), 0, 1, 0.89f},
    {5, ParameterType::Float, FIELD(reverb, gainLF), 0, 1, 1},
    {6, ParameterType::Float, FIELD(reverb, decayTime), 0.1f, 20, 1.49f},
    {7, ParameterType::Float, FIELD(reverb, decayHFRatio), 0.1f, 2, 0.83f},
    {8, ParameterType::Float, FIELD(reverb, decayLFRatio), 0.1f, 2, 1},
    {9, ParameterType::Float, FIELD(reverb, reflectionsGain), 0, 3.16f, 0.05f},
    {10, ParameterType::Float, FIELD(reverb, reflectionsDelay), 0, 0.3f, 0.007f},
    {11, ParameterType::Vector3, FIELD(reverb, reflectionsPan), 0, 0, 0},
    {12, ParameterType::Float, FIELD(reverb, lateReverbGain), 0, 10, 1.26f},
    {13, ParameterType::Float, FIELD(reverb, lateReverbDelay), 0, 0.1f, 0.011f},
    {14, ParameterType::Vector3, FIELD(reverb, lateReverbPan), 0, 0, 0},
    {15, ParameterType::Float, FIELD(reverb, echoTime), 0.075f, 0.25f, 0.25f},
    {16, ParameterType::Float, FIELD(reverb, echoDepth), 0, 1, 0},
    {17, ParameterType::Float, FIELD(reverb, modulationTime), 0.04f, 4, 0.25f},
    {18, ParameterType::Float, FIELD(reverb, modulationDepth), 0, 1, 0},
    {19, ParameterType::Float, FIELD(reverb, airAbsorptionGainHF), 0.892f, 1, 0.994f},
    {20, ParameterType::Float, FIELD(reverb, hfReference), 1000, 20000, 5000},
    {21, ParameterType::Float, FIELD(reverb, lfReference), 20, 1000, 250},
    {22, ParameterType::Float, FIELD(reverb, roomRolloffFactor), 0, 10, 0},
    {23, ParameterType::Byte, FIELD(reverb, decayHFLimit), 0, 1, 1},
};

#undef FIELD

struct KindTable {
    int32_t kind;
    const ALeffectParameter* parameters;
    int32_t count;
};

// Deduces the row count from the array type, so a row added to a table needs no count changed by
// hand.
template <size_t N> constexpr KindTable Kind(int32_t kind, const ALeffectParameter (&table)[N]) {
    return {kind, table, static_cast<int32_t>(N)};
}

// A kind missing from this list, such as AL_EFFECT_NULL, gets no table, which turns its accessors
// into no-ops.
constexpr KindTable kKinds[] = {
    Kind(AL_EFFECT_REVERB, kReverb),        Kind(AL_EFFECT_EAXREVERB, kEaxReverb),
    Kind(AL_EFFECT_CHORUS, kChorus),        Kind(AL_EFFECT_FLANGER, kFlanger),
    Kind(AL_EFFECT_DISTORTION, kDistortion), Kind(AL_EFFECT_ECHO, kEcho),
    Kind(AL_EFFECT_RING_MODULATOR, kModulator), Kind(AL_EFFECT_AUTOWAH, kAutowah),
    Kind(AL_EFFECT_COMPRESSOR, kCompressor), Kind(AL_EFFECT_EQUALIZER, kEqualizer),
};

// Touches only fields that have a row and leaves the rest of the block as it was. A null table is
// fine with a count of 0, because the loop body then never runs.
void WriteDefaults(ALeffectProps& props, const ALeffectParameter* table, int32_t count) {
    auto* bytes = reinterpret_cast<unsigned char*>(&props);
    for (int32_t i = 0; i < count; ++i) {
        const ALeffectParameter& p = table[i];
        switch (p.type) {
        case ParameterType::Int: {
            // The default must be converted before the copy; copying the float's own bytes would
            // leave a wrong integer in the field.
            const int32_t value = static_cast<int32_t>(p.defaultValue);
            std::memcpy(bytes + p.offset, &value, sizeof value);
            break;
        }
        case ParameterType::Byte: bytes[p.offset] = static_cast<uint8_t>(p.defaultValue); break;
        case ParameterType::Float:
        case ParameterType::IntOrFloat: std::memcpy(bytes + p.offset, &p.defaultValue, sizeof(float)); break;
        case ParameterType::Vector3: {
            const float zero[3] = {0, 0, 0};
            std::memcpy(bytes + p.offset, zero, sizeof zero);
            break;
        }
        }
    }
}

// NaN fails both comparisons and infinities lie outside the finite limits, so non-finite floats
// are refused without a test of their own.
bool InRange(const ALeffectParameter& p, float value) { return value >= p.minimum && value <= p.maximum; }

} // namespace

void ResetEffectKind(ALeffect& effect, int32_t kind) {
    // The records overlap, so values of the former kind would otherwise show through in fields of
    // the new one that have no row.
    std::memset(&effect.props, 0, sizeof effect.props);
    effect.table_ = nullptr;
    effect.tableSize_ = 0;
    for (const KindTable& k : kKinds) {
        if (k.kind != kind) continue;
        effect.table_ = k.parameters;
        effect.tableSize_ = k.count;
    }
    // Both reverb kinds carry the extended fields at their defaults.
    if (kind == AL_EFFECT_REVERB) WriteDefaults(effect.props, kEaxReverb, static_cast<int32_t>(std::size(kEaxReverb)));
    // For AL_EFFECT_REVERB this second pass puts the kind's own rows over the extended defaults;
    // for an unknown kind the count is 0 and nothing is written.
    WriteDefaults(effect.props, effect.table_, effect.tableSize_);
    effect.kind = kind;
}

// Linear search by number, not by index. It returns null when the kind has no such row or no table
// at all, so callers test the result before use.
const ALeffectParameter* ALeffect::Find(int32_t parameter) const {
    for (int32_t i = 0; i < tableSize_; ++i)
        if (table_[i].number == parameter) return &table_[i];
    return nullptr;
}

// Picks the storage by the row's type; Float and Vector3 parameters ignore integers.
void ALeffect::SetInt(int32_t parameter, int32_t value) {
    const ALeffectParameter* p = Find(parameter);
    if (!p) return;
    auto* bytes = reinterpret_cast<unsigned char*>(&props);
    // Large integers may round in this conversion, but the limits of Int and Byte rows are 180 at
    // most, so rounding cannot bring one into range.
    const float asFloat = static_cast<float>(value);
    switch (p->type) {
    case ParameterType::Int:
        if (InRange(*p, asFloat)) std::memcpy(bytes + p->offset, &value, sizeof value);
        break;
    case ParameterType::Byte:
        if (InRange(*p, asFloat)) bytes[p->offset] = static_cast<uint8_t>(value);
        break;
    // SetFloat does the range test and the store. The call is virtual, so a derived class that
    // overrides SetFloat receives these values too.
    case ParameterType::IntOrFloat: SetFloat(parameter, asFloat); break;
    default: break;
    }
}

// No row holds an integer vector, so only the first element is read.
void ALeffect::SetIntVector(int32_t parameter, const int32_t* values) { SetInt(parameter, values[0]); }

// Int and Byte rows are turned away here, since copying float bytes into them would corrupt the
// field, or its neighbours in the case of a byte.
void ALeffect::SetFloat(int32_t parameter, float value) {
    const ALeffectParameter* p = Find(parameter);
    if (!p || (p->type != ParameterType::Float && p->type != ParameterType::IntOrFloat)) return;
    if (InRange(*p, value)) std::memcpy(reinterpret_cast<unsigned char*>(&props) + p->offset, &value, sizeof value);
}

// Reads three floats for a Vector3 parameter but only the first for others, so the length the
// caller must supply depends on the parameter.
void ALeffect::SetFloatVector(int32_t parameter, const float* values) {
    const ALeffectParameter* p = Find(parameter);
    if (!p) return;
    if (p->type != ParameterType::Vector3) {
        SetFloat(parameter, values[0]);
        return;
    }
    // All three are tested before anything is copied, so one bad component leaves the old vector
    // whole.
    if (std::isfinite(values[0]) && std::isfinite(values[1]) && std::isfinite(values[2]))
        std::memcpy(reinterpret_cast<unsigned char*>(&props) + p->offset, values, 3 * sizeof(float));
}

// Leaves the output untouched for Float and Vector3 parameters, so callers should set it
// beforehand.
void ALeffect::GetInt(int32_t parameter, int32_t* value) const {
    const ALeffectParameter* p = Find(parameter);
    if (!p) return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&props);
    switch (p->type) {
    case ParameterType::Int: std::memcpy(value, bytes + p->offset, sizeof *value); break;
    case ParameterType::Byte: *value = bytes[p->offset]; break;
    // The conversion drops the fraction: a stored 440.75 reads back as 440.
    case ParameterType::IntOrFloat: {
        float f;
        std::memcpy(&f, bytes + p->offset, sizeof f);
        *value = static_cast<int32_t>(f);
        break;
    }
    default: break;
    }
}

void ALeffect::GetIntVector(int32_t parameter, int32_t* values) const { GetInt(parameter, values); }

void ALeffect::GetFloat(int32_t parameter, float* value) const {
    const ALeffectParameter* p = Find(parameter);
    if (!p || (p->type != ParameterType::Float && p->type != ParameterType::IntOrFloat)) return;
    std::memcpy(value, reinterpret_cast<const unsigned char*>(&props) + p->offset, sizeof *value);
}

// Writes three floats for a Vector3 parameter and at most one otherwise; the caller's buffer must
// have room for that.
void ALeffect::GetFloatVector(int32_t parameter, float* values) const {
    const ALeffectParameter* p = Find(parameter);
    if (!p) return;
    if (p->type != ParameterType::Vector3) {
        GetFloat(parameter, values);
        return;
    }
    std::memcpy(values, reinterpret_cast<const unsigned char*>(&props) + p->offset, 3 * sizeof(float));
}
