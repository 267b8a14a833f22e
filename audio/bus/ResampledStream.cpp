// The chunked resampling render of the source and generator buses.
#include "audio/bus/ResampledStream.h"

#include <algorithm>
#include <cmath>

#include "audio/bus/AudioBus.h"
#include "audio/bus/MixScratch.h"

namespace soundengine {

namespace {
// Pulls source samples in chunks, resamples them by linear interpolation and runs each channel
// through two shelf filters and a four-band equaliser. Render works out how many source frames a
// chunk needs, reads them behind the frames kept from the previous chunk, and hands each channel
// to FilterChannel. The kept frames, the filter histories and the bus's resampleFraction carry
// over between calls, so consecutive blocks join without a break. One stream therefore belongs to
// one playing sound.
constexpr float kShelfSlope = 0.33333337f; // 1/0.75 - 1

// Reciprocal Q of a shelf for a slope of 0.75; gain 1 gives about 1.63. Gain has to be above zero
// because of the division, hence the tests before the calls.
float ShelfReciprocalQ(float gain) {
    return std::sqrt((gain + 1.0f / gain) * kShelfSlope + 2.0f);
}

// Turns a width in octaves into a reciprocal Q; w is the centre as a fraction of the sample rate.
// At low frequencies a width of 1 gives about 0.71.
float PeakReciprocalQ(float w, float width) {
    const double omega = 2.0 * M_PI * w;
    return static_cast<float>(2.0 * std::sinh(std::log(2.0) / 2.0 * width * omega / std::sin(omega)));
}

// The negated range test also catches NaN, which would otherwise circulate in the filter's
// feedback for good.
void ClearWildHistory(BiquadFilter& filter) {
    for (float* y : {&filter.y1, &filter.y2})
        if (!(*y >= -1.0f && *y <= 1.0f)) *y = 0;
}
} // namespace

// The result ends up in either resampled or spare, so the caller has to use the returned pointer.
const float* ResampledStream::FilterChannel(const AudioBus& bus, int32_t ch, float* resampled, float* spare, int32_t frames) {
    // A setting of 0 gives exactly 1, which switches the filter off below. Dividing by 101 keeps
    // the gain just above zero at 100, about 0.005.
    const float gl = 1.0f - std::sqrt(bus.effectiveLpf / 101.0f);
    const float gh = 1.0f - std::sqrt(bus.effectiveHpf / 101.0f);
    activeFilters = (gh != 1.0f ? 2 : 0) | (gl != 1.0f ? 1 : 0);
    if (gl > 0) BiquadFilter::Setup(lowPass[ch], BIQUAD_HIGH_SHELF, gl, 500.0f / 44100.0f, ShelfReciprocalQ(gl));
    if (gh > 0) BiquadFilter::Setup(highPass[ch], BIQUAD_LOW_SHELF, gh, 500.0f / 44100.0f, ShelfReciprocalQ(gh));
    ClearWildHistory(lowPass[ch]);
    ClearWildHistory(highPass[ch]);
    const float* run = RunFilterPair(lowPass[ch], highPass[ch], spare, resampled, frames, activeFilters);

    const EqualizerSettings& eq = bus.equalizer;
    BiquadFilter* bands = equalizerBands[ch];
    const float low = std::sqrt(eq.LowGain), high = std::sqrt(eq.HighGain);
    const float w1 = eq.Mid1Center / 44100.0f, w2 = eq.Mid2Center / 44100.0f;
    if (low > 0) BiquadFilter::Setup(bands[0], BIQUAD_LOW_SHELF, low, eq.LowCutoff / 44100.0f, ShelfReciprocalQ(low));
    BiquadFilter::Setup(bands[1], BIQUAD_PEAKING, eq.Mid1Gain, w1, PeakReciprocalQ(w1, eq.Mid1Width));
    BiquadFilter::Setup(bands[2], BIQUAD_PEAKING, eq.Mid2Gain, w2, PeakReciprocalQ(w2, eq.Mid2Width));
    if (high > 0)
        BiquadFilter::Setup(bands[3], BIQUAD_HIGH_SHELF, high, eq.HighCutoff / 44100.0f, ShelfReciprocalQ(high));
    const bool active[4] = {eq.LowGain != 1.0f, eq.Mid1Gain != 1.0f, eq.Mid2Gain != 1.0f, eq.HighGain != 1.0f};
    if (!(active[0] || active[1] || active[2] || active[3])) return run;
    // Writes to whichever buffer does not hold the input.
    float* target = run == spare ? resampled : spare;
    for (int32_t i = 0; i < frames; ++i) {
        float x = run[i];
        for (int band = 0; band < 4; ++band)
            if (active[band]) x = bands[band].ProcessSample(x);
        target[i] = x;
    }
    return target;
}

int32_t ResampledStream::Render(AudioBus& bus, float* output, int32_t count, int32_t c, bool monoOutput,
                                const Reader& read) {
    if (count == 1) {
        output[0] = 0;
        return 1;
    }
    const int32_t frames = count / 2;
    bus.UpdateEffective();
    if (bus.effectivePitch < 0.01f) bus.effectivePitch = 0.01f;
    const float r = static_cast<float>(bus.sampleRate) * bus.effectivePitch / 44100.0f;
    // Source frames per output frame in 12-bit fixed point: 22050 Hz at pitch 1 gives 2048, half a
    // frame. The minimum of 1 protects the divisions by step.
    const uint32_t step =
        r > 255.0f ? 0xFF000u
                   : std::max<uint32_t>(1, static_cast<uint32_t>(static_cast<float>(static_cast<double>(r) * 4096 + 0.5)));
    MixScratch& scratch = MixScratch::ForThisThread();
    uint32_t f = static_cast<uint32_t>(bus.resampleFraction);
    int32_t done = 0;
    const bool monoOut = c == 1 && monoOutput;
    while (done < frames) {
        const int32_t m = frames - done;
        // S is the number of source frames for this chunk, O the output frames they cover. With
        // step 2048 and 1024 frames to go, S is 512 and O is 1024.
        const int32_t S = static_cast<int32_t>(std::min<uint64_t>((uint64_t(step) * m + 4095) >> 12, 1024));
        const int32_t O =
            static_cast<int32_t>(std::min<uint64_t>(m, (uint64_t(S) * 4096 + step - 1 - f) / step));
        float* src = scratch.source;
        int32_t L;
        if (firstRead) {
            // Interpolation needs the frame after the last one, so a chunk holds S + 1 frames.
            // Later chunks get there by reading S behind one kept frame, or S - 1 behind two.
            L = read(src, (S + 1) * c);
            firstRead = false;
        } else {
            const int32_t k = twoFramesKept ? 2 * c : c;
            std::copy(kept, kept + k, src);
            const int32_t more = twoFramesKept ? (S > 1 ? (S - 1) * c : 0) : S * c;
            L = k + (more > 0 ? read(src + k, more) : 0);
        }
        // Interpolating past the end of a short read then meets silence instead of old scratch
        // data.
        std::fill(src + L, src + std::min(L + 4, MixScratch::kFloats), 0.0f);
        for (int32_t ch = 0; ch < c; ++ch) {
            const float* in = src;
            if (c == 2) {
                for (int32_t i = 0; i <= L / 2; ++i)
                    scratch.channel[i] = src[2 * i + ch];
                in = scratch.channel;
            }
            ResampleLinear(in, static_cast<int32_t>(f), step, scratch.resampled, O);
            // The channel buffer can serve as spare space here because its samples have already
            // been resampled.
            const float* result = FilterChannel(bus, ch, scratch.resampled, scratch.channel, O);
            for (int32_t j = 0; j < O; ++j) {
                if (c == 2) output[2 * (done + j) + ch] = result[j];
                else if (monoOut) output[done + j] = result[j];
                else output[2 * (done + j)] = output[2 * (done + j) + 1] = result[j];
            }
        }
        // A short read means the source has ended. L counts both channels of stereo, so A is then
        // in values; for mono it is in frames and doubles when both sides are written.
        if (L < S * c) {
            const int32_t A = static_cast<int32_t>(uint64_t(L) * 4096 / step);
            return c == 2 ? A + 2 * done : monoOut ? A + done : 2 * A + 2 * done;
        }
        done += O;
        const uint32_t advanced = (f + step * static_cast<uint32_t>(O)) >> 12;
        // If the position stopped one frame short of the last, both final frames are needed again.
        // With 5 frames held and 3 passed, two are kept; with 4 passed, one.
        twoFramesKept = static_cast<int32_t>(advanced) * c == L - 2 * c;
        const int32_t k = twoFramesKept ? 2 * c : c;
        std::copy(src + L - k, src + L, kept);
        f = (f + step * static_cast<uint32_t>(O)) & 4095;
    }
    bus.resampleFraction = static_cast<int32_t>(f);
    return monoOut ? done : 2 * done;
}

} // namespace soundengine
