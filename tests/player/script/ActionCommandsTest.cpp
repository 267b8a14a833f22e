/*
 * Runs the action and animation commands as Lua text, then checks the list of running actions or
 * the calls that fake animation functions wrote down. The fixture puts named game objects into Lua
 * globals, so the scripts can reach them. Running actions, the installed animation functions and
 * the recorder's variables are global and outlive a test, so they are cleared around each one.
 */
#include "data/game/GameTableIds.h"
#include "lua/LuaObjectClass.h"
#include "player/script/PlayerAnimations.h"
#include "runtime/actions/RunningActions.h"
#include "tests/player/script/PlayerTestGame.h"

namespace {

// The animation runtime as a recorder: it answers the object of a running animation.
std::vector<std::string> actionCommandsAnimationCalls;
// What FakeStart answers; a test sets it before its script starts an animation, otherwise it is
// unset.
TQelObjRef runningAnimation;

TQelObjRef FakeStart(const TQelObjRef& animation, bool reverse) {
    actionCommandsAnimationCalls.push_back("start " + animation.GetName().ToStdString() +
                                           (reverse ? " reversed" : ""));
    return runningAnimation;
}
void FakeStop(const TQelObjRef& animation) {
    actionCommandsAnimationCalls.push_back("stop " + animation.GetName().ToStdString());
}

class ActionCommandsTest : public PlayerGameTest {
protected:
    void SetUp() override {
        PlayerGameTest::SetUp();
        DestroyAllActions();
        actionCommandsAnimationCalls.clear();
    }
    void TearDown() override {
        DestroyAllActions();
        SetPlayerAnimationFunctions({});
        // Let go while the fixture's game, which created the object, still exists.
        runningAnimation.Reset();
        PlayerGameTest::TearDown();
    }
    // The name is what the recorder writes down; the global is what the scripts use.
    TQelObjRef Named(int32_t table, const char* name, const char* global) {
        TQelObjRef object = game.CreateObject(table, TQelObjRef(), -1, false);
        object.SetName(TUtf8String(name));
        PushLuaObject(state, object.Get());
        lua_setglobal(state, global);
        return object;
    }
};

} // namespace

TEST_F(ActionCommandsTest, StartActionAnswersTheActiveObjectAndStopActionTakesIt) {
    const TQelObjRef action = Named(TableId::Actions, "OpenDoor", "openDoor");
    ASSERT_EQ(Run("running = startAction(openDoor); again = startAction(openDoor)"), "ok");
    ASSERT_EQ(GetRunningActions().size(), 1u);
    lua_getglobal(state, "running");
    // The reference is taken before the stack is cleared, so the object can be checked afterwards.
    const TQelObjRef active(TestLuaObject(state, -1));
    lua_settop(state, 0);
    EXPECT_EQ(active.GetId().table, TableId::ActiveActions);
    EXPECT_EQ(Eval("running == again"), "true");
    // The data object matches no running action; the active object does.
    ASSERT_EQ(Run("stopAction(openDoor)"), "ok");
    EXPECT_TRUE(IsActionRunning(action) && !GetRunningActions()[0]->finished);
    ASSERT_EQ(Run("stopAction(running)"), "ok");
    // Stopping only marks the action: it is still the first entry of the list, now with finished
    // set.
    EXPECT_TRUE(GetRunningActions()[0]->finished);
    // select('#') counts results, so 0 means that nothing at all comes back, where nil would count
    // as 1. Stopping an action a second time raises no error.
    EXPECT_EQ(Eval("select('#', stopAction(running))"), "0");
    EXPECT_EQ(Run("startAction(42)"), "Invalid syntax for command startAction");
}

TEST_F(ActionCommandsTest, AnimationCommandsGoToTheAnimationRuntime) {
    Named(TableId::Animations, "Wave", "wave");
    EXPECT_EQ(Eval("startAnimation(wave) == emptyObject"), "true"); // no runtime installed
    // Both functions are installed together; TearDown puts an empty pair back so that the next
    // test starts without them.
    SetPlayerAnimationFunctions({FakeStart, FakeStop});
    runningAnimation = game.CreateObject(TableId::ActiveAnimations, TQelObjRef(), -1, false);
    ASSERT_EQ(Run("a = startAnimation(wave, true); stopAnimation(wave)"), "ok");
    EXPECT_EQ(actionCommandsAnimationCalls, (std::vector<std::string>{"start Wave reversed", "stop Wave"}));
    lua_getglobal(state, "a");
    EXPECT_EQ(TestLuaObject(state, -1), runningAnimation.Get());
    lua_settop(state, 0);
}
