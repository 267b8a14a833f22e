// Reverb processing: the delay network, its configuration and the two passes.
#include "audio/al/ALreverbState.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>

#include "audio/al/ALeffectProps.h"
#include "audio/al/EffectMath.h"
#include "audio/al/EffectSlot.h"

namespace {

// Runs the input through a main delay that feeds three networks: four cross-coupled early lines,
// four damped late lines behind a decorrelator, and an echo loop. Prepare must succeed first, as
// it carves the delay lines out of one allocation; Configure then sets offsets, coefficients and
// pan gains without clearing the lines. Render works in blocks whose passes share one write
// position, offset, which moves on after the network passes. The extended kind adds low shelving,
// modulation, the echo and separate early panning.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kEarlyLengths[4] = {0.0015f, 0.0045f, 0.0135f, 0.0405f};
constexpr float kAllPassLengths[4] = {0.0151f, 0.0167f, 0.0183f, 0.02f};
constexpr float kLateLengths[4] = {0.0211f, 0.0311f, 0.0461f, 0.068f};
constexpr float kEchoAllPassLength = 0.0133f;
constexpr float kEarlyDirections[4] = {0, -kPi / 2, kPi / 2, kPi};
constexpr float kLateDirections[4] = {kPi / 4, -kPi / 4, 3 * kPi / 4, -3 * kPi / 4};

// Gain for one trip through a delay of length seconds so that sound falls by 60 dB, to 0.001,
// after decayTime seconds. A trip of half the decay time gives about 0.032.
float DecayCoefficient(float length, float decayTime) { return std::pow(0.001f, length / decayTime); }

// Scales a loop's input so that its summed energy, 1 / (1 - c^2), comes out the same for short and
// long decays; 0.6 gives 0.8.
float DensityGain(float coefficient) { return std::sqrt(1.0f - coefficient * coefficient); }

// Finds the one-pole coefficient whose extra loss per trip makes the reference frequency (cosine
// cw) decay in decayTime * ratio. Squared, g is the wanted power gain at cw, and the result is the
// smaller root of the quadratic that follows. Length 0.0211, decayTime 1 and ratio 0.5 give g =
// (0.747 / 0.864)^2, about 0.747.
float DampingCoefficient(float ratio, float length, float decayTime, float coefficient, float cw) {
    if (ratio >= 1.0f) return 0.0f;
    float g = std::pow(0.001f, length / (decayTime * ratio)) / coefficient;
    g *= g;
    // Close to 1 the divisor 1 - g vanishes, and hardly any damping is wanted.
    if (g >= 0.9999f) return 0.0f;
    g = std::max(g, 0.001f);
    return std::min(0.98f, (1.0f - g * cw - std::sqrt(2.0f * g * (1.0f - cw) - g * g * (1.0f - cw * cw))) / (1.0f - g));
}

// Left and right add up to gain: azimuth 0 gives halves, pi / 2 gives the right channel alone.
void StereoGains(float azimuth, float elevation, float gain, float* out) {
    const float side = std::sin(azimuth) * std::cos(elevation);
    out[0] = (0.5f - 0.5f * side) * gain;
    out[1] = (0.5f + 0.5f * side) * gain;
}

float Fraction(float value) { return value - std::floor(value); }

// Turns each line from its own direction toward the pan vector, by a share equal to the vector's
// length capped at 1. At length 0.5 with the pan at pi / 2, a line at 0 ends at pi / 4; a zero
// vector leaves the lines where they are.
void PanLines(const float* pan, const float* directions, float gain, float (*gains)[2]) {
    const float length = std::sqrt(pan[0] * pan[0] + pan[1] * pan[1] + pan[2] * pan[2]);
    if (!(length > 1.1920929e-7f)) {
        for (int k = 0; k < 4; ++k) StereoGains(directions[k], 0.0f, gain, gains[k]);
        return;
    }
    const float elevation = std::asin(std::clamp(pan[1] / length, -1.0f, 1.0f));
    const float azimuth = std::atan2(pan[0], pan[2]);
    const float l = std::min(length, 1.0f);
    for (int k = 0; k < 4; ++k) {
        const float a = (Fraction((azimuth - directions[k]) * l / (2 * kPi) + 1.5f) - 0.5f) * 2 * kPi + directions[k];
        const float e = (Fraction(elevation * l / (2 * kPi) + 1.5f) - 0.5f) * 2 * kPi;
        StereoGains(a, e, gain, gains[k]);
    }
}

// A power of two lets DelayLine::At wrap with a mask: 0.0015 s is 72 samples, plus 1 is 73, giving
// 128.
uint32_t LineSize(float length, uint32_t extra) {
    return NextPowerOfTwo(static_cast<uint32_t>(RoundToInt(length * kLayerRate)) + extra);
}

} // namespace

