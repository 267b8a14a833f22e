// The reverb's delay network, its configuration and its decay.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/al/ALeffect.h"
#include "audio/al/ALreverbState.h"
#include "audio/al/EffectSlot.h"

namespace {

// Builds a reverb state directly, without the mixer, and checks both the values Configure derives
// and the sound Render makes. Each ReverbSlot copies the effect's parameters when constructed, so
// one effect can be changed step by step while earlier slots keep their settings for comparison.
// Prepare comes before Configure, and rendering goes block by block, with the state's delay lines
// carrying the tail from one block to the next.
struct ReverbSlot {
    explicit ReverbSlot(const ALeffect& effect) {
        slot.kind = effect.kind;
        slot.parameters = effect.props;
        slot.state = std::make_unique<ALreverbState>();
        EXPECT_TRUE(state().Prepare());
        state().Configure(slot);
    }
    ALreverbState& state() { return *static_cast<ALreverbState*>(slot.state.get()); }
    EffectSlot slot;
};

ALeffect Reverb(int32_t kind) {
    ALeffect effect;
    ResetEffectKind(effect, kind);
    return effect;
}

TEST(Reverb, LinesHaveTheirPowerOfTwoSizes) {
    ReverbSlot reverb(Reverb(AL_EFFECT_REVERB));
    ALreverbState& s = reverb.state();
    // The mask is the size minus 1, which wraps an index with a bitwise and but works only for
    // powers of two. Each offset has to fit its line: 1944 is below 2048, and 725 and 638 are
    // below 1024.
    EXPECT_EQ(s.modulationLine.mask + 1, 16384u);
    EXPECT_EQ(s.mainDelay.mask + 1, 32768u);
    const uint32_t early[] = {128, 256, 1024, 2048};
    const uint32_t late[] = {8192, 8192, 16384, 16384};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(s.earlyLines[k].mask + 1, early[k]);
        EXPECT_EQ(s.lateAllPassLines[k].mask + 1, 1024u);
        EXPECT_EQ(s.lateLines[k].mask + 1, late[k]);
    }
    EXPECT_EQ(s.decorrelator.mask + 1, 4096u);
    EXPECT_EQ(s.echoAllPassLine.mask + 1, 1024u);
    EXPECT_EQ(s.echoLine.mask + 1, 16384u);
    EXPECT_EQ(s.earlyOffsets[3], 1944u);
    EXPECT_EQ(s.lateAllPassOffsets[0], 725u);
    EXPECT_EQ(s.echoAllPassOffset, 638u);
}

TEST(Reverb, DensityScalesTheLateOffsets) {
    ALeffect effect = Reverb(AL_EFFECT_REVERB);
    ReverbSlot dense(effect);
    const uint32_t full[] = {5064, 7464, 11064, 16320};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(dense.state().lateOffsets[k], full[k]);
    effect.SetFloat(1, 0.0f);
    ReverbSlot sparse(effect);
    // The default density stretches these offsets five times: 5064 / 5 = 1012.8, which rounds to
    // 1013. Rounding comes after the scaling, as 5 × 1013 would give 5065.
    const uint32_t base[] = {1013, 1493, 2213, 3264};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(sparse.state().lateOffsets[k], base[k]);
}

TEST(Reverb, HighFrequencyRatioAndItsLimit) {
    ALeffect effect = Reverb(AL_EFFECT_REVERB);
    effect.SetFloat(6, 1.5f);
    ReverbSlot undamped(effect);
    for (float c : undamped.state().lateLowPassCoefficients) EXPECT_EQ(c, 0.0f);

    effect.SetFloat(6, 0.83f);
    effect.SetFloat(11, 0.9f); // strong air absorption limits the ratio when the limit is on
    ReverbSlot limited(effect);
    // With the limit off the ratio of 0.83 counts alone. Absorption at 1.0 gives the limit nothing
    // to take away, so both cases end at the same coefficient.
    effect.SetInt(13, 0);
    ReverbSlot unlimited(effect);
    EXPECT_GT(limited.state().lateLowPassCoefficients[0], unlimited.state().lateLowPassCoefficients[0]);
    effect.SetInt(13, 1);
    effect.SetFloat(11, 1.0f);
    ReverbSlot noAbsorption(effect);
    EXPECT_FLOAT_EQ(noAbsorption.state().lateLowPassCoefficients[0], unlimited.state().lateLowPassCoefficients[0]);
}

