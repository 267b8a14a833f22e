// Voices: ending, block sizes, fades and the direct and send gains through mixers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio/al/AudioLayer.h"
#include "audio/al/AudioLayerTables.h"
#include "audio/bus/AudioEffect.h"
#include "audio/bus/EffectSlotRegistry.h"
#include "audio/sound/AudioVoice.h"
#include "audio/sound/SoundClock.h"
#include "audio/sound/SoundDevice.h"

namespace {

// A leaf that renders a number of ones, then ends.
class OnesBus : public soundengine::AudioBus {
public:
    explicit OnesBus(int32_t length) : soundengine::AudioBus(soundengine::kMixBus), left(length) {}
    int32_t Render(float* buffer, int32_t count) override {
        // A length of 3 gives 3 samples on the first call and 0 from then on. Samples past n are
        // not written, so any padding is the voice's work.
        const int32_t n = std::min(count, left);
        std::fill(buffer, buffer + n, 1.0f);
        left -= n;
        return n;
    }
    void UpdateValues() override {}
    // Samples still to be rendered.
    int32_t left;
};

class AudioVoiceTest : public ::testing::Test {
protected:
    AudioVoiceTest() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        soundengine::EnsureAudioDevice();
        // Voices read their time from the fixture's now, so a test moves time by adding to it,
        // without waiting.
        soundengine::SetSoundClock([this] { return now; });
    }
    // The clock function holds a pointer to this fixture, so it must be taken out before the
    // fixture is gone.
    ~AudioVoiceTest() override { soundengine::SetSoundClock(nullptr); }
    static float DirectGain(const soundengine::AudioVoice& voice) {
        // The layer's sources are looked up and read under its lock. Find's result is used
        // unchecked, so the voice must still have its source.
        TMutexLock lock(Layer().lock);
        return Layer().sources.Find(voice.source)->targetGain;
    }
    static float SendGain(const soundengine::AudioVoice& voice, int send) {
        TMutexLock lock(Layer().lock);
        return Layer().sources.Find(voice.source)->sends[send].targetGain;
    }
    uint64_t now = 5000;
};

TEST_F(AudioVoiceTest, ShortTreesEndAndOddBlocksArePadded) {
    soundengine::AudioVoice tiny(std::make_unique<OnesBus>(3));
    EXPECT_EQ(tiny.Update(), 0); // fewer than 4 samples: nothing to stream
    soundengine::AudioVoice odd(std::make_unique<OnesBus>(1535));
    // The tree has ended, yet Update returns 1, because its last block is still to be streamed.
    EXPECT_EQ(odd.Update(), 1);
    EXPECT_TRUE(odd.ended);
    ALint size = 0;
    alGetBufferi(odd.buffers[0], AL_SIZE, &size);
    // The 1535 samples are padded by one to 1536, at 4 bytes per float sample.
    EXPECT_EQ(size, 1536 * 4);
}

TEST_F(AudioVoiceTest, FadesFollowTheClock) {
    // So many samples never run out here, so only the fade can end the voice.
    soundengine::AudioVoice voice(std::make_unique<OnesBus>(1 << 30));
    voice.FadeOut(400, 0);
    now += 200;
    EXPECT_EQ(voice.Update(), 1);
    // After 200 of 400 the gain is half, a straight line. At 400 it is 0, and Update reports the
    // end.
    EXPECT_FLOAT_EQ(DirectGain(voice), 0.5f);
    now += 200;
    EXPECT_EQ(voice.Update(), 0);
    EXPECT_EQ(DirectGain(voice), 0.0f);

    soundengine::AudioVoice rising(std::make_unique<OnesBus>(1 << 30));
    // The second argument selects the curve: halfway, 3 gives 0.5 * 0.5 = 0.25 where a straight
    // line would give 0.5.
    rising.FadeIn(100, 3);
    now += 50;
    rising.Update();
    EXPECT_FLOAT_EQ(DirectGain(rising), 0.25f);
    now += 50;
    rising.Update();
    // -1 in both fields means that no fade is running.
    EXPECT_EQ(rising.fadeStart, -1);
    EXPECT_EQ(rising.fadeDuration, -1);
    EXPECT_EQ(DirectGain(rising), 1.0f);
}

TEST_F(AudioVoiceTest, MixersSetDirectAndSendGains) {
    soundengine::AudioEffect effect;
    effect.objectId = 77;
    soundengine::AudioVoice throughEffect(std::make_unique<OnesBus>(1 << 30));
    throughEffect.SetMixer(&effect);
    throughEffect.Update();
    EXPECT_EQ(DirectGain(throughEffect), 0.0f); // everything goes through send 0
    EXPECT_EQ(SendGain(throughEffect, 0), 1.0f);
    throughEffect.SetMixer(nullptr); // releases the slot
    EXPECT_EQ(soundengine::EffectSlotCount(), 0);

    soundengine::AudioMixer mixer;
    mixer.effectiveGain = 0.8f;
    mixer.sends.push_back({});
    mixer.sends[0].scale = 0.5f;
    soundengine::AudioVoice scaled(std::make_unique<OnesBus>(1 << 30));
    scaled.volume = 0.5f;
    scaled.SetMixer(&mixer);
    scaled.Update();
    // Mixer gain times voice volume, 0.8 * 0.5 = 0.4. Had the send's scale counted as well, it
    // would be 0.2.
    EXPECT_FLOAT_EQ(DirectGain(scaled), 0.8f * 0.5f); // a send without target does not scale
}

} // namespace
