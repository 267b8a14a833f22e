// Rendering of source buses: exact reproduction, pitch, loops and automation mappings.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "audio/bus/AudioMixer.h"
#include "audio/bus/AudioSourceBus.h"
#include "audio/bus/AutomationMapping.h"
#include "audio/bus/PlayerModeFlag.h"
#include "audio/bus/SoundFileCache.h"
#include "tests/audio/engine/SoundFixtures.h"
#include "tests/platform/LogRecorder.h"
#include "tests/platform/TempFolder.h"

namespace {

// Writes small 16-bit WAV files to a temporary folder, plays them through a source bus and
// compares the rendered floats with the samples that went in. Wave makes a file and returns the
// path for SetSource, and RenderAll then drains the bus block by block. The later tests need no
// sound file: one plugs in a source that fails, the others set up mixers and automations directly.
// Player mode is on for the fixture's tests and is switched off again afterwards, because the flag
// and the file cache outlive a single test.
std::string Samples(const std::vector<int16_t>& values) {
    return std::string(reinterpret_cast<const char*>(values.data()), values.size() * 2);
}

class ProcessingTest : public ::testing::Test {
protected:
    ProcessingTest() { soundengine::SetPlayerModeFlag(true); }
    // This body runs before the folder member is destroyed, so the cache drops its files before
    // the folder goes.
    ~ProcessingTest() override {
        soundengine::SetPlayerModeFlag(false);
        soundengine::SoundFileCache::Instance().Clear();
    }
    std::string Wave(const std::string& name, int16_t channels, uint32_t rate, const std::vector<int16_t>& values) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a bus opens it.
        std::ofstream(folder.Os(name), std::ios::binary) << MakeWave(1, channels, rate, 16, Samples(values));
        return folder.Engine(name).ToUtf8();
    }
    // Renders blocks of 2048 values until the bus ends; every value produced.
    static std::vector<float> RenderAll(soundengine::AudioBus& bus) {
        std::vector<float> all;
        float block[2048];
        // The guard turns a bus that never ends into a finite run instead of a hang.
        for (int guard = 0; guard < 10000; ++guard) {
            std::fill(block, block + 2048, 0.0f);
            const int32_t n = bus.Render(block, 2048);
            all.insert(all.end(), block, block + n);
            // A short block marks the end: 10000 values come as four full blocks and one of 1808.
            // With monoOutput the bus returns 1024 for a full block, so this loop would stop too
            // early there.
            if (n < 2048) break;
        }
        return all;
    }

    TempFolder folder;
};

// Values start at -30000, rise by 37 and wrap below 30000, so they fit 16 bits: value 1621 is
// 29977 and value 1622 is -29986. Neighbours always differ, so a shifted or repeated frame shows.
std::vector<int16_t> Ramp(int frames, int channels) {
    std::vector<int16_t> values;
    for (int i = 0; i < frames * channels; ++i)
        values.push_back(static_cast<int16_t>((i * 37) % 60000 - 30000));
    return values;
}

TEST_F(ProcessingTest, NeutralSourceReproducesItsSamples) {
    for (int16_t channels : {1, 2}) {
        const std::vector<int16_t> values = Ramp(5000, channels);
        soundengine::AudioSourceBus bus;
        bus.SetSource(Wave("ramp" + std::to_string(channels) + ".wav", channels, 44100, values));
        ASSERT_TRUE(bus.dataSource);
        const std::vector<float> out = RenderAll(bus);
        // Mono gives 10000 values too, since each source frame is rendered to both output
        // channels.
        ASSERT_EQ(out.size(), 10000u) << channels;
        for (size_t frame = 0; frame < 5000; ++frame)
            for (int ch = 0; ch < 2; ++ch) {
                const int16_t sample = values[frame * channels + (channels == 2 ? ch : 0)];
                // The comparison is exact, so the bus must scale by this same float without any
                // further rounding.
                ASSERT_EQ(out[frame * 2 + ch], sample * 3.0518509e-05f) << channels << " " << frame;
            }
    }
}

