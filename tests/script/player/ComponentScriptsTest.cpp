// The player's component scripts without a window: particle settings texts become systems
// through the Lua particle class, texts that fail or leave something else give none, and the
// services come and go together.
#include "graphics/particles/TParticles.h"
#include "script/lua/graphics/TScriptParticleSystem.h"
#include "script/player/TPlayerComponentScripts.h"
#include "tests/platform/LogRecorder.h"
#include "tests/script/player/PlayerTestGame.h"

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
    const int top = lua_gettop(state);
    std::unique_ptr<TParticles> system = scripts->CreateParticleSystem(
        "{creationRate = 50, maximum = 7, warmup = 4, transferMode = 'blend', shader = 2, "
        "emitter = {emitterType = 'point', center = {5, 6}, life = {0,10,0,10}, numberOfEmitted = {0,5}}}");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(lua_gettop(state), top);
    EXPECT_EQ(system->maximum, 7);
    EXPECT_EQ(system->shader, 2);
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
    for (const char* settings : {"{maximum = ", "{}) and (5", "{}) error('late'"}) {
        SCOPED_TRACE(settings);
        EXPECT_EQ(scripts->CreateParticleSystem(settings), nullptr);
        EXPECT_EQ(lua_gettop(state), top);
    }
    EXPECT_FALSE(log.Lines().empty());
    RemovePlayerComponentScripts();
    EXPECT_EQ(TComponentScripts::Get(), nullptr);
    EXPECT_EQ(TScriptParticleServices::Get(), nullptr);
    InstallPlayerComponentScripts();
}
