// Biquad set-up from the cookbook formulas, runs and filter pairs.
#include "audio/al/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Computes biquad coefficients, runs filters over sample runs and chains two of them. Setup
// changes coefficients but no histories, so a filter can be retuned in the middle of a stream. The
// two reciprocal Q helpers supply Setup's last argument. PassThroughHistory keeps an idle filter's
// histories in step with the signal, so RunFilterPair can change mode between runs without a
// filter resuming from old samples.
void BiquadFilter::Setup(BiquadFilter& filter, int32_t type, float gain, float f0, float reciprocalQ) {
    // The floor keeps r above 0, as the peaking case divides by it.
    const float g = std::max(gain, 0.00001f);
    const float w0 = 2.0f * std::numbers::pi_v<float> * f0;
    const float c = std::cos(w0);
    const float alpha = std::sin(w0) / 2.0f * reciprocalQ;
    const float r = std::sqrt(g);
    float b[3] = {1, 0, 0};
    float a[3] = {1, 0, 0};
    switch (type) {
    // In both shelves the full gain reached is g squared: passing 0.5 gives 0.25 at the far end of
    // the shelf. A caller wanting a given linear gain passes its square root.
    case BIQUAD_HIGH_SHELF:
        b[0] = g * ((g + 1) + (g - 1) * c + 2 * r * alpha);
        b[1] = -2 * g * ((g - 1) + (g + 1) * c);
        b[2] = g * ((g + 1) + (g - 1) * c - 2 * r * alpha);
        a[0] = (g + 1) - (g - 1) * c + 2 * r * alpha;
        a[1] = 2 * ((g - 1) - (g + 1) * c);
        a[2] = (g + 1) - (g - 1) * c - 2 * r * alpha;
        break;
    case BIQUAD_LOW_SHELF:
        b[0] = g * ((g + 1) - (g - 1) * c + 2 * r * alpha);
        b[1] = 2 * g * ((g - 1) - (g + 1) * c);
        b[2] = g * ((g + 1) - (g - 1) * c - 2 * r * alpha);
        a[0] = (g + 1) + (g - 1) * c + 2 * r * alpha;
        a[1] = -2 * ((g - 1) + (g + 1) * c);
        a[2] = (g + 1) + (g - 1) * c - 2 * r * alpha;
        break;
    // Here g itself is the gain at f0, because alpha * r over alpha / r is r squared.
    case BIQUAD_PEAKING:
        b[0] = 1 + alpha * r;
        b[1] = -2 * c;
        b[2] = 1 - alpha * r;
        a[0] = 1 + alpha / r;
        a[1] = -2 * c;
        a[2] = 1 - alpha / r;
        break;
    case BIQUAD_LOW_PASS:
        b[0] = (1 - c) / 2;
        b[1] = 1 - c;
        b[2] = (1 - c) / 2;
        a[0] = 1 + alpha;
        a[1] = -2 * c;
        a[2] = 1 - alpha;
        break;
    case BIQUAD_HIGH_PASS:
        b[0] = (1 + c) / 2;
        b[1] = -(1 + c);
        b[2] = (1 + c) / 2;
        a[0] = 1 + alpha;
        a[1] = -2 * c;
        a[2] = 1 - alpha;
        break;
    case BIQUAD_BAND_PASS:
        b[0] = alpha;
        b[1] = 0;
        b[2] = -alpha;
        a[0] = 1 + alpha;
        a[1] = -2 * c;
        a[2] = 1 - alpha;
        break;
    // An unknown type keeps the unit coefficients and passes samples unchanged.
    default: break;
    }
    // Dividing by a[0] makes the leading feedback coefficient 1, which ProcessSample takes for
    // granted.
    filter.a1 = a[1] / a[0];
    filter.a2 = a[2] / a[0];
    filter.b0 = b[0] / a[0];
    filter.b1 = b[1] / a[0];
    filter.b2 = b[2] / a[0];
}

void BiquadFilter::ProcessRun(float* out, const float* in, int32_t count) {
    for (int32_t i = 0; i < count; ++i) out[i] = ProcessSample(in[i]);
}

void BiquadFilter::PassThroughHistory(const float* run, int32_t count) {
    if (count <= 0) return;
    // One sample fills just the newest place, so the former newest moves back by one.
    if (count == 1) {
        x2 = x1;
        y2 = y1;
        x1 = y1 = run[0];
        return;
    }
    x1 = y1 = run[count - 1];
    x2 = y2 = run[count - 2];
}

float ReciprocalQFromSlope(float gain, float slope) {
    // A slope of 1 gives the square root of 2 at any gain. Gain and slope must not be 0.
    return std::sqrt((gain + 1.0f / gain) * (1.0f / slope - 1.0f) + 2.0f);
}

float ReciprocalQFromBandwidth(float f0, float bandwidth) {
    const float w0 = 2.0f * std::numbers::pi_v<float> * f0;
    // For low f0 the last factor is near 1, so one octave gives about 0.707. At f0 = 0 the sine is
    // 0, so f0 must be above that.
    return 2.0f * std::sinh(std::numbers::ln2_v<float> / 2.0f * bandwidth * w0 / std::sin(w0));
}

const float* RunFilterPair(BiquadFilter& first, BiquadFilter& second, float* out, const float* in, int32_t count,
                           int32_t mode) {
    switch (mode) {
    case 0:
        // The out run stays unwritten here, so callers must read through the returned pointer.
        first.PassThroughHistory(in, count);
        second.PassThroughHistory(in, count);
        return in;
    case 1:
        first.ProcessRun(out, in, count);
        // The second filter sits after the first, so it takes its histories from the filtered run,
        // not from the input.
        second.PassThroughHistory(out, count);
        return out;
    case 2:
        second.ProcessRun(out, in, count);
        first.PassThroughHistory(in, count);
        return out;
    default: {
        float scratch[256];
        // Works through a fixed scratch run: 600 samples go as 256, 256 and 88. The histories
        // carry over, so the split does not alter the result.
        for (int32_t done = 0; done < count; done += 256) {
            const int32_t n = std::min<int32_t>(256, count - done);
            first.ProcessRun(scratch, in + done, n);
            second.ProcessRun(out + done, scratch, n);
        }
        return out;
    }
    }
}
