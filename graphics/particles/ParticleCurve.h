// Particle curves: values over time with linear interpolation, extrapolated before the first
// entry and held after the last; pairs of curves between which values are drawn; colour curves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ParticleCurve {
    std::vector<float> values;
    std::vector<float> times;

    // Inline for the common constant curve of one entry; particles evaluate several per step.
    float Evaluate(float x) const {
        return values.size() == 1 && !times.empty() ? values[0] : EvaluateEntries(x);
    }
    float EvaluateEntries(float x) const;
    // Alternating time and value; an odd last number is left out.
    void Assign(const std::vector<float>& list);
    // {t,v,t,v} as the particle text writes it.
    void Serialize(std::string& out) const;
};

struct ParticleCurvePair {
    ParticleCurve minimum;
    ParticleCurve maximum;

    // max(x) * r + (1 - r) * min(x) with one draw r.
    float Draw(float x) const;
    // An odd count splits at the first -10000 (dropped), an even count in halves.
    void Assign(const std::vector<float>& list);
    // {min t,v..., -10000, max t,v...}
    void Serialize(std::string& out) const;
};

// Colours with red in bits 0-7, green 8-15, blue 16-23.
struct ParticleColorCurve {
    std::vector<float> times;
    std::vector<uint32_t> colors;

    // 0 in bits 24-31.
    uint32_t Evaluate(float x) const;
    // Alternating time and colour; colours outside 0 ... 2^32 - 1 give 0.
    void Assign(const std::vector<float>& list);
    void Serialize(std::string& out) const;
};

// "%f" text of a number, independent of the locale.
void AppendParticleNumber(std::string& out, double value);
// The text between the quotes of a Lua string that reads back as `text` (paths hold "\\").
void AppendParticleString(std::string& out, const std::string& text);
