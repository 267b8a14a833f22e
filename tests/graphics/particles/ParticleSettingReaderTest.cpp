/*
 * Checks how single Lua values become particle settings. Each test evaluates a short Lua
 * expression in a bare state and hands the result to ApplyParticleSetting under a key, then
 * compares the fields of the system or its emitter. Keys or values that do not fit are checked
 * through the recorded log lines, whose order counts.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include "graphics/particles/ParticleSettingReader.h"
#include "graphics/particles/TParticles.h"
#include "tests/platform/LogRecorder.h"

namespace {

// The fixture's system gets an emitter because many keys write to it; the last test builds a
// system without one.
class ParticleSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = luaL_newstate();
        system.emitter = std::make_unique<Emitter>();
    }
    void TearDown() override { lua_close(state); }
    // Evaluates the Lua expression and applies it under the key.
    void Set(TParticles& target, const char* key, const char* expression) {
        // The leading return turns the expression into a chunk that leaves its value on the stack,
        // where index -1 finds it.
        const std::string chunk = std::string("return ") + expression;
        ASSERT_EQ(luaL_loadstring(state, chunk.c_str()), LUA_OK);
        ASSERT_EQ(lua_pcall(state, 0, 1, 0), LUA_OK);
        ApplyParticleSetting(state, target, key, -1);
        lua_pop(state, 1);
        // With the value popped the stack must be empty, so a reader that leaves something behind
        // fails here for any key.
        EXPECT_EQ(lua_gettop(state), 0);
    }
    void Set(const char* key, const char* expression) { Set(system, key, expression); }

    lua_State* state = nullptr;
    TParticles system;
};

} // namespace

TEST_F(ParticleSettingTest, NumbersConvertPerKey) {
    // Fractions are treated per key: loops cuts 2.9 to 2, creationRate ends at 0 for 2.5, and
    // warmup takes 4.0 as 4.
    Set("loops", "2.9");
    Set("creationRate", "2.5");
    Set("maximum", "300");
    Set("warmup", "4.0");
    Set("shader", "-2");
    Set("radius", "12.5");
    Set("directionToRotationOffset", "0.25");
    Set("imageChoice", "2");
    EXPECT_EQ(system.emitter->loops, 2);
    EXPECT_EQ(system.creationRate, 0);
    EXPECT_EQ(system.maximum, 300);
    EXPECT_EQ(system.warmup, 4);
    EXPECT_EQ(system.shader, -2);
    EXPECT_EQ(system.emitter->radius, 12.5f);
    EXPECT_EQ(system.emitter->directionToRotationOffset, 0.25f);
    EXPECT_EQ(system.imageDuration, 2.0);
    EXPECT_FALSE(system.randomImage);
    // 1e300 does not fit an int32, and loops must end at 0.
    Set("loops", "1e300");
    EXPECT_EQ(system.emitter->loops, 0);
}

TEST_F(ParticleSettingTest, StringsAndBooleans) {
    Set("transferMode", "'add'");
    EXPECT_TRUE(system.additive);
    Set("transferMode", "'blend'");
    EXPECT_FALSE(system.additive);
    Set("imageChoice", "'anything'");
    EXPECT_TRUE(system.randomImage);
    EXPECT_EQ(system.imageDuration, 0.0);
    Set("directionToRotation", "true");
    EXPECT_TRUE(system.emitter->directionToRotation);
}

TEST_F(ParticleSettingTest, TablesFillCurvesUpToTheFirstNonNumber) {
    Set("center", "{10, 20}");
    EXPECT_EQ(system.emitter->centerX, 10.0f);
    EXPECT_EQ(system.emitter->centerY, 20.0f);
    // Reading stops at 'x', so 7 and 8 are dropped. Of the five numbers left, the pair before
    // -10000 is the minimum (time 0, value 1) and the pair after it the maximum (time 0, value 2).
    Set("size", "{0, 1, -10000, 0, 2, 'x', 7, 8}");
    EXPECT_EQ(system.emitter->size.minimum.values, (std::vector<float>{1}));
    EXPECT_EQ(system.emitter->size.maximum.values, (std::vector<float>{2}));
    // Without a separator the four numbers are halved: (0, 1) is the minimum and (1, 3) the
    // maximum, whose time is therefore 1.
    Set("velocity", "{0, 1, 1, 3}");
    EXPECT_EQ(system.emitter->velocity.minimum.values, (std::vector<float>{1}));
    EXPECT_EQ(system.emitter->velocity.maximum.times, (std::vector<float>{1}));
    Set("sizeOverLife", "{0, 5, 1, 6}");
    EXPECT_EQ(system.emitter->sizeOverLife.values, (std::vector<float>{5, 6}));
    Set("colorOverLife", "{0, 0xff0000, 1, 255}");
    EXPECT_EQ(system.emitter->colorOverLife.colors, (std::vector<uint32_t>{0xff0000, 255}));
}

TEST_F(ParticleSettingTest, UnmatchedKeysAreLoggedByValueType) {
    LogRecorder log;
    // One number is too few for a centre, so the key is logged and centerX stays 0.
    Set("center", "{10}");
    Set("bogus", "1");
    Set("bogus", "'text'");
    Set("bogus", "true");
    Set("bogus", "{1, 2}");
    // The nil and the function add no line: seven calls give five lines.
    Set("imageChoice", "nil");
    Set("loops", "function() end");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "no field center in particle system", "no field bogus in particle system",
                               "no field bogus in particle system", "no field bogus in particle system",
                               "no field bogus in particle system"}));
    EXPECT_EQ(system.emitter->centerX, 0.0f);
}

TEST_F(ParticleSettingTest, WithoutEmitterTablesAreIgnoredAndOptionKeysLogged) {
    TParticles bare;
    LogRecorder log;
    // Without an emitter both tables pass silently, even the short center that is logged when
    // there is one.
    Set(bare, "size", "{0, 1, 0, 2}");
    Set(bare, "center", "{1}");
    Set(bare, "length", "3");
    Set(bare, "directionToRotation", "false");
    Set(bare, "maximum", "9");
    EXPECT_EQ(bare.maximum, 9);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"no field length in particle system",
                                                     "no field directionToRotation in particle system"}));
}
