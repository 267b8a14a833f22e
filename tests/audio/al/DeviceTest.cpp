// The device through SDL's driver without sound hardware: "dummy" plays into nothing and
// "disk" writes the real mix to a file. Each test picks its driver itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "LayerFixture.h"
#include "tests/platform/TempFolder.h"

namespace {

// Plays through SDL drivers chosen by environment variables, which have to be set before
// alcCreateContext, the call that needs a working driver. One test follows a context through
// failure, success and closing. The other starts a source first, lets the driver pull the mix into
// a file for a moment, then reads that file back as float samples. Each test unsets its variables
// at the end so that later tests start without them.
TEST_F(LayerTest, ContextOpensOnTheDummyDriverAndFailsWithoutADriver) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const ALCdevice device = alcOpenDevice(nullptr);
    EXPECT_EQ(alcCreateContext(device, nullptr), 0) << "no device, no context";
    alcDestroyContext(0);

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const ALCcontext context = alcCreateContext(device, nullptr);
    EXPECT_EQ(context, 1);
    EXPECT_TRUE(alcMakeContextCurrent(context));
    alcDestroyContext(context);
    EXPECT_TRUE(alcCloseDevice(device));
    unsetenv("SDL_AUDIODRIVER");
}

TEST_F(LayerTest, DiskDriverCapturesTheMix) {
    TempFolder folder;
    const std::string capture = folder.Os("mix.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    const ALuint source = NewSource();
    std::vector<float> tone(48000);
    // 1000 Hz at 48000 samples per second makes 48 samples per cycle, so sample 12 reaches the
    // full 0.5 that the peak is compared with.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(2 * 3.14159265 * 1000 * i / 48000.0);
    Queue(source, AL_FORMAT_MONO_FLOAT32, tone, kLayerRate);
    alSourcef(source, AL_GAIN, 1.0f);
    alSource3f(source, AL_POSITION, -1.0f, 0, 0);
    alSourcePlay(source);

    const ALCcontext context = alcCreateContext(alcOpenDevice(nullptr), nullptr);
    ASSERT_EQ(context, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    alcDestroyContext(context);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");

    const std::string bytes = ReadBytes(capture);
    ASSERT_GE(bytes.size(), 8u * 2048);
    std::vector<float> mix(bytes.size() / 4);
    std::memcpy(mix.data(), bytes.data(), mix.size() * 4);
    float peakLeft = 0, peakRight = 0;
    // Skips the first block, where the source fades in, and stops after one second, the length of
    // the tone.
    for (size_t i = 2 * kBlockFrames; i + 1 < mix.size() && i < 2 * 48000; i += 2) {
        peakLeft = std::max(peakLeft, std::fabs(mix[i]));
        peakRight = std::max(peakRight, std::fabs(mix[i + 1]));
    }
    EXPECT_NEAR(peakLeft, 0.5f, 0.01f) << "the tone, panned left";
    EXPECT_EQ(peakRight, 0.0f);
}

} // namespace
