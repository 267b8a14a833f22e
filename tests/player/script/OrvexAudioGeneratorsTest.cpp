// Generator buses over the game's Orvex classes derived from AudioSource, on machine code and
// interpreted: a bus renders what FillBuffer writes, a clone gets its own object, a failing
// FillBuffer hands on what it wrote before the failure, classes that are missing or cannot fill
// give no generator, and nothing outlives the buses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/bus/BusFactory.h"
#include "audio/bus/GeneratorBus.h"
#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "player/script/OrvexPlayerNatives.h"
#include "player/script/TPlayerAudioGenerators.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/BuiltinLibrary.h"
#include "script/orvex/library/GameScripts.h"
#include "script/orvex/runtime/ScriptGuard.h"
#include "tests/platform/LogRecorder.h"
#include "tests/player/script/OrvexGameUnits.h"
#include "tests/player/script/OrvexPlayerFixture.h"

namespace {

using soundengine::AudioBus;
using soundengine::AudioGeneratorFactory;
using soundengine::CreateBusFromText;

// Tone fills all it is asked for. Stutter writes two samples, then calls through a null reference,
// so its write to buffer[2] is not reached. Plain does not derive from AudioSource and has no
// FillBuffer.
constexpr const char* Generators = R"(class Tone : AudioSource {
    Tone() {}
    override void FillBuffer(float[] buffer, int count) {
        for (int i = 0; i < count; i++) { buffer[i] = 0.25; }
    }
}
class Stutter : AudioSource {
    Stutter() {}
    override void FillBuffer(float[] buffer, int count) {
        buffer[0] = 0.75; buffer[1] = 0.75;
        Tone none = null; none.FillBuffer(buffer, count);
        buffer[2] = 0.75;
    }
}
class Plain { Plain() {} }
)";

// The parameter is the interpreter mode: each test runs once with false, on machine code, and once
// with true, interpreted.
class OrvexAudioGenerators : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        InstallOrvexPlayerNatives();
        RegisterBuiltinLibrary(game);
        SetScriptInterpreterMode(GetParam());
        const TQelObjRef container = game.CreateObject(TableId::BlockContainers, game.GetGameObject(),
                                                       XmlId::GameBlockContainers, false);
        container.SetString(XmlId::BlockContainerCode, Utf8ToWxString(OrvexGameUnit("-p", Generators)), 0);
        CompileGameScripts({container});
        // The baseline is taken with the scripts loaded and before any generator exists, so the
        // difference from it is what the generators hold. TearDown compares before unloading for
        // the same reason.
        live = LiveScriptObjects();
        AudioGeneratorFactory::Install(&generators);
    }
    void TearDown() override {
        // The factory pointer refers to a fixture member and must not outlast it. The buses are
        // locals of the tests, so they are already destroyed when the objects are counted.
        AudioGeneratorFactory::Install(nullptr);
        EXPECT_EQ(LiveScriptObjects(), live);
        UnloadGameScripts();
        // The mode is a global setting, so it is put back for the tests that follow.
        SetScriptInterpreterMode(false);
        ReleaseBuiltinLibraryProject();
        ReleaseOrvexPlayerNatives();
    }

    TQuelvarineGame game;
    TPlayerAudioGenerators generators;
    int64_t live = 0;
};

TEST_P(OrvexAudioGenerators, ABusRendersWhatItsScriptObjectFills) {
    ASSERT_EQ(CompiledGameUnits(), 1);
    std::unique_ptr<AudioBus> bus = CreateBusFromText("[{'type':'gen','src':'Tone'}]", {}, nullptr);
    ASSERT_TRUE(bus);
    // The static_cast is unchecked and relies on the 'gen' type in the text making a GeneratorBus.
    ASSERT_NE(static_cast<soundengine::GeneratorBus&>(*bus).generator, nullptr);
    // The cost of one bus is measured, not assumed, so the check on the clone holds however many
    // script objects a generator needs.
    const int64_t perBus = LiveScriptObjects() - live;
    EXPECT_GT(perBus, 0);
    std::vector<float> out(2048, 0.0f);
    EXPECT_EQ(bus->Render(out.data(), 2048), 2048);
    EXPECT_EQ(out.front(), 0.25f);
    EXPECT_EQ(out.back(), 0.25f);
    // A clone makes its own script object.
    std::unique_ptr<AudioBus> copy = bus->Clone();
    ASSERT_NE(static_cast<soundengine::GeneratorBus&>(*copy).generator, nullptr);
    EXPECT_EQ(LiveScriptObjects() - live, 2 * perBus);
    // Cleared first, so that the 0.25 read at index 511 can come only from the clone's render.
    std::fill(out.begin(), out.end(), 0.0f);
    EXPECT_EQ(copy->Render(out.data(), 512), 512);
    EXPECT_EQ(out[511], 0.25f);
}

TEST_P(OrvexAudioGenerators, AFailingFillHandsOnWhatItWroteFirst) {
    std::unique_ptr<soundengine::AudioGenerator> stutter = generators.Create("Stutter");
    ASSERT_NE(stutter, nullptr);
    LogRecorder log(LOG_ERROR);
    // The -1 fill tells untouched samples from written ones. The six zeros expected after the two
    // 0.75 values show that Generate hands on all 8 samples of the script's array, not just those
    // set before the failure.
    std::vector<float> samples(8, -1.0f);
    stutter->Generate(samples.data(), 8);
    EXPECT_EQ(samples, (std::vector<float>{0.75f, 0.75f, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(log.Matching("nullcheck fail").size(), 1u);
    // The count is held to the array's 2050 floats.
    std::vector<float> many(3000, -1.0f);
    // Of the 3000 samples asked for, indices 0 to 2049 are overwritten, with zeros after the first
    // two, and from 2050 on the caller's -1 stays.
    stutter->Generate(many.data(), 3000);
    EXPECT_EQ(many[2049], 0.0f);
    EXPECT_EQ(many[2050], -1.0f);
}

TEST_P(OrvexAudioGenerators, ClassesThatCannotFillGiveNoGenerator) {
    LogRecorder log(LOG_WARNING);
    // Missing is not declared at all, Plain has the wrong base, and AudioSource is only the base
    // class itself.
    for (const char* name : {"Missing", "Plain", "AudioSource", ""})
        EXPECT_EQ(generators.Create(name), nullptr) << name;
    // An unknown class does not stop the bus from being made: it exists without a generator, and
    // Render reports 0 samples.
    std::unique_ptr<AudioBus> silent = CreateBusFromText("[{'type':'gen','src':'Missing'}]", {}, nullptr);
    ASSERT_TRUE(silent);
    float out[64] = {};
    EXPECT_EQ(silent->Render(out, 64), 0);
    EXPECT_FALSE(log.Matching("generator class 'Missing' is not compiled").empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, OrvexAudioGenerators, testing::Values(false, true), OrvexModeName);

} // namespace
