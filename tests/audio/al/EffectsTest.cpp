// Effect parameters and the processing of each effect kind.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "LayerFixture.h"
#include "audio/al/ALchorusState.h"
#include "audio/al/ALcompressorState.h"
#include "audio/al/ALechoState.h"
#include "audio/al/ALeffect.h"
#include "audio/al/ALmodulatorState.h"
#include "audio/al/ALequalizerState.h"
#include "audio/al/AudioLayerTables.h"
#include "audio/al/EffectSlot.h"

namespace {

// A slot holding a fresh state of the effect's kind, prepared and configured.
struct PreparedSlot {
    // Sets kind and parameters before Configure, which reads them from the slot. The parameters
    // are copied, so a later change to the effect reaches the slot only by assigning them again
    // and calling Configure.
    explicit PreparedSlot(const ALeffect& effect) {
        slot.kind = effect.kind;
        slot.parameters = effect.props;
        slot.state.reset(FactoryForKind(effect.kind).CreateState());
        EXPECT_TRUE(slot.state->Prepare());
        slot.state->Configure(slot);
    }
    // Interleaved stereo output of the input, rendered in blocks.
    std::vector<float> Render(const std::vector<float>& input) {
        // The input length has to be a multiple of kBlockFrames, because each pass hands over a
        // full block and would otherwise read past the end. The state lives on between calls, so a
        // second Render continues where the first stopped.
        std::vector<float> out(input.size() * 2, 0.0f);
        for (size_t at = 0; at < input.size(); at += kBlockFrames)
            slot.state->Render(kBlockFrames, input.data() + at, out.data() + at * 2, 2);
        return out;
    }
    EffectSlot slot;
};

std::vector<float> Impulse(size_t frames) {
    std::vector<float> in(frames, 0.0f);
    in[0] = 1.0f;
    return in;
}

TEST(EffectParameters, RangesDefaultsAndKinds) {
    ALeffect chorus;
    ResetEffectKind(chorus, AL_EFFECT_CHORUS);
    float value = 0;
    chorus.GetFloat(6, &value);
    EXPECT_FLOAT_EQ(value, 0.016f);
    chorus.SetFloat(6, 0.01f);
    chorus.SetFloat(6, 0.02f); // out of range: ignored
    // NaN fails each ordered comparison, so a check for too small or too large alone would let it
    // through; the stored 0.01 has to survive it.
    chorus.SetFloat(6, NAN);
    chorus.GetFloat(6, &value);
    EXPECT_FLOAT_EQ(value, 0.01f);
    chorus.SetInt(1, -1);
    chorus.SetInt(1, 0);
    int32_t waveform = 7;
    chorus.GetInt(1, &waveform);
    EXPECT_EQ(waveform, 0);
    int32_t untouched = 42;
    chorus.GetInt(3, &untouched); // a float parameter: no integer answer
    EXPECT_EQ(untouched, 42);

    ALeffect flanger;
    ResetEffectKind(flanger, AL_EFFECT_FLANGER);
    flanger.SetFloat(6, 0.01f); // beyond the flanger's 0.004
    flanger.GetFloat(6, &value);
    EXPECT_FLOAT_EQ(value, 0.002f);

    ALeffect modulator;
    ResetEffectKind(modulator, AL_EFFECT_RING_MODULATOR);
    // Number 1 is stored as a float: an integer is converted on the way in, and on the way out
    // 12.75 is cut to 12, not rounded to 13.
    modulator.SetInt(1, 1000);
    modulator.GetFloat(1, &value);
    EXPECT_FLOAT_EQ(value, 1000.0f);
    modulator.SetFloat(1, 12.75f);
    int32_t truncated = 0;
    modulator.GetInt(1, &truncated);
    EXPECT_EQ(truncated, 12);

    ALeffect reverb;
    ResetEffectKind(reverb, AL_EFFECT_REVERB);
    EXPECT_FLOAT_EQ(reverb.props.reverb.echoTime, 0.25f) << "extended fields at their defaults";
    EXPECT_FLOAT_EQ(reverb.props.reverb.hfReference, 5000.0f);
    ALeffect eax;
    ResetEffectKind(eax, AL_EFFECT_EAXREVERB);
    const float pan[3] = {0.5f, 0, -0.5f};
    // One infinite component rejects the entire vector, so the last component stays at -0.5 and
    // does not become the 0 given here.
    const float badPan[3] = {1, INFINITY, 0};
    eax.SetFloatVector(11, pan);
    eax.SetFloatVector(11, badPan);
    float readPan[3] = {};
    eax.GetFloatVector(11, readPan);
    EXPECT_FLOAT_EQ(readPan[2], -0.5f);
    eax.SetFloat(6, 3.0f); // decay time is number 6 of the extended kind
    EXPECT_FLOAT_EQ(eax.props.reverb.decayTime, 3.0f);

    ALeffect unknown;
    ResetEffectKind(unknown, 7);
    EXPECT_EQ(unknown.kind, 7);
    value = 3.0f;
    unknown.SetFloat(1, 0.5f);
    unknown.GetFloat(1, &value);
    EXPECT_FLOAT_EQ(value, 3.0f) << "the null kind has no parameters";
}

TEST(Echo, TapsReachOppositeChannelsAtTheirDelays) {
    ALeffect echo;
    ResetEffectKind(echo, AL_EFFECT_ECHO);
    echo.SetFloat(1, 0.01f);
    echo.SetFloat(2, 0.02f);
    echo.SetFloat(3, 0.0f); // neutral damping shelf
    echo.SetFloat(4, 1.0f);
    PreparedSlot slot(echo);
    const auto out = slot.Render(Impulse(2048));
    // 0.01 s is 480 frames, and one more frame for the line gives 481. The second tap lies a
    // further 0.02 s or 960 frames on, at 1441, and its return through the first tap comes out at
    // 1441 + 481 = 1922, still inside the 2048 rendered.
    const int tap1 = 481, tap2 = 481 + 960;
    EXPECT_FLOAT_EQ(out[2 * tap1 + 1], 1.0f) << "first echo on the right";
    EXPECT_FLOAT_EQ(out[2 * tap1], 0.0f);
    EXPECT_NEAR(out[2 * tap2], 1.0f, 1e-5) << "second echo on the left";
    EXPECT_FLOAT_EQ(out[2 * tap2 + 1], 0.0f);
    EXPECT_NEAR(out[2 * (tap2 + tap1) + 1], 1.0f, 1e-4) << "the second tap feeds the line again";
    EXPECT_NEAR(out[2 * 1000], 0.0f, 1e-6);

    echo.SetFloat(1, 0.0f);
    echo.SetFloat(2, 0.1f);
    echo.SetFloat(4, 0.5f);
    PreparedSlot fed(echo);
    const auto repeated = fed.Render(Impulse(8192));
    EXPECT_FLOAT_EQ(repeated[2 * 1 + 1], 0.5f) << "delay 0 is one sample";
    EXPECT_NEAR(repeated[2 * 4801], 0.5f, 1e-5);
    // The gain counts twice here, once for the trip around the line and once at the output: 0.5 ×
    // 0.5 = 0.25, one frame after the second tap at 4801.
    EXPECT_NEAR(repeated[2 * 4802 + 1], 0.25f, 1e-5) << "fed back at the feedback gain";

    echo.SetFloat(3, 0.99f);
    PreparedSlot damped(echo);
    auto* state = static_cast<ALechoState*>(damped.slot.state.get());
    BiquadFilter reference;
    BiquadFilter::Setup(reference, BIQUAD_HIGH_SHELF, 0.01f, 5000.0f / 48000, ReciprocalQFromSlope(0.01f, 0.75f));
    EXPECT_FLOAT_EQ(state->filter.b0, reference.b0) << "damping 0.99 is a shelf gain of 0.01";
}

TEST(Chorus, ZeroRateGivesAConstantModulation) {
    for (const int waveform : {0, 1}) {
        ALeffect chorus;
        ResetEffectKind(chorus, AL_EFFECT_CHORUS);
        chorus.SetFloat(3, 0.0f);
        chorus.SetFloat(4, 0.5f);
        chorus.SetFloat(5, 0.5f);
        chorus.SetFloat(6, 0.01f);
        chorus.SetInt(1, waveform);
        PreparedSlot slot(chorus);
        auto* state = static_cast<ALchorusState*>(slot.slot.state.get());
        EXPECT_EQ(state->lines[0].size(), 4096u);
        const auto out = slot.Render(Impulse(1024));
        // The delay of 0.01 s is 480 frames. With the rate at 0 the modulation stands still:
        // waveform 0 adds depth times delay, 0.5 × 480 = 240, so the copy lands on frame 720,
        // while waveform 1 adds nothing and leaves it at 480.
        const int at = 480 + (waveform == 0 ? 240 : 0);
        EXPECT_FLOAT_EQ(out[2 * at], 0.5f) << "waveform " << waveform;
        EXPECT_FLOAT_EQ(out[2 * at + 1], 0.5f);
        EXPECT_FLOAT_EQ(out[2 * (at - 1)], 0.0f);
    }
    ALeffect flanger;
    ResetEffectKind(flanger, AL_EFFECT_FLANGER);
    PreparedSlot slot(flanger);
    EXPECT_EQ(static_cast<ALchorusState*>(slot.slot.state.get())->lines[0].size(), 1024u);
}

TEST(Compressor, ConvergesAtItsAttackAndReleaseRates) {
    ALeffect compressor;
    ResetEffectKind(compressor, AL_EFFECT_COMPRESSOR);
    PreparedSlot slot(compressor);
    // The envelope starts at 1 and climbs toward the input level 2: after 4800 samples it is 1.5,
    // giving 2 / 1.5, and after 9600 it is 2, giving 1. The length is 39 full blocks.
    auto out = slot.Render(std::vector<float>(9984, 2.0f)); // envelope rises 1/9600 per sample
    EXPECT_NEAR(out[2 * 4799] / 0.70710678f, 2.0f / 1.5f, 1e-3);
    EXPECT_NEAR(out[2 * 9599] / 0.70710678f, 1.0f, 1e-3);
    compressor.SetInt(1, 0);
    slot.slot.parameters = compressor.props;
    // Configure keeps the running envelope, which falls from 2 to 1.5 in the first 9600 samples.
    // An envelope reset here would give unity at once.
    slot.slot.state->Configure(slot.slot);
    out = slot.Render(std::vector<float>(19200, 1.0f)); // off: back to unity at 1/19200
    EXPECT_NEAR(out[2 * 9599] / 0.70710678f, 1.0f / 1.5f, 1e-3);
    EXPECT_NEAR(out[2 * 19199] / 0.70710678f, 1.0f, 1e-3);
}

TEST(Equalizer, UnityGainsPassTheSignalAndBandsChangeIt) {
    ALeffect equalizer;
    ResetEffectKind(equalizer, AL_EFFECT_EQUALIZER);
    std::vector<float> noise(4096);
    uint32_t seed = 1;
    // The fixed seed gives the same noise in each run. The shift binds tighter than the mask,
    // leaving 15 bits from 0 to 32767, which map to -1 up to just below 1; the first value is
    // 16838 / 16384 - 1, about 0.028.
    for (float& s : noise) s = ((seed = seed * 1103515245 + 12345) >> 16 & 0x7FFF) / 16384.0f - 1.0f;
    PreparedSlot slot(equalizer);
    const auto out = slot.Render(noise);
    for (size_t i = 0; i < noise.size(); ++i) ASSERT_NEAR(out[2 * i], noise[i] * 0.70710678f, 1e-4) << i;

    equalizer.SetFloat(1, 4.0f); // low gain: the constant part is raised four times
    PreparedSlot boosted(equalizer);
    const auto dc = boosted.Render(std::vector<float>(8192, 0.1f));
    EXPECT_NEAR(dc[2 * 8191], 0.4f * 0.70710678f, 1e-3);
}

TEST(RingModulator, ZeroFrequencyStillAdvancesThePhase) {
    ALeffect modulator;
    ResetEffectKind(modulator, AL_EFFECT_RING_MODULATOR);
    modulator.SetFloat(1, 0.0f);
    modulator.SetInt(3, 1); // sawtooth: the carrier is the phase
    PreparedSlot slot(modulator);
    slot.Render(std::vector<float>(256, 0.0f));
    auto* state = static_cast<ALmodulatorState*>(slot.slot.state.get());
    // The step stays at 1 even for frequency 0, so one block of 256 frames moves the index by 256,
    // whatever the input holds.
    EXPECT_EQ(state->step, 1u);
    EXPECT_EQ(state->index, 256u);
}

TEST(Effects, DistortionAndAutowahStayFiniteAndBounded) {
    for (const int kind : {AL_EFFECT_DISTORTION, AL_EFFECT_AUTOWAH, AL_EFFECT_FLANGER, AL_EFFECT_CHORUS}) {
        ALeffect effect;
        ResetEffectKind(effect, kind);
        PreparedSlot slot(effect);
        std::vector<float> tone(4096);
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.8f * std::sin(i * 0.07f);
        const auto out = slot.Render(tone);
        double energy = 0;
        for (float s : out) {
            ASSERT_TRUE(std::isfinite(s)) << kind;
            ASSERT_LT(std::fabs(s), 20.0f) << kind;
            energy += s * s;
        }
        // Silence would pass the finite and bounded checks, so the summed energy has to show that
        // the effect puts something out.
        EXPECT_GT(energy, 1e-3) << kind;
    }
}

TEST_F(LayerTest, AttachingTheSameKindCopiesParametersAndANewKindReplacesTheState) {
    const ALuint slotHandle = NewSlot();
    const ALuint echo = NewEffect(AL_EFFECT_ECHO);
    alAuxiliaryEffectSloti(slotHandle, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(echo));
    EffectSlot& slot = *Layer().slots.Find(slotHandle);
    // Kept to prove identity: attaching the same kind again has to leave this object in place. The
    // pointer is not used once another kind is attached, because the slot then replaces the
    // object.
    const ALeffectState* state = slot.state.get();
    EXPECT_EQ(slot.kind, AL_EFFECT_ECHO);
    EXPECT_EQ(slot.dirty, 0) << "a new kind is configured at once";

    alEffectf(echo, 4, 0.25f);
    EXPECT_NE(slot.parameters.echo.feedback, 0.25f) << "the slot holds a copy";
    alAuxiliaryEffectSloti(slotHandle, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(echo));
    EXPECT_EQ(slot.state.get(), state);
    EXPECT_EQ(slot.parameters.echo.feedback, 0.25f);
    EXPECT_EQ(slot.dirty, 1);
    // New parameters for an unchanged kind are only marked at first; the next mixed block applies
    // them to the state and clears the mark.
    Mix();
    EXPECT_EQ(slot.dirty, 0);
    EXPECT_FLOAT_EQ(static_cast<const ALechoState*>(state)->feedback, 0.25f);

    const ALuint odd = NewEffect(7);
    ALint kind = 0;
    alGetEffecti(odd, AL_EFFECT_TYPE, &kind);
    EXPECT_EQ(kind, 7);
    alAuxiliaryEffectSloti(slotHandle, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(odd));
    EXPECT_EQ(slot.kind, 7);
    EXPECT_NE(dynamic_cast<ALnullState*>(slot.state.get()), nullptr);
}

} // namespace
