// Direct-form-I biquad with the set-ups of the effects, the bus processing and the movie
// sound. A zero-initialised filter outputs silence until Setup runs.
#pragma once

#include <cstdint>

enum BiquadType : int32_t {
    BIQUAD_HIGH_SHELF = 0,
    BIQUAD_LOW_SHELF = 1,
    BIQUAD_PEAKING = 2,
    BIQUAD_LOW_PASS = 3,
    BIQUAD_HIGH_PASS = 4,
    BIQUAD_BAND_PASS = 5,
};

struct BiquadFilter {
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    float a1 = 0, a2 = 0, b1 = 0, b2 = 0, b0 = 0;

    // f0 is the frequency divided by the sample rate; the histories are kept.
    static void Setup(BiquadFilter& filter, int32_t type, float gain, float f0, float reciprocalQ);

    float ProcessSample(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    void ProcessRun(float* out, const float* in, int32_t count);
    // Sets the histories as if the filter had passed the run's last samples unchanged.
    void PassThroughHistory(const float* run, int32_t count);
};

// Reciprocal Q of a shelf of the given gain and slope.
float ReciprocalQFromSlope(float gain, float slope);
// Reciprocal Q of a band of the given width in octaves around f0 (normalised frequency).
float ReciprocalQFromBandwidth(float f0, float bandwidth);

// Runs up to two filters over a run. Mode 0 passes the input through (the result is the
// input run), 1 runs only the first, 2 only the second, 3 both in series; a filter that does
// not run takes the histories of the signal it would have seen. Returns the result run.
const float* RunFilterPair(BiquadFilter& first, BiquadFilter& second, float* out, const float* in, int32_t count,
                           int32_t mode);