TEST(Reverb, ZeroOrTinyPanGivesTheFixedDirections) {
    ALeffect effect = Reverb(AL_EFFECT_EAXREVERB);
    ReverbSlot centred(effect);
    // Scaling a vector this short to full length would throw the early sound hard to one side, so
    // it has to count as no pan.
    const float tiny[3] = {1e-8f, 0, 0};
    effect.SetFloatVector(11, tiny);
    ReverbSlot nearlyCentred(effect);
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 2; ++c)
            EXPECT_FLOAT_EQ(centred.state().earlyPan[k][c], nearlyCentred.state().earlyPan[k][c]);
    EXPECT_FLOAT_EQ(centred.state().earlyPan[1][0], 1.0f) << "the second early line points left";
    EXPECT_FLOAT_EQ(centred.state().earlyPan[1][1], 0.0f);
    const float left[3] = {-1, 0, 0};
    effect.SetFloatVector(14, left);
    ReverbSlot panned(effect);
    float leftSum = 0, rightSum = 0;
    for (int k = 0; k < 4; ++k) leftSum += panned.state().latePan[k][0], rightSum += panned.state().latePan[k][1];
    EXPECT_GT(leftSum, 3 * rightSum);
}

// Level in dB of consecutive 20 ms windows of the output's left channel.
std::vector<double> WindowLevels(const std::vector<float>& out) {
    std::vector<double> levels;
    const size_t window = 960;
    for (size_t at = 0; at + window <= out.size() / 2; at += window) {
        double energy = 0;
        for (size_t i = at; i < at + window; ++i) energy += double(out[2 * i]) * out[2 * i];
        // The small addend keeps the logarithm finite: a silent window reads -300 dB instead of
        // minus infinity.
        levels.push_back(10 * std::log10(energy / window + 1e-30));
    }
    return levels;
}

TEST(Reverb, ImpulseDecaysSixtyDecibelsInAboutTheDecayTime) {
    for (const int32_t kind : {AL_EFFECT_REVERB, AL_EFFECT_EAXREVERB}) {
        ALeffect effect = Reverb(kind);
        // The two kinds number their parameters differently, so the same setting is 5 in one and 6
        // in the other.
        effect.SetFloat(kind == AL_EFFECT_REVERB ? 5 : 6, 1.0f);   // decay time
        effect.SetFloat(kind == AL_EFFECT_REVERB ? 6 : 7, 1.0f);   // no extra high damping
        ReverbSlot reverb(effect);
        // 188 blocks of 256 frames are 48128 frames, just over one second and enough for 50
        // windows, of which 10 to 39 enter the fit.
        std::vector<float> in(188 * kBlockFrames, 0.0f), out(2 * in.size(), 0.0f);
        in[0] = 1.0f;
        for (size_t at = 0; at < in.size(); at += kBlockFrames)
            reverb.state().Render(kBlockFrames, in.data() + at, out.data() + 2 * at, 2);
        // Fit the decay of the windows from 0.2 s to 0.8 s and extrapolate 60 dB.
        const std::vector<double> levels = WindowLevels(out);
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        int n = 0;
        for (size_t w = 10; w < 40; ++w, ++n) {
            const double t = w * 0.02;
            sx += t, sy += levels[w], sxx += t * t, sxy += t * levels[w];
        }
        // Slope of the least-squares line through the levels. At -60 dB per second the sound loses
        // 60 dB in 1 s; the tolerance of 0.25 s accepts slopes from -80 to -48.
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx); // dB per second
        SCOPED_TRACE(kind);
        // Ends the test early, since a slope of zero or above has no decay time to work out.
        ASSERT_LT(slope, 0.0);
        EXPECT_NEAR(-60.0 / slope, 1.0, 0.25);
        for (float s : out) ASSERT_TRUE(std::isfinite(s));
    }
}

TEST(Reverb, ExtendedPassRunsItsEchoAndModulation) {
    ALeffect effect = Reverb(AL_EFFECT_EAXREVERB);
    effect.SetFloat(16, 1.0f); // echo depth
    effect.SetFloat(18, 1.0f); // modulation depth
    ReverbSlot reverb(effect);
    EXPECT_TRUE(reverb.state().extended);
    EXPECT_GT(reverb.state().echoMixCoefficient, 0.0f);
    std::vector<float> in(4096, 0.0f), out(8192, 0.0f);
    in[0] = 1.0f;
    for (size_t at = 0; at < in.size(); at += kBlockFrames)
        reverb.state().Render(kBlockFrames, in.data() + at, out.data() + 2 * at, 2);
    double energy = 0;
    for (float s : out) {
        ASSERT_TRUE(std::isfinite(s));
        energy += s * s;
    }
    EXPECT_GT(energy, 1e-4);
    EXPECT_GT(reverb.state().smoothedDepth, 0.0f);
    // A change of modulation time rescales the phase instead of restarting it.
    const uint32_t index = reverb.state().modulationIndex;
    effect.SetFloat(17, 0.5f);
    reverb.slot.parameters = effect.props;
    reverb.state().Configure(reverb.slot);
    // The period grows from 12000 to 24000 frames and the index with it, so 3000 would become
    // 6000, a quarter of the cycle both times. Restarting at 0 would make the modulation jump.
    EXPECT_EQ(reverb.state().modulationIndex, index * 24000 / 12000);
}

} // namespace