bool ALreverbState::Prepare() {
    DelayLine* lines[] = {&modulationLine,       &mainDelay,           &earlyLines[0],       &earlyLines[1],
                          &earlyLines[2],        &earlyLines[3],       &decorrelator,        &lateAllPassLines[0],
                          &lateAllPassLines[1],  &lateAllPassLines[2], &lateAllPassLines[3], &lateLines[0],
                          &lateLines[1],         &lateLines[2],        &lateLines[3],        &echoAllPassLine,
                          &echoLine};
    // Paired by index with lines above. The sizes hold for density up to 1 (the factor 5),
    // reflectionsDelay up to 0.3 s, lateReverbDelay up to 0.1 s and echoTime up to 0.25 s; a
    // longer delay would wrap onto newer samples. The two lines with 257 extra are written a block
    // ahead of being read.
    const uint32_t sizes[] = {LineSize(4 * 0.1f / 2, 2),
                              LineSize(0.3f + 0.1f, 257),
                              LineSize(kEarlyLengths[0], 1),
                              LineSize(kEarlyLengths[1], 1),
                              LineSize(kEarlyLengths[2], 1),
                              LineSize(kEarlyLengths[3], 1),
                              LineSize(0.15f * 2 * 2 * 0.0211f * 5, 257),
                              LineSize(kAllPassLengths[0], 1),
                              LineSize(kAllPassLengths[1], 1),
                              LineSize(kAllPassLengths[2], 1),
                              LineSize(kAllPassLengths[3], 1),
                              LineSize(kLateLengths[0] * 5, 1),
                              LineSize(kLateLengths[1] * 5, 1),
                              LineSize(kLateLengths[2] * 5, 1),
                              LineSize(kLateLengths[3] * 5, 1),
                              LineSize(kEchoAllPassLength, 1),
                              LineSize(0.25f, 1)};
    size_t total = 0;
    for (uint32_t size : sizes) total += size;
    try {
        allocation_.assign(total, 0.0f);
    } catch (const std::bad_alloc&) {
        // A fresh state's allocation_ stays empty here, which makes Render return without output.
        return false;
    }
    float* next = allocation_.data();
    for (size_t i = 0; i < std::size(sizes); ++i) {
        lines[i]->samples = next;
        lines[i]->mask = sizes[i] - 1;
        next += sizes[i];
    }
    // About 0.0018 per frame, so the depth covers some 63% of a change in 560 frames, or 12 ms.
    modulationCoefficient = std::pow(0.048f, 100000.0f / kLayerRate);
    for (int k = 0; k < 4; ++k) {
        earlyOffsets[k] = static_cast<uint32_t>(RoundToInt(kEarlyLengths[k] * kLayerRate));
        lateAllPassOffsets[k] = static_cast<uint32_t>(RoundToInt(kAllPassLengths[k] * kLayerRate));
    }
    echoAllPassOffset = static_cast<uint32_t>(RoundToInt(kEchoAllPassLength * kLayerRate));
    return true;
}

