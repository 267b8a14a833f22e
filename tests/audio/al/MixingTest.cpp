// The mixer driven block by block, without a device.
#include <gtest/gtest.h>

#include <cstring>

#include "LayerFixture.h"

namespace {

// Drives MixBlock through the fixture, one block of 256 stereo frames at a time, and compares
// single samples with values worked out by hand. Constant signals let gain, pan and fades be read
// straight from the output. A source fades in over its first block and fades out over one block
// when halted or deleted, so the tests mix a block first where they want the steady level. The
// last test goes through the audio callback instead.
struct PanCase {
    float pan;
    float left;
    float right;
};

class PanTest : public LayerTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(PanTest, MonoSourceReachesTheChannelsWithThePanGains) {
    const ALuint source = PlayingMono(0.5f);
    alSource3f(source, AL_POSITION, GetParam().pan, 0, 0);
    Mix(); // the fade-in block
    const std::vector<float> block = Mix();
    for (int i = 0; i < kBlockFrames; i += 37) {
        EXPECT_FLOAT_EQ(block[2 * i], 0.5f * GetParam().left) << i;
        EXPECT_FLOAT_EQ(block[2 * i + 1], 0.5f * GetParam().right) << i;
    }
}

// The side the source leans away from is lowered while the other stays at 1: pan 0.5 gives left 1
// - 0.5 = 0.5, and pan -0.25 gives right 1 - 0.25 = 0.75.
INSTANTIATE_TEST_SUITE_P(Pans, PanTest,
                         ::testing::Values(PanCase{0.0f, 1.0f, 1.0f}, PanCase{-1.0f, 1.0f, 0.0f},
                                           PanCase{1.0f, 0.0f, 1.0f}, PanCase{0.5f, 0.5f, 1.0f},
                                           PanCase{-0.25f, 1.0f, 0.75f}));

TEST_F(LayerTest, FirstBlockAfterPlayRampsUpFromSilence) {
    PlayingMono(0.5f);
    const std::vector<float> block = Mix();
    EXPECT_FLOAT_EQ(block[0], 0.0f);
    for (int i = 1; i < kBlockFrames; ++i) EXPECT_GT(block[2 * i], block[2 * i - 2]) << i;
    // Frame i has the gain i / 256, so the last frame is still one step short and the next block
    // is the first at full level.
    EXPECT_NEAR(block[2 * (kBlockFrames - 1)], 0.5f * 255 / 256, 1e-5);
    EXPECT_FLOAT_EQ(Mix()[0], 0.5f);
}

TEST_F(LayerTest, StopAndPauseFadeOutOneBlockAndKeepTheRing) {
    for (void (*halt)(ALuint) : {alSourceStop, alSourcePause}) {
        const ALuint source = PlayingMono(0.5f, 8 * kBlockFrames);
        Mix();
        Mix();
        halt(source);
        const std::vector<float> fade = Mix();
        EXPECT_NEAR(fade[0], 0.5f, 1e-6);
        // The fade-out gain at frame i is (256 - i) / 256, which leaves 1 / 256 at the end, not
        // zero.
        EXPECT_NEAR(fade[2 * (kBlockFrames - 1)], 0.5f / 256, 1e-5);
        EXPECT_FLOAT_EQ(Mix()[0], 0.0f) << "silent after the fade";
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        EXPECT_EQ(state, AL_STOPPED);
        alSourcePlay(source); // continues from the ring, fading in again
        EXPECT_FLOAT_EQ(Mix()[0], 0.0f);
        EXPECT_FLOAT_EQ(Mix()[0], 0.5f);
        // Deletion is completed by the mix that follows, so this source cannot add to the second
        // round.
        alDeleteSources(1, &source);
        Mix();
    }
}

TEST_F(LayerTest, StereoSourceKeepsItsChannelsAndMasterGainScalesEverything) {
    const ALuint source = NewSource();
    std::vector<float> samples;
    for (int i = 0; i < 4 * kBlockFrames; ++i) samples.insert(samples.end(), {0.25f, -0.5f});
    Queue(source, AL_FORMAT_STEREO_FLOAT32, samples, kLayerRate);
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcePlay(source);
    alListenerf(AL_GAIN, 0.5f);
    Mix();
    const std::vector<float> block = Mix();
    EXPECT_FLOAT_EQ(block[10], 0.125f);
    EXPECT_FLOAT_EQ(block[11], -0.25f);
}

TEST_F(LayerTest, OutputIsClampedToTheLimit) {
    PlayingMono(0.7f);
    PlayingMono(0.7f);
    const ALuint negative = PlayingMono(-0.9f);
    alSource3f(negative, AL_POSITION, 1.0f, 0, 0); // right only, where it cancels
    Mix();
    const std::vector<float> block = Mix();
    // Left sums to 0.7 + 0.7 = 1.4 and is cut to 0.98; right is 1.4 - 0.9 = 0.5 and passes
    // unchanged.
    EXPECT_FLOAT_EQ(block[0], 0.98f);
    EXPECT_NEAR(block[1], 0.5f, 1e-6);
    alSource3f(negative, AL_POSITION, -1.0f, 0, 0);
    alSourceStop(PlayingMono(0.0f)); // an idle source changes nothing
    EXPECT_NEAR(Mix()[0], 0.5f, 1e-6);
    alSourcef(negative, AL_GAIN, 3.0f);
    Mix();
    // 1.4 - 3 × 0.9 = -1.3, which reaches the limit on the negative side.
    EXPECT_FLOAT_EQ(Mix()[0], -0.98f);
}

TEST_F(LayerTest, ShortRingMixesOnlyWhatItHoldsThenReportsStopped) {
    const ALuint source = PlayingMono(0.5f, 100);
    const std::vector<float> block = Mix();
    EXPECT_GT(block[2 * 99], 0.0f);
    EXPECT_FLOAT_EQ(block[2 * 100], 0.0f);
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_STOPPED);
}

