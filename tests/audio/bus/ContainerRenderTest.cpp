// What containers and generators render: gain ramps, pan factors, sample-accurate
// sequences, tracks, and generator buses with a stand-in script runtime.
#include <gtest/gtest.h>

#include "audio/bus/BusFactory.h"
#include "audio/bus/GeneratorBus.h"
#include "audio/bus/MixBus.h"
#include "audio/bus/RandomBus.h"
#include "audio/bus/SyncBus.h"

namespace {

// A leaf that renders ones for a number of values (-1: without end).
class OnesBus : public soundengine::AudioBus {
public:
    explicit OnesBus(int32_t length) : soundengine::AudioBus(soundengine::kSoundBus), left(length) {}
    int32_t Render(float* buffer, int32_t count) override {
        const int32_t n = left < 0 ? count : std::min(count, left);
        std::fill(buffer, buffer + n, 1.0f);
        if (left >= 0) left -= n;
        return n;
    }
    void UpdateValues() override {}
    std::unique_ptr<soundengine::AudioBus> Clone() const override {
        auto copy = std::make_unique<OnesBus>(left);
        CopyBusSettings(*copy, *this);
        return copy;
    }
    int32_t left;
};

TEST(ContainerRenderTest, MixBusRampsAndPansItsChildren) {
    soundengine::MixBus mix;
    auto child = std::make_unique<OnesBus>(-1);
    child->pan = 0.5f;
    child->parent = &mix;
    mix.children.push_back(std::move(child));
    float out[512] = {};
    EXPECT_EQ(mix.Render(out, 512), 512);
    EXPECT_EQ(out[0], 0.0f);                   // the ramp starts at the applied gain 0
    EXPECT_FLOAT_EQ(out[64], 0.5f * 64 / 128); // left: 1 - 0.5
    EXPECT_FLOAT_EQ(out[65], 65.0f / 128);     // right: 1
    EXPECT_FLOAT_EQ(out[300], 0.5f);
    EXPECT_FLOAT_EQ(out[301], 1.0f);
    EXPECT_EQ(mix.children[0]->appliedGain, 1.0f);
}

TEST(ContainerRenderTest, SampleAccurateSequencesFillTheBlock) {
    soundengine::RandomBus bus;
    bus.random = false;
    bus.continuous = true;
    bus.continuousType = 2;
    bus.objectId = 901;
    for (int i = 0; i < 2; ++i)
        bus.children.push_back(std::make_unique<OnesBus>(300));
    bus.startPending = true;
    bus.initialDelay = 0;
    float out[2048] = {};
    EXPECT_EQ(bus.Render(out, 2048), 2048);
    for (int k = 0; k < 2048; ++k)
        ASSERT_EQ(out[k], 1.0f) << k;

    // Not continuous: the bus ends with its child.
    soundengine::RandomBus once;
    once.children.push_back(std::make_unique<OnesBus>(300));
    float block[2048] = {};
    EXPECT_EQ(once.Render(block, 2048), 300);

    // Children that give nothing do not hold the bus in one block forever.
    soundengine::RandomBus silent;
    silent.continuous = true;
    silent.continuousType = 2;
    silent.children.push_back(std::make_unique<OnesBus>(0));
    EXPECT_EQ(silent.Render(block, 2048), 2048);
}

TEST(ContainerRenderTest, SyncTracksStartOnTheirTimeline) {
    soundengine::SyncBus bus;
    bus.children.push_back(std::make_unique<OnesBus>(-1));
    bus.tracks.push_back({0.01, 1.0, 0, 0, 0});
    float out[2048] = {};
    EXPECT_EQ(bus.Render(out, 2048), 2048); // 0 .. 0.023 s covers the start at 0.01 s
    ASSERT_EQ(bus.playing.size(), 1u);
    EXPECT_FLOAT_EQ(out[1000], 1.0f);
    for (int i = 0; i < 45; ++i)
        bus.Render(out, 2048);
    EXPECT_TRUE(bus.playing.empty()); // its length has passed
    EXPECT_EQ(bus.Render(out, 2048), 0);
}

} // namespace


namespace {

// Stands in for the script runtime: the class "Half" fills 0.5, any other class is missing.
class HalfGenerator : public soundengine::AudioGenerator {
public:
    void Generate(float* samples, int32_t count) override { std::fill(samples, samples + count, 0.5f); }
};

class FakeGeneratorFactory : public soundengine::AudioGeneratorFactory {
public:
    std::unique_ptr<soundengine::AudioGenerator> Create(const std::string& className) override {
        if (className != "Half") return nullptr;
        return std::make_unique<HalfGenerator>();
    }
};

TEST(ContainerRenderTest, GeneratorsRenderOnTheMainThreadSide) {
    FakeGeneratorFactory factory;
    soundengine::AudioGeneratorFactory::Install(&factory);
    std::unique_ptr<soundengine::AudioBus> bus =
        soundengine::CreateBusFromText("[{'type':'gen','src':'Half'}]", {}, nullptr);
    std::unique_ptr<soundengine::AudioBus> missing =
        soundengine::CreateBusFromText("[{'type':'gen','src':'Nope'}]", {}, nullptr);
    soundengine::AudioGeneratorFactory::Install(nullptr);
    ASSERT_TRUE(bus);
    EXPECT_EQ(bus->sampleRate, 44100);
    float out[2048] = {};
    EXPECT_EQ(bus->Render(out, 2048), 2048); // never ends
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(out[2047], 0.5f);
    EXPECT_EQ(missing->Render(out, 2048), 0);

    soundengine::MixBus mix;
    mix.children.push_back(std::make_unique<OnesBus>(-1));
    EXPECT_FALSE(mix.RendersOnMainThread());
    mix.children.push_back(nullptr); // an empty position is skipped
    mix.children.push_back(std::move(bus));
    EXPECT_TRUE(mix.RendersOnMainThread());
}

} // namespace