void ALreverbState::Configure(const EffectSlot& slot) {
    const ALreverbProps& p = slot.parameters.reverb;
    const float gain = p.gain;
    const float decayTime = p.decayTime;
    extended = slot.kind == AL_EFFECT_EAXREVERB;

    BiquadFilter::Setup(hfShelf, BIQUAD_HIGH_SHELF, std::max(p.gainHF, 0.0001f), p.hfReference / kLayerRate,
                        ReciprocalQFromSlope(std::max(p.gainHF, 0.0001f), 0.75f));
    BiquadFilter::Setup(lfShelf, BIQUAD_LOW_SHELF, std::max(p.gainLF, 0.0001f), p.lfReference / kLayerRate,
                        ReciprocalQFromSlope(std::max(p.gainLF, 0.0001f), 0.75f));

    int32_t range = RoundToInt(p.modulationTime * kLayerRate);
    if (range <= 1) range = 1;
    // Keeps the modulation phase when its period changes: index 3000 of 12000 becomes 12000 of
    // 48000. It needs the old range, so it comes before the next assignment; the 64-bit product
    // avoids overflow.
    modulationIndex = static_cast<uint32_t>(static_cast<uint64_t>(modulationIndex) * range / modulationRange);
    modulationRange = static_cast<uint32_t>(range);
    // Half the peak swing, since the sinus term in Render reaches 2: depth 1 and time 0.25 give
    // 300 samples, a sweep of 0 to 600.
    modulationDepth = p.modulationDepth * 0.1f * p.modulationTime / 2.0f / 2.0f * kLayerRate;

    taps[0] = static_cast<uint32_t>(RoundToInt(p.reflectionsDelay * kLayerRate));
    taps[1] = static_cast<uint32_t>(RoundToInt((p.reflectionsDelay + p.lateReverbDelay) * kLayerRate));

    earlyGain = 0.5f * gain * p.reflectionsGain;
    // The early lines fall by 60 dB within lateReverbDelay, about when the late part sets in; a
    // delay of 0 makes the coefficients 0.
    for (int k = 0; k < 4; ++k) earlyCoefficients[k] = DecayCoefficient(kEarlyLengths[k], p.lateReverbDelay);

    const float lambda = 1.0f + 4.0f * p.density;
    for (int k = 0; k < 3; ++k)
        decorrelatorTaps[k] =
            static_cast<uint32_t>(RoundToInt(0.15f * static_cast<float>(1 << k) * 0.0211f * lambda * kLayerRate));

    // Diffusion sets how far the late lines mix: 0 gives x = 1 and mix 0, so they stay apart; 1
    // gives x = 0.5 and mix 1. Scaled by x the mixing matrix preserves energy. LateReverb leaves x
    // out, so lateGain and lateCoefficients carry it.
    const float t = p.diffusion * std::atan(std::sqrt(3.0f));
    const float x = std::cos(t);
    lateMixCoefficient = (std::sin(t) / std::sqrt(3.0f)) / x;

    float ratio = p.decayHFRatio;
    if (p.decayHFLimit && p.airAbsorptionGainHF < 1.0f) {
        // The decay ratio that air absorption alone would cause over the distance sound travels in
        // decayTime. A gain of 0.994 with a decay of 10 s gives about 0.33, so a ratio of 0.83
        // drops to that.
        const float limit = 1.0f / (std::log10(p.airAbsorptionGainHF) * decayTime / std::log10(0.001f) * 343.3f);
        ratio = std::min(ratio, std::max(0.1f, limit));
    }
    const float cw = std::cos(2.0f * kPi * p.hfReference / kLayerRate);

    lateGain = gain * p.lateReverbGain * x * (1.0f - p.echoDepth * 0.5f * (1.0f - p.diffusion));
    // 0.041575 is the mean of kLateLengths.
    lateDensityGain = DensityGain(DecayCoefficient(0.041575f * lambda, decayTime));
    lateAllPassFeed = 0.5f * p.diffusion * p.diffusion;
    for (int k = 0; k < 4; ++k) {
        const float length = kLateLengths[k] * lambda;
        lateAllPassCoefficients[k] = DecayCoefficient(kAllPassLengths[k], decayTime);
        lateOffsets[k] = static_cast<uint32_t>(RoundToInt(length * kLayerRate));
        const float c = DecayCoefficient(length, decayTime);
        lateLowPassCoefficients[k] = DampingCoefficient(ratio, length, decayTime, c, cw);
        lateCoefficients[k] = c * x;
    }

    echoOffset = static_cast<uint32_t>(RoundToInt(p.echoTime * kLayerRate));
    echoCoefficient = DecayCoefficient(p.echoTime, decayTime);
    echoDensityGain = DensityGain(echoCoefficient);
    echoAllPassFeed = 0.5f * p.diffusion * p.diffusion;
    echoAllPassCoefficient = DecayCoefficient(kEchoAllPassLength, decayTime);
    echoLowPassCoefficient = DampingCoefficient(ratio, p.echoTime, decayTime, echoCoefficient, cw);
    echoMixCoefficient = gain * p.lateReverbGain * p.echoDepth;

    const float panGain = slot.gain * 1.0f;
    PanLines(p.reflectionsPan, kEarlyDirections, panGain, earlyPan);
    PanLines(p.lateReverbPan, kLateDirections, panGain, latePan);
}

