// An effect parameter object: its kind and parameter block. The parameters each kind offers,
// with their numbers, types, ranges and defaults, are tables walked by one set of accessors.
#pragma once

#include <cstdint>

#include "audio/al/ALeffectProps.h"

struct ALeffectParameter;

class ALeffect {
public:
    ALeffect() { ResetEffectKind(*this, AL_EFFECT_NULL); }
    virtual ~ALeffect() = default;

    // Values outside a parameter's range, non-finite values and parameters the kind does
    // not have are ignored; getters of such parameters leave the output unchanged.
    virtual void SetInt(int32_t parameter, int32_t value);
    virtual void SetIntVector(int32_t parameter, const int32_t* values);
    virtual void SetFloat(int32_t parameter, float value);
    virtual void SetFloatVector(int32_t parameter, const float* values);
    virtual void GetInt(int32_t parameter, int32_t* value) const;
    virtual void GetIntVector(int32_t parameter, int32_t* values) const;
    virtual void GetFloat(int32_t parameter, float* value) const;
    virtual void GetFloatVector(int32_t parameter, float* values) const;

    int32_t kind = 0;
    ALeffectProps props{};

    // Empties the block, installs the parameter table of the kind (unknown kinds get none)
    // and its defaults, and stores the kind as given.
    friend void ResetEffectKind(ALeffect& effect, int32_t kind);

private:
    const ALeffectParameter* Find(int32_t parameter) const;

    const ALeffectParameter* table_ = nullptr;
    int32_t tableSize_ = 0;
};

void ResetEffectKind(ALeffect& effect, int32_t kind);
