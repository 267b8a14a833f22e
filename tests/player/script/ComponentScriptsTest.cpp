// The player's component scripts without a window: particle settings texts become systems
// through the Lua particle class, texts that fail or leave something else give none, and the
// services come and go together.
#include "graphics/particles/TParticles.h"
#include "lua/graphics/TScriptParticleSystem.h"
#include "player/script/TPlayerComponentScripts.h"
#include "tests/platform/LogRecorder.h"
#include "tests/player/script/PlayerTestGame.h"

// Each test runs with the component script services installed on top of the test game. They are
// put in after the base set-up and taken out before the base tear-down, so the game and its Lua
// state surround them.
class ComponentScriptsTest : public PlayerGameTest {
protected:
    void SetUp() override {
        PlayerGameTest::SetUp();
        InstallPlayerComponentScripts();
    }
    void TearDown() override {
        RemovePlayerComponentScripts();
        PlayerGameTest::TearDown();
    }
};

TEST_F(ComponentScriptsTest, SettingsBecomeASystemTakenOutOfItsScriptObject) {
    TComponentScripts* scripts = TComponentScripts::Get();
    ASSERT_NE(scripts, nullptr);
    ASSERT_NE(TScriptParticleServices::Get(), nullptr);
    // Creating a system must leave the Lua stack as high as it was, whether it succeeds or fails;
    // the tests compare against this height.
    const int top = lua_gettop(state);
    std::unique_ptr<TParticles> system = scripts->CreateParticleSystem(
        "{creationRate = 50, maximum = 7, warmup = 4, transferMode = 'blend', shader = 2, "
        "emitter = {emitterType = 'point', center = {5, 6}, life = {0,10,0,10}, numberOfEmitted = {0,5}}}");
    // The caller owns the system and reads it here as a plain C++ object, no longer through Lua.
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(lua_gettop(state), top);
    EXPECT_EQ(system->maximum, 7);
    EXPECT_EQ(system->shader, 2);
    // The transferMode 'blend' of the text turns additive drawing off.
    EXPECT_FALSE(system->additive);
    ASSERT_NE(system->emitter, nullptr);
    EXPECT_FLOAT_EQ(system->emitter->centerX, 5);
    // The warm-up ran: particles were born, no more than the maximum.
    EXPECT_GT(system->livingCount, 0);
    EXPECT_LE(system->livingCount, 7);
}

TEST_F(ComponentScriptsTest, TextsThatFailOrLeaveNoSystemGiveNone) {
    TComponentScripts* scripts = TComponentScripts::Get();
    LogRecorder log(LOG_ERROR);
    const int top = lua_gettop(state);
    // The first text breaks off inside a table; the other two close a parenthesis they never
    // opened. None may give a system or raise an error into the test.
    for (const char* settings : {"{maximum = ", "{}) and (5", "{}) error('late'"}) {
        SCOPED_TRACE(settings);
        EXPECT_EQ(scripts->CreateParticleSystem(settings), nullptr);
        EXPECT_EQ(lua_gettop(state), top);
    }
    EXPECT_FALSE(log.Lines().empty());
    RemovePlayerComponentScripts();
    EXPECT_EQ(TComponentScripts::Get(), nullptr);
    EXPECT_EQ(TScriptParticleServices::Get(), nullptr);
    // Puts the services back, so that TearDown finds them installed as after any other test.
    InstallPlayerComponentScripts();
}

TEST_F(ComponentScriptsTest, SettingsAreReadAsDataAndReachNoGlobals) {
    TComponentScripts* scripts = TComponentScripts::Get();
    const int top = lua_gettop(state);
    // Simple calculation is allowed in a text: 7.9 rounded down gives a maximum of 7.
    std::unique_ptr<TParticles> computed = scripts->CreateParticleSystem("{maximum = math.floor(7.9)}");
    ASSERT_NE(computed, nullptr);
    EXPECT_EQ(computed->maximum, 7);
    LogRecorder log(LOG_ERROR);
    // These try to end the process, change a shared library table, loop forever, compile more code
    // and reach the particle class. Each must come back as no system; the loop has to be cut off
    // for the test to go on at all.
    for (const char* settings : {"{maximum = os.exit(3)}", "{maximum = (function() math.pi = 3 end)()}",
                                 "{maximum = (function() while true do end end)()}", "{maximum = load('return 1')()}",
                                 "{maximum = particleSystem:new({})}"}) {
        SCOPED_TRACE(settings);
        EXPECT_EQ(scripts->CreateParticleSystem(settings), nullptr);
        EXPECT_EQ(lua_gettop(state), top);
    }
    EXPECT_FALSE(log.Lines().empty());
    // A name the text sets stays inside its own environment.
    EXPECT_NE(scripts->CreateParticleSystem("{maximum = (function() particleSystem = nil; return 4 end)()}"), nullptr);
    // Works only if the text before it, which set particleSystem to nil, did not touch the real
    // global.
    EXPECT_NE(scripts->CreateParticleSystem("{maximum = 2}"), nullptr);
    lua_getglobal(state, "math");
    lua_getfield(state, -1, "pi");
    // Had the earlier assignment reached the shared table, pi would now be 3 and this would fail.
    EXPECT_GT(lua_tonumber(state, -1), 3.14);
    lua_settop(state, top);
}