TEST_F(ProcessingTest, OneValueAndMonoOutput) {
    soundengine::AudioSourceBus bus;
    bus.SetSource(Wave("mono.wav", 1, 44100, Ramp(3000, 1)));
    float value = 5;
    // One value cannot hold a stereo frame. The first sample is -30000, so the 0 expected below is
    // silence and not audio.
    EXPECT_EQ(bus.Render(&value, 1), 1);
    EXPECT_EQ(value, 0);
    bus.monoOutput = true;
    float block[2048];
    // The three calls return 1024 + 1024 + 952 = 3000 frames, which also proves that the one-value
    // call above consumed nothing.
    EXPECT_EQ(bus.Render(block, 2048), 1024);
    EXPECT_EQ(bus.Render(block, 2048), 1024);
    EXPECT_EQ(bus.Render(block, 2048), 3000 - 2048); // ends: frames, one value each
    soundengine::AudioSourceBus none;
    EXPECT_EQ(none.Render(block, 2048), 0);
}

TEST_F(ProcessingTest, LoopsTwoPlaysThreeTimes) {
    const std::vector<int16_t> values = Ramp(1500, 1);
    soundengine::AudioSourceBus bus;
    bus.SetSource(Wave("loop.wav", 1, 44100, values));
    bus.looping = true;
    // The count is of repeats after the first pass: 1500 frames are heard three times, 4500 in
    // all.
    bus.loops = 2;
    const std::vector<float> out = RenderAll(bus);
    ASSERT_EQ(out.size(), 2u * 4500);
    // Frame 1500 must equal sample 0 exactly, so the seam may hold neither a gap nor a blended
    // value.
    for (size_t frame = 0; frame < 4500; ++frame)
        ASSERT_EQ(out[frame * 2], values[frame % 1500] * 3.0518509e-05f) << frame;
    EXPECT_EQ(bus.loopCounter, 2);
}

TEST_F(ProcessingTest, PitchTwelveDoublesTheFrequency) {
    std::vector<int16_t> sine;
    for (int i = 0; i < 44100; ++i)
        sine.push_back(static_cast<int16_t>(16000 * std::sin(2 * M_PI * 441 * i / 44100.0)));
    soundengine::AudioSourceBus bus;
    bus.SetSource(Wave("sine.wav", 1, 44100, sine));
    bus.pitch = 12;
    const std::vector<float> out = RenderAll(bus);
    EXPECT_NEAR(static_cast<double>(out.size()), 44100.0, 8); // half the frames, two values each
    std::vector<int16_t> left;
    for (size_t i = 0; i < out.size(); i += 2)
        left.push_back(static_cast<int16_t>(std::lround(out[i] * 32767)));
    std::ofstream(folder.Os("out.wav"), std::ios::binary) << MakeWave(1, 1, 44100, 16, Samples(left));
    // sox prints its statistics to standard error, hence the redirection into the pipe. If no line
    // matches, frequency stays 0 and the last check fails.
    FILE* pipe = popen(("sox " + folder.Os("out.wav") + " -n stat 2>&1").c_str(), "r");
    ASSERT_TRUE(pipe);
    char line[256];
    double frequency = 0;
    while (fgets(line, sizeof line, pipe))
        if (std::sscanf(line, "Rough frequency: %lf", &frequency) == 1) break;
    pclose(pipe);
    EXPECT_NEAR(frequency, 882, 9);
}

TEST_F(ProcessingTest, ExtremePitchesClampTheStep) {
    soundengine::AudioSourceBus bus;
    bus.SetSource(Wave("short.wav", 1, 44100, Ramp(100, 1)));
    bus.pitch = -100;
    float block[2048];
    bus.Render(block, 2048);
    // Twelve steps double the rate, so -100 would give 2^(-100/12), about 0.003, which is raised
    // to 0.01.
    EXPECT_EQ(bus.effectivePitch, 0.01f);
    soundengine::AudioSourceBus fast;
    fast.SetSource(Wave("fast.wav", 1, 44100, Ramp(100000, 1)));
    // rate x pitch / 44100 > 255: the step is 255 frames, so a chunk of 1024 source frames
    // gives five frames.
    fast.pitch = 100;
    // The integer division gives 976 values, and the tolerance of 4 allows two stereo frames
    // either way. The block is large enough for the whole file to end in one call.
    EXPECT_NEAR(fast.Render(block, 2048), 2 * 5 * 100000 / 1024, 4);
}