// Feeds half the sum of the four delayed samples, plus the tapped input, back into each line less
// its own sample. This mixing keeps energy: 1, 0, 0, 0 becomes -0.5, 0.5, 0.5, 0.5. It overwrites
// out, so it runs before LateReverb when they share a buffer.
void ALreverbState::EarlyReflections(int32_t count, float (*out)[4]) {
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t n = offset + static_cast<uint32_t>(i);
        float d[4];
        for (int k = 0; k < 4; ++k) d[k] = earlyLines[k].At(n - earlyOffsets[k]) * earlyCoefficients[k];
        const float v = (d[0] + d[1] + d[2] + d[3]) * 0.5f + mainDelay.At(n - taps[0]);
        for (int k = 0; k < 4; ++k) {
            earlyLines[k].At(n) = v - d[k];
            out[i][k] = (v - d[k]) * earlyGain;
        }
    }
}

void ALreverbState::FeedDecorrelator(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t n = offset + static_cast<uint32_t>(i);
        decorrelator.At(n) = mainDelay.At(n - taps[1]) * lateDensityGain;
    }
}

// Adds to out. The delayed lines join the decorrelated input, are damped, pass an all-pass, then
// mix and go back into the lines.
void ALreverbState::LateReverb(int32_t count, float (*out)[4]) {
    const float m = lateMixCoefficient;
    const float feed = lateAllPassFeed;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t n = offset + static_cast<uint32_t>(i);
        float f[4] = {decorrelator.At(n), decorrelator.At(n - decorrelatorTaps[0]),
                      decorrelator.At(n - decorrelatorTaps[1]), decorrelator.At(n - decorrelatorTaps[2])};
        float y[4];
        for (int k = 0; k < 4; ++k) {
            f[k] += lateLines[k].At(n - lateOffsets[k]) * lateCoefficients[k];
            y[k] = f[k] + (lateLowPassSamples[k] - f[k]) * lateLowPassCoefficients[k];
            lateLowPassSamples[k] = y[k];
        }
        // Crosses the lines over, so a sound visits them in the order 0, 1, 3, 2 even when
        // diffusion is 0 and the matrix mixes nothing.
        const float d[4] = {y[2], y[0], y[3], y[1]};
        float g[4];
        for (int k = 0; k < 4; ++k) {
            const float a = lateAllPassLines[k].At(n - lateAllPassOffsets[k]);
            lateAllPassLines[k].At(n) = d[k] + feed * (a - feed * d[k]);
            g[k] = lateAllPassCoefficients[k] * a - feed * d[k];
        }
        f[0] = g[0] + m * (g[1] - g[2] + g[3]);
        f[1] = g[1] + m * (-g[0] + g[2] + g[3]);
        f[2] = g[2] + m * (g[0] - g[1] + g[3]);
        f[3] = g[3] + m * (-g[0] - g[1] - g[2]);
        for (int k = 0; k < 4; ++k) {
            out[i][k] += lateGain * f[k];
            lateLines[k].At(n) = f[k];
        }
    }
}

