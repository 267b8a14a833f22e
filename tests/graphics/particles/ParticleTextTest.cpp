// The particle text format: written by the serialisers, evaluated by Lua 5.4 and read back;
// the editor's default system; the messages of unknown keys and types.
#include "graphics/particles/ParticleTableReader.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include "graphics/particles/EmitterShapes.h"
#include "graphics/particles/ImageEmitter.h"
#include "tests/platform/LogRecorder.h"

namespace {

// Curve lists alternate time and value. Ranged keys hold the minimum's pairs and then the
// maximum's, so size = {0,10,0,30} means 10 to 30 at time 0.
const char* kEditorDefault =
    "{creationRate = 100, maximum = 70000, transferMode = \"blend\", images = {}, imageChoice = \"rnd\", "
    "emitter = {emitterType = \"point\", center = {940,540}, length = 1000, angle = 0.0, emissionDirection = "
    "{0,0,0,3.14}, visibility = {0,0.6,0,0.9}, velocity = {0,0.2,0,3}, life = {0,5,0,6}, size = {0,10,0,30}, "
    "weight = {0,0,0,0}, spin = {0,0,0,0}, rotation = {0,0,0,6.28}, angularVelocity = {0,0.0,0,0.0}, "
    "motionRandomness = {0,0,0,0}, velocityOverLife = {0,1}, angularVelocityOverLife = {0,1}, "
    "motionRandomnessOverLife = {0,1}, sizeOverLife = {0,1}, spinOverLife = {0,1}, weightOverLife = {0,1}, "
    "numberOfEmitted = {0,5}, visibilityOverLife = {0,0, 0.1,1, 0.9,1, 1,0}, colorOverLife = {0, 0xffffff}}}";

// Each test gets its own Lua state, which must live as long as any value read from it is still on
// the stack.
class ParticleTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = luaL_newstate();
        // The libraries are needed by the chunk that calls setmetatable and names error.
        luaL_openlibs(state);
    }
    void TearDown() override { lua_close(state); }
    // Runs the text as a Lua table constructor and builds a system from the resulting table. The
    // caller owns the system and gets null if the reader refuses the value; the table itself is
    // popped before returning.
    std::unique_ptr<TParticles> Parse(const std::string& text) {
        const std::string chunk = "return " + text;
        EXPECT_EQ(luaL_loadstring(state, chunk.c_str()), LUA_OK) << lua_tostring(state, -1) << "\n" << text;
        EXPECT_EQ(lua_pcall(state, 0, 1, 0), LUA_OK);
        auto system = CreateParticleSystem(state, -1);
        lua_pop(state, 1);
        EXPECT_EQ(lua_gettop(state), 0);
        return system;
    }
    lua_State* state = nullptr;
};