// A source whose every read fails.
class BrokenSource : public soundengine::AudioDataSource {
public:
    bool Open(const uint8_t*, int64_t) override { return true; }
    int32_t Seek(int64_t) override { return 0; }
    int64_t GetPosition() override { return 0; }
    int64_t GetDuration() override { return 0; }
    int32_t Read(uint8_t*, int32_t) override { return -0x2a; }
    std::string Describe() override { return "broken"; }
};

TEST_F(ProcessingTest, DecodingErrorsEndTheDataAndAreLogged) {
    soundengine::AudioSourceBus bus;
    bus.path = "bad.ogg";
    // The source is plugged in without SetSource, so the path, channel count and sample rate are
    // filled in by hand.
    bus.dataSource = std::make_unique<BrokenSource>();
    bus.dataSource->channels = 2;
    bus.sampleRate = 44100;
    LogRecorder log;
    float block[2048];
    EXPECT_EQ(bus.Render(block, 2048), 0);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // -0x2a printed as an unsigned 32-bit number is ffffffd6. A single line means the failed read
    // is not reported repeatedly.
    EXPECT_EQ(lines[0], "got error ffffffd6 while decoding bad.ogg");
}

TEST(MixerUpdateTest, AutomationAndTheParentChain) {
    soundengine::AudioMixer root;
    root.volume = -6;
    root.pitch = 2;
    root.lpf = 30;
    auto child = std::make_unique<soundengine::AudioMixer>();
    child->parent = &root;
    child->hpf = 10;
    soundengine::Automation silence;
    silence.value = 0;
    silence.parameter = 0; // volume, mapping 1:1
    child->automations.push_back(silence);
    soundengine::Automation send;
    send.value = 3;
    send.parameter = 13; // scale of a send the mixer does not have
    // No expectation looks at this one; Update just has to get through it.
    child->automations.push_back(send);
    // The pointer is taken before the move, which leaves child null; root owns the mixer from then
    // on.
    soundengine::AudioMixer* c = child.get();
    root.children.push_back(std::move(child));
    // Only the root is updated, so the child's values below come from the walk through children.
    root.Update();
    EXPECT_NEAR(root.effectiveGain, 0.501187f, 1e-5);
    // A linear value of 0 becomes minus infinity in decibels, and that must end as a gain of
    // exactly 0, not as NaN.
    EXPECT_TRUE(std::isinf(c->volume) && c->volume < 0);
    EXPECT_EQ(c->effectiveGain, 0.0f);
    EXPECT_EQ(c->effectivePitch, 2.0f);
    EXPECT_EQ(c->effectiveLpf, 30.0f);
    EXPECT_EQ(c->effectiveHpf, 10.0f);
}

TEST(AutomationMappingTest, MappingTable) {
    const struct {
        int32_t mapping;
        float value;
        float expected;
    } cases[] = {{1, 20, 10}, {1, -6.0206f, 0.5f}, {2, 0.3f, 0.3f}, {3, 0.25f, 0.5f},
                 {4, 50, 0.5f}, {5, 0.5f, 50}, {9, 0.7f, 0.7f}};
    // Mapping 1 turns decibels into gain, so 20 gives 10^(20/20) = 10. Mapping 9 returns its value
    // unchanged.
    for (const auto& c : cases) {
        soundengine::Automation automation;
        automation.mapping = c.mapping;
        automation.value = c.value;
        EXPECT_NEAR(MapAutomation(automation), c.expected, 1e-4) << c.mapping;
    }
    soundengine::Automation curve;
    curve.mapping = 0;
    curve.curvePositions = {0, 1, 1, 3};
    curve.curveValues = {0, 2, 4, 8};
    // Position 1 occurs twice, which makes a jump from 2 to 4. Exactly at 1 the earlier value
    // counts, and 2 lies halfway from 4 to 8, giving 6. Before the first point the first segment's
    // slope of 2 continues, so -1 gives -2; past the end the last value holds.
    const float points[][2] = {{-1, -2}, {0.5f, 1}, {1, 2}, {2, 6}, {5, 8}};
    for (const auto& p : points) {
        curve.value = p[0];
        EXPECT_FLOAT_EQ(MapAutomation(curve), p[1]) << p[0];
    }
    // Only the positions are emptied; the four values left behind must not be used.
    curve.curvePositions.clear();
    EXPECT_EQ(MapAutomation(curve), 0);
}

} // namespace
