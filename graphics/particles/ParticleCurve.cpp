// Evaluation and text form of the particle curves.
#include "graphics/particles/ParticleCurve.h"

#include <algorithm>
#include <cstdio>
#include <cmath>

#include "graphics/particles/ParticleRandom.h"

namespace {

// Evaluates the curves, fills them from flat number lists and writes them back as brace-enclosed
// text. The Assign methods split a list into parallel vectors, and readers use the shorter length
// of the two. AppendCurveEntries leaves a comma after each entry, which its callers remove or use
// as the separator before what follows.
void AppendCurveEntries(std::string& out, const ParticleCurve& curve) {
    const size_t count = std::min(curve.times.size(), curve.values.size());
    for (size_t i = 0; i < count; ++i) {
        AppendParticleNumber(out, curve.times[i]);
        out += ',';
        AppendParticleNumber(out, curve.values[i]);
        out += ',';
    }
}

// Truncation toward zero that stays defined for extrapolated values far out of range.
int32_t TruncateChannel(float channel) {
    // The negated test also catches NaN, which fails both comparisons, so the cast below stays
    // within the int32 range.
    if (!(channel > -2e9f && channel < 2e9f)) return 0;
    return static_cast<int32_t>(channel);
}

} // namespace

void AppendParticleNumber(std::string& out, double value) {
    char buffer[64];
    // The returned length is that of the full text, even when it did not fit; a double such as
    // 1e60 needs more than 63 characters and is cut there.
    const int length = std::snprintf(buffer, sizeof buffer, "%f", value);
    // "%f" writes '.' in the C locale, which the engine never leaves.
    out.append(buffer, length > 0 ? std::min<size_t>(length, sizeof buffer - 1) : 0);
}

void AppendParticleString(std::string& out, const std::string& text) {
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the
        // control-character test; as unsigned they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            // Three digits, so that a digit after the escape is not read into it.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03u", unsigned(byte));
            out += escape;
        } else {
            out += c;
        }
    }
}

void ParticleCurve::Serialize(std::string& out) const {
    out += '{';
    const size_t before = out.size();
    AppendCurveEntries(out, *this);
    // Comparing sizes keeps an empty curve from losing its opening brace.
    if (out.size() > before) out.pop_back();
    out += '}';
}

float ParticleCurvePair::Draw(float x) const {
    // One draw weights both curves: r = 0.25 between 2 and 10 gives 10 * 0.25 + 0.75 * 2 = 4.
    const float r = ParticleRandom();
    return maximum.Evaluate(x) * r + (1 - r) * minimum.Evaluate(x);
}

void ParticleCurvePair::Serialize(std::string& out) const {
    out += '{';
    AppendCurveEntries(out, minimum);
    // Written even when minimum is empty. Both curves add an even count of numbers, so the
    // separator makes the total odd, which is how Assign knows to look for it.
    out += "-10000,";
    const size_t before = out.size();
    AppendCurveEntries(out, maximum);
    if (out.size() > before) out.pop_back();
    out += '}';
}

uint32_t ParticleColorCurve::Evaluate(float x) const {
    const size_t count = std::min(colors.size(), times.size());
    if (count == 0) return 0;
    // Has to come before the interpolation, because Lerp needs two entries.
    if (IsConstant()) return colors[0] & 0xFFFFFF;
    const size_t i = particle_curve::FirstAtOrAfter(times, count, x);
    if (i == count) return colors[count - 1] & 0xFFFFFF;
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const float channel = particle_curve::Lerp(times, i, x, [this, shift](size_t k) {
            return static_cast<float>((colors[k] >> shift) & 0xFF);
        });
        // Extrapolation before the first time can leave 0 ... 255; the mask keeps such a channel
        // from spilling into its neighbours.
        result |= (static_cast<uint32_t>(TruncateChannel(channel)) & 0xFF) << shift;
    }
    return result;
}

void ParticleColorCurve::Serialize(std::string& out) const {
    out += '{';
    const size_t count = std::min(colors.size(), times.size());
    for (size_t i = 0; i < count; ++i) {
        AppendParticleNumber(out, times[i]);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, ",0x%x,", colors[i]);
        out += buffer;
    }
    if (count > 0) out.pop_back();
    out += '}';
}

void ParticleCurve::Assign(const std::vector<float>& list) {
    times.clear();
    values.clear();
    for (size_t i = 0; i + 1 < list.size(); i += 2) {
        times.push_back(list[i]);
        values.push_back(list[i + 1]);
    }
}

void ParticleCurvePair::Assign(const std::vector<float>& list) {
    size_t split = list.size() / 2, next = split;
    if (list.size() % 2 == 1) {
        // Without a separator in an odd list, everything goes to minimum and maximum stays empty,
        // which evaluates to 0.
        split = next = list.size();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] == -10000.0f) {
                split = i;
                next = i + 1;
                break;
            }
        }
    }
    minimum.Assign(std::vector<float>(list.begin(), list.begin() + std::ptrdiff_t(split)));
    maximum.Assign(std::vector<float>(list.begin() + std::ptrdiff_t(next), list.end()));
}

void ParticleColorCurve::Assign(const std::vector<float>& list) {
    times.clear();
    colors.clear();
    for (size_t i = 0; i + 1 < list.size(); i += 2) {
        times.push_back(list[i]);
        const float color = list[i + 1];
        // The range test comes first because casting a float outside the uint32 range is
        // undefined; NaN fails it too and gives 0.
        colors.push_back(color >= 0 && color < 4294967296.0f ? uint32_t(color) : 0);
    }
}