TEST_F(LayerTest, DeletedSourceFadesForOneBlockAndItsHandleIsReusedAfterwards) {
    const ALuint source = PlayingMono(0.5f);
    Mix();
    alDeleteSources(1, &source);
    // The same handle comes back below as a new source, and a copy left in the list would make the
    // fixture delete it twice.
    sources_.clear();
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PLAYING) << "alive until the mixer has faded it";
    ALuint other = 0;
    alGenSources(1, &other);
    EXPECT_NE(other, source);
    sources_.push_back(other);
    const std::vector<float> fade = Mix();
    EXPECT_NEAR(fade[0], 0.5f, 1e-6);
    EXPECT_LT(fade[2 * (kBlockFrames - 1)], 0.01f);
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, 0);
    ALuint reused = 0;
    alGenSources(1, &reused);
    sources_.push_back(reused);
    EXPECT_EQ(reused, source);
}

TEST_F(LayerTest, SendsFeedTheSlotIgnoringSourceGainAndPan) {
    const ALuint slot = NewSlot();
    const ALuint equalizer = NewEffect(AL_EFFECT_EQUALIZER); // all gains 1: passes the wet sum
    alAuxiliaryEffectSloti(slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(equalizer));
    const ALuint source = PlayingMono(0.5f, 8 * kBlockFrames);
    // With the source's own gain at 0 the direct path is silent, so what arrives comes through the
    // slot. Equal levels on both sides, 0.5 × 0.7071 = 0.354, show that the hard left pan does not
    // reach the send.
    alSourcef(source, AL_GAIN, 0.0f);
    alSource3f(source, AL_POSITION, -1.0f, 0, 0);
    alSource3i(source, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(slot), 0, 0);
    alSource3i(source, AL_AUXILIARY_SEND_GAIN, 0, 1000000, 0);
    Mix();
    Mix(); // the send ramp and the filters settle
    const std::vector<float> block = Mix();
    EXPECT_NEAR(block[100], 0.5f * 0.70710678f, 1e-3);
    EXPECT_NEAR(block[101], 0.5f * 0.70710678f, 1e-3);
    alSource3i(source, AL_AUXILIARY_SEND_FILTER, 0, 0, 0);
    Mix();
    EXPECT_NEAR(Mix()[100], 0.0f, 1e-3) << "a detached send feeds nothing";
}

TEST_F(LayerTest, CallbackFillsExactlyTheRequestAndKeepsTheRestOfTheBlock) {
    const ALuint source = PlayingMono(0.5f, 8 * kBlockFrames);
    Mix(); // past the fade-in
    std::vector<uint8_t> stream(2048 * 2);
    // A block is 256 frames × 8 bytes = 2048 bytes. Asking for 1 and then 2047 splits the first
    // float between two calls, so it reads as 0.5 only if the rest of the block was kept.
    AudioStreamCallback(nullptr, stream.data(), 1);
    AudioStreamCallback(nullptr, stream.data() + 1, 2047);
    ALint offset = 0;
    alGetSourcei(source, AL_BYTE_OFFSET, &offset);
    // Each block takes 256 mono floats, 1024 bytes, from the source, and the fade-in block is the
    // first of the two.
    EXPECT_EQ(offset, 2 * 1024) << "one block mixed for both calls";
    AudioStreamCallback(nullptr, stream.data() + 2048, 2048);
    float first, last;
    std::memcpy(&first, stream.data(), 4);
    std::memcpy(&last, stream.data() + stream.size() - 4, 4);
    EXPECT_FLOAT_EQ(first, 0.5f);
    EXPECT_FLOAT_EQ(last, 0.5f);
    AudioStreamCallback(nullptr, stream.data(), 0); // nothing asked, nothing mixed
    alGetSourcei(source, AL_BYTE_OFFSET, &offset);
    EXPECT_EQ(offset, 3 * 1024);
}

} // namespace
