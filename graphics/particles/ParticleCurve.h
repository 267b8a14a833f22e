// Particle curves: values over time with linear interpolation, extrapolated before the first
// entry and held after the last; pairs of curves between which values are drawn; colour curves.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace particle_curve {

// Index of the first time >= x, or the count when every time is below x.
inline size_t FirstAtOrAfter(const std::vector<float>& times, size_t count, float x) {
    size_t i = 0;
    while (i < count && times[i] < x) ++i;
    return i;
}

// The segment before index i (or the first segment for i = 0) at x; a zero-length segment
// counts as length 1.
template <class Value> float Lerp(const std::vector<float>& times, size_t i, float x, Value at) {
    const size_t a = i == 0 ? 0 : i - 1;
    const size_t b = i == 0 ? 1 : i;
    float d = times[b] - times[a];
    if (d == 0) d = 1;
    return at(a) + (x - times[a]) / d * (at(b) - at(a));
}

} // namespace particle_curve

struct ParticleCurve {
    std::vector<float> values;
    std::vector<float> times;

    // One entry: the same value at every time.
    bool IsConstant() const { return values.size() == 1 && !times.empty(); }
    // Inline: particles evaluate several per step, most of them constant curves of one entry.
    float Evaluate(float x) const { return IsConstant() ? values[0] : EvaluateEntries(x); }
    float EvaluateEntries(float x) const {
        const size_t count = std::min(values.size(), times.size());
        if (count == 0) return 0;
        if (count == 1) return values[0];
        const size_t i = particle_curve::FirstAtOrAfter(times, count, x);
        if (i == count) return values[count - 1];
        return particle_curve::Lerp(times, i, x, [this](size_t k) { return values[k]; });
    }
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

    // One colour: the same at every time.
    bool IsConstant() const { return std::min(times.size(), colors.size()) == 1; }
    // 0 in bits 24-31.
    uint32_t Evaluate(float x) const;
    // Alternating time and colour; colours outside 0 ... 2^32 - 1 give 0.
    void Assign(const std::vector<float>& list);
    void Serialize(std::string& out) const;
};

// "%f" text of a number, independent of the locale.
void AppendParticleNumber(std::string& out, double value);
// The text between the quotes of a Lua string that reads back as `text`: backslash, quote and
// every control character are escaped as Lua writes them (paths hold "\\" and may hold any byte).
void AppendParticleString(std::string& out, const std::string& text);