// Adds a recirculating echo to the four late lines alike. The delayed sample is output before new
// input joins the loop; the sum is then damped, smeared by the all-pass and stored.
void ALreverbState::Echo(int32_t count, float (*late)[4]) {
    const float feed = echoAllPassFeed;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t n = offset + static_cast<uint32_t>(i);
        const float e = echoLine.At(n - echoOffset) * echoCoefficient;
        for (int k = 0; k < 4; ++k) late[i][k] += e * echoMixCoefficient;
        float f = e + mainDelay.At(n - taps[1]) * echoDensityGain;
        f = f + (echoLowPassSample - f) * echoLowPassCoefficient;
        echoLowPassSample = f;
        const float a = echoAllPassLine.At(n - echoAllPassOffset);
        echoAllPassLine.At(n) = f + feed * (a - feed * f);
        echoLine.At(n) = echoAllPassCoefficient * a - feed * f;
    }
}

namespace {

void AddPanned(const float (*lines)[4], int32_t count, const float (*gains)[2], float* output, int32_t channels) {
    for (int k = 0; k < 4; ++k)
        for (int32_t c = 0; c < channels && c < 2; ++c) {
            const float g = gains[k][c];
            if (!(std::fabs(g) > 0.00001f)) continue;
            for (int32_t i = 0; i < count; ++i) output[i * channels + c] += g * lines[i][k];
        }
}

} // namespace

void ALreverbState::Render(int32_t frames, const float* input, float* output, int32_t channels) {
    if (allocation_.empty()) return;
    // early_ and late_ hold kBlockFrames rows, and the lines written ahead have room for no more
    // than that.
    for (int32_t base = 0; base < frames; base += kBlockFrames) {
        const int32_t count = std::min(kBlockFrames, frames - base);
        const float* in = input + base;
        float* out = output + base * channels;
        // The plain reverb sums early and late in early_, so both take the late pan gains.
        if (!extended) {
            for (int32_t i = 0; i < count; ++i) mainDelay.At(offset + i) = hfShelf.ProcessSample(in[i]);
            EarlyReflections(count, early_);
            FeedDecorrelator(count);
            LateReverb(count, early_);
            offset += static_cast<uint32_t>(count);
            AddPanned(early_, count, latePan, out, channels);
            continue;
        }
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t n = offset + static_cast<uint32_t>(i);
            const float s = lfShelf.ProcessSample(hfShelf.ProcessSample(in[i]));
            const float sinus = 1.0f - std::cos(2.0f * kPi * modulationIndex / modulationRange);
            modulationIndex = (modulationIndex + 1) % modulationRange;
            smoothedDepth += (modulationDepth - smoothedDepth) * modulationCoefficient;
            // The added 1 keeps the read behind the write below while the depth is not negative. A
            // d of 2.25 blends 0.75 of the sample 2 back with 0.25 of the one 3 back.
            const float d = smoothedDepth * sinus + 1.0f;
            const uint32_t whole = static_cast<uint32_t>(d);
            const float fraction = d - static_cast<float>(whole);
            const float a = modulationLine.At(n - whole);
            const float b = modulationLine.At(n - whole - 1);
            modulationLine.At(n) = s;
            mainDelay.At(n) = a + (b - a) * fraction;
        }
        EarlyReflections(count, early_);
        FeedDecorrelator(count);
        // LateReverb and Echo add to this buffer, so the last block's values must go first.
        std::memset(late_, 0, sizeof late_);
        LateReverb(count, late_);
        Echo(count, late_);
        offset += static_cast<uint32_t>(count);
        AddPanned(early_, count, earlyPan, out, channels);
        AddPanned(late_, count, latePan, out, channels);
    }
}