TEST_F(ParticleTextTest, EditorDefaultReads) {
    LogRecorder log;
    auto system = Parse(kEditorDefault);
    ASSERT_TRUE(system);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(system->maximum, 70000);
    EXPECT_EQ(system->creationRate, 100);
    EXPECT_FALSE(system->additive);
    EXPECT_TRUE(system->randomImage);
    // The emitterType string selects the class, which only a cast can show.
    ASSERT_TRUE(dynamic_cast<PointEmitter*>(system->emitter.get()));
    const Emitter& e = *system->emitter;
    EXPECT_EQ(e.centerX, 940);
    EXPECT_EQ(e.centerY, 540);
    EXPECT_EQ(e.emissionDirection.minimum.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(e.emissionDirection.maximum.Evaluate(0), 3.14f);
    EXPECT_EQ(e.visibilityOverLife.times, (std::vector<float>{0, 0.1f, 0.9f, 1}));
    EXPECT_EQ(e.colorOverLife.colors, (std::vector<uint32_t>{0xffffff}));
    // A curve with the single pair (0, 5) yields 5 at every time, so 0.3 does not need a second
    // key.
    EXPECT_EQ(e.numberOfEmitted.Evaluate(0.3f), 5);
}

TEST_F(ParticleTextTest, SerialiseThenParseReproducesEveryKey) {
    TParticles system;
    system.warmup = 0;
    system.creationRate = 7;
    system.maximum = 300;
    // Linux file names may hold any control character; a digit after one stays a digit.
    system.imagePaths = {"pics\\spark.png", "a\"b.png", "cr\rx\x01" "7\tz\n\x7f.png"};
    system.imageDuration = 0.25;
    auto emitter = std::make_unique<CircleEmitter>();
    emitter->centerX = 1.5f;
    emitter->centerY = -2;
    emitter->loops = 3;
    emitter->length = 4;
    emitter->angle = 0.5f;
    emitter->sizeX = 6;
    emitter->sizeY = 7;
    emitter->radius = 8;
    emitter->innerRadius = 2;
    emitter->duration = 2.5f;
    emitter->directionToRotation = true;
    emitter->directionToRotationOffset = 0.125f;
    // The two curves differ in length on purpose: two pairs, the separator and one pair make seven
    // numbers, which halving could not divide correctly.
    emitter->life.minimum = ParticleCurve{{1, 2}, {0, 1}};
    emitter->life.maximum = ParticleCurve{{3}, {0.5f}};
    emitter->spin.minimum = ParticleCurve{{0.1f}, {0}}; // maximum left empty
    emitter->sizeOverLife = ParticleCurve{{1, 0.5f}, {0, 1}};
    emitter->colorOverLife = ParticleColorCurve{{0, 1}, {0xff00ff, 0x123456}};
    system.emitter = std::move(emitter);
    std::string text;
    system.Serialize(text);
    // The curve lists its values first, but the text puts the time first: value 0.1 at time 0
    // becomes 0.000000,0.100000. The separator is written even with nothing after it, which makes
    // the count odd and lets the empty maximum survive.
    EXPECT_NE(text.find(",spin={0.000000,0.100000,-10000,}"), std::string::npos) << text;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("{warmup=0,creationRate=7,maximum=300,transferMode=\"add\",images={", 0), 0u);

    LogRecorder log;
    auto back = Parse(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
    EXPECT_EQ(back->imagePaths, system.imagePaths);
    ASSERT_TRUE(dynamic_cast<CircleEmitter*>(back->emitter.get()));
    EXPECT_TRUE(back->emitter->spin.maximum.times.empty());
    std::string again;
    back->Serialize(again);
    // Comparing the two texts covers the keys not checked one by one: a value lost in reading
    // would come back as the default and change the text wherever the two differ.
    EXPECT_EQ(again, text);
}

TEST_F(ParticleTextTest, ImageEmitterHeaderAndPairSplits) {
    auto image = std::make_unique<ImageEmitter>();
    image->imagePath = "fx\\mask.png";
    image->imageMode = ImageEmitter::MODE_COLOR;
    std::string text;
    image->Serialize(text);
    // The path's single backslash is doubled in the text, and doubled once more in this literal.
    // The qelpath: prefix exists only in the text; the path read back below is without it.
    EXPECT_EQ(text.rfind("{emitterType=\"image\",image=\"qelpath:fx\\\\mask.png\",imageType=\"color\",center={", 0), 0u);
    auto system = Parse("{emitter=" + text + "}");
    auto* back = dynamic_cast<ImageEmitter*>(system->emitter.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->imagePath, "fx\\mask.png");
    EXPECT_EQ(back->imageMode, ImageEmitter::MODE_COLOR);

    // Odd counts split at the first -10000; even counts in half.
    system = Parse("{emitter={emitterType='basic', life={0,1,-10000,0,2,1,3}, size={0,1,5,6,0,2,5,7}}}");
    // Life has seven numbers, one pair before the separator and two after it. Size has eight and
    // no separator, so the first four give (0, 1) and (5, 6), the last four (0, 2) and (5, 7).
    EXPECT_EQ(system->emitter->life.minimum.values, (std::vector<float>{1}));
    EXPECT_EQ(system->emitter->life.maximum.values, (std::vector<float>{2, 3}));
    EXPECT_EQ(system->emitter->size.minimum.values, (std::vector<float>{1, 6}));
    EXPECT_EQ(system->emitter->size.maximum.times, (std::vector<float>{0, 5}));
}

TEST_F(ParticleTextTest, UnknownKeysTypesAndBadValuesAreLogged) {
    LogRecorder log;
    // An unknown emitter type costs only the emitter: the system is still created, and its other
    // keys are read.
    auto system = Parse("{maximum=5, sparkle=1, emitter={emitterType='fountain', center={1,2}}}");
    ASSERT_TRUE(system);
    EXPECT_FALSE(system->emitter);
    EXPECT_EQ(log.Matching("no emittertype fountain").size(), 1u);
    EXPECT_EQ(log.Matching("no field sparkle in particle system").size(), 1u);
    // A system without emitter updates and draws without effect.
    system->Update();
    EXPECT_EQ(system->livingCount, 0);

    // Each of the four keys fails differently: three numbers for a centre, a string for a curve,
    // an unknown name, and a number for a list.
    system = Parse("{emitter={emitterType='point', center={1,2,3}, life='long', wind=3}, images=4}");
    ASSERT_TRUE(system->emitter);
    EXPECT_EQ(system->emitter->centerX, 0);
    // The recorder still holds the lines of the first text, so a count of one also shows that the
    // center inside the refused fountain table was not logged.
    for (const char* key : {"center", "life", "wind", "images"})
        EXPECT_EQ(log.Matching(std::string("no field ") + key + " in particle system").size(), 1u) << key;
    // Metatables are not consulted: a raising __index cannot jump through the reader.
    ASSERT_EQ(luaL_dostring(state, "return setmetatable({}, {__index = function() error('x') end})"), LUA_OK);
    EXPECT_TRUE(CreateParticleSystem(state, -1));
    // A value that is not a table gives null instead of an empty system. It stays on the stack, as
    // does the table before it, until lua_close.
    lua_pushinteger(state, 4);
    EXPECT_FALSE(CreateParticleSystem(state, -1));
}

// Lua wraps an oversized hexadecimal literal to a huge negative number; emission rates far past
// either end of the int32 range are clamped, not cast.
uint64_t clockNow = 1000;
// Every read moves the time on by 17 ms, so successive updates see time pass without waiting.
uint64_t StepClock() {
    return clockNow += 17;
}

TEST_F(ParticleTextTest, EmissionRatesOutOfRangeAreClamped) {
    TParticles::SetClock(StepClock);
    const struct {
        const char* rate;
        int32_t living;
    } cases[] = {{"0xffDDDDDDDDDDDfff", 0}, {"-1e30", 0}, {"1e30", 20}, {"0/0", 0}};
    // The rate 1e30 must fill the system to its maximum of 20 and no further, while the negative
    // rates and the NaN from 0/0 must create nothing.
    for (const auto& c : cases) {
        auto system =
            Parse(std::string(
                      "{maximum=20, creationRate=1000, emitter={emitterType=\"point\",numberOfEmitted={0,") +
                  c.rate + "}}}");
        ASSERT_TRUE(system && system->emitter) << c.rate;
        for (int i = 0; i < 3; ++i)
            system->Update();
        EXPECT_EQ(system->livingCount, c.living) << c.rate;
    }
    // The clock is set for the whole class, not for one system, so it has to be put back for later
    // tests.
    TParticles::SetClock(nullptr);
}

// A warm-up runs one step of 16 ms per count, up to the editor's largest count (360): a text that
// asked for a billion steps held its reader for minutes. The count itself stays as it was read.
uint64_t clockReads = 0;
// Time stands still here; only the number of reads matters, because the steps taken can be worked
// out from it.
uint64_t CountedClock() {
    ++clockReads;
    return 1000;
}

TEST_F(ParticleTextTest, WarmUpRunsAtMostTheEditorsLargestCountOfSteps) {
    TParticles::SetClock(CountedClock);
    // One read when the system is made, then two a step: the step's start and its update.
    const struct {
        const char* warmup;
        uint64_t steps;
    } cases[] = {{"0", 0}, {"60", 60}, {"360", 360}, {"361", 360}, {"1133333330", 360}, {"-5", 0}};
    for (const auto& c : cases) {
        // The counter is global and would otherwise carry over the reads of the previous case.
        clockReads = 0;
        auto system = Parse(std::string("{warmup=") + c.warmup + ", emitter={emitterType=\"point\"}}");
        ASSERT_TRUE(system) << c.warmup;
        // A warm-up of 60 gives 1 + 2 * 60 = 121 reads; 360, 361 and 1133333330 all give 721, and
        // -5 gives the single read of creation.
        EXPECT_EQ(clockReads, 1 + 2 * c.steps) << c.warmup;
        EXPECT_EQ(std::to_string(system->warmup), c.warmup);
    }
    TParticles::SetClock(nullptr);
}

} // namespace
