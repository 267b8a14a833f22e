// The Lua and Orvex parts and the part run in place of another.
#include "lua/LuaEnvironment.h"
#include "lua/LuaState.h"
#include "tests/platform/LogRecorder.h"
#include "tests/runtime/actionparts/ActionPartsFixture.h"

#include <lua.hpp>

namespace {

// Checks the parts that hand control to scripts, Lua through a real Lua state and Orvex through a
// fake that records its calls, and the part that runs another in its place. The Lua tests use the
// fixture below, which opens the Lua environment after the game exists and closes it before the
// game goes. The other tests use the base fixture directly and need no Lua. Conditions are checked
// through marks: a mark inside the branch counts only if the branch was entered.
class ScriptPartsTest : public ActionPartsTest {
protected:
    void SetUp() override {
        ActionPartsTest::SetUp();
        SetupLuaEnvironment(&game, u"/home/player/.config/game", u"");
    }
    // The reverse of the setup: Lua was given a pointer to the game and has to be closed while the
    // game is still there.
    void TearDown() override {
        CloseLuaEnvironment();
        ActionPartsTest::TearDown();
    }
    std::string Global(const char* name) {
        lua_State* state = GetLuaState();
        lua_getglobal(state, name);
        // luaL_tolstring pushes the text on top of the value, which is why two entries are popped.
        // The text is copied into the string first, as Lua may free it once it has left the stack.
        // A global that was not set comes back as "nil".
        std::string text = luaL_tolstring(state, -1, nullptr);
        lua_pop(state, 2);
        return text;
    }
};

TEST_F(ScriptPartsTest, LuaTextsRunAsChunksWithTheCurrentAction) {
    TQelObjRef script = New(TableId::Scripts, "setup");
    script.SetString(XmlId::ScriptScript, TUtf8String("fromScript = currentAction:getName()"), 2);
    // The second text holds <br/> where lines break, and these must not reach Lua as they are. The
    // count of 2 shows that both assignments ran, in order.
    Run({{CallScript, 0, script},
         {ExecuteScript, 0, {}, 0, {}, 0, "lines = 1<br/>lines = lines + 1<br/>seen = currentAction:getName()"}});
    EXPECT_EQ(Global("fromScript"), "program");
    EXPECT_EQ(Global("lines"), "2");
    EXPECT_EQ(Global("seen"), "program");
    EXPECT_NE(Global("currentAction"), Global("seen")); // reset afterwards
}

TEST_F(ScriptPartsTest, IfLuaTakesABooleanAndEntersTheBranchOnAnythingElse) {
    // Only a real false skips the branch. A nil, a number or an error is logged and the branch is
    // entered all the same, so a broken condition does not silently drop the parts behind it.
    struct Case {
        const char* text;
        bool entered, logged;
    } cases[] = {{"return true", true, false},   {"return false", false, false}, {"return nil", true, true},
                 {"return 1 < 2", true, false}, {"error('x')", true, true},      {"return 3", true, true}};
    for (const Case& k : cases) {
        // A new recorder for each row, so the count below covers the messages of that row alone.
        LogRecorder log(LOG_ERROR);
        const int32_t before = Marked();
        Run({{IfLua, 0, {}, 0, {}, 0, k.text}, Mark(1), {Endif}});
        EXPECT_EQ(Marked() - before, k.entered ? 1 : 0) << k.text;
        const std::string message = std::string("Action part '") + k.text + "' must return a boolean";
        EXPECT_EQ(Count(log.Lines(), message), k.logged ? 1 : 0) << k.text;
        // Whatever the chunk returned or raised, the stack must be as empty as before.
        EXPECT_EQ(lua_gettop(GetLuaState()), 0) << k.text;
    }
}

TEST_F(ScriptPartsTest, AStaleBooleanOnTheStackIsNotTakenForTheResult) {
    // Pushes false. If the part took the top of the stack after its chunk failed, it would find
    // this value and skip the branch, and the mark below would be missing.
    lua_pushboolean(GetLuaState(), 0);
    LogRecorder log(LOG_ERROR);
    Run({{IfLua, 0, {}, 0, {}, 0, "error('broken')"}, Mark(1), {Endif}});
    EXPECT_EQ(Marked(), 1);
    // The entry belongs to the caller, so the part must leave it where it is.
    EXPECT_EQ(lua_gettop(GetLuaState()), 1);
    lua_settop(GetLuaState(), 0);
}

// Stands in for the Orvex runtime. Tests fill in functions and results by part id, and calls keeps
// the order in which tasks were started, stepped and released.
struct FakeOrvex final : TOrvexActionParts {
    std::map<int32_t, Kind> functions;
    std::map<int32_t, std::optional<int64_t>> results;
    int32_t framesUntilDone = 0;
    bool failStart = false;
    std::vector<std::string> calls;
    // Looks before it reads, since operator[] would add the unknown id to the map.
    Kind FindPartFunction(int32_t id) override { return functions.count(id) ? functions[id] : Kind::None; }
    std::optional<int64_t> CallCondition(int32_t id) override { return results[id]; }
    void CallFunction(int32_t id) override { calls.push_back("call " + std::to_string(id)); }
    int32_t StartTask(int32_t id) override {
        calls.push_back("start " + std::to_string(id));
        // 0 means that no task came into being; 42 is the one task number the fake hands out.
        return failStart ? 0 : 42;
    }
    bool StepTask(int32_t task) override {
        calls.push_back("step " + std::to_string(task));
        // True means still running. The count is tested before it drops, so a value of 3 gives
        // true three times and false on the fourth step.
        return framesUntilDone-- > 0;
    }
    void ReleaseTask(int32_t task) override { calls.push_back("release " + std::to_string(task)); }
};

TEST_F(ActionPartsTest, IfOrvexIsTrueForNonZeroAndWithoutAFunction) {
    FakeOrvex orvex;
    TOrvexActionParts::Install(&orvex);
    struct Case {
        bool function;
        std::optional<int64_t> result;
        bool entered;
    } cases[] = {{true, 5, true}, {true, 0, false}, {true, std::nullopt, false}, {false, 0, true}};
    for (const Case& k : cases) {
        const int32_t before = Marked();
        TQelObjRef action = Program({{IfOrvex}, Mark(1), {Endif}});
        // The part's id exists only after Program has built it, so the function is registered
        // between building and starting. Each program adds three parts to the list, which puts the
        // condition third from the end.
        const int32_t id = programParts[programParts.size() - 3].GetId().id;
        // The last row registers no function: its result of 0 must not be asked for, and the
        // branch is entered.
        if (k.function) orvex.functions[id] = TOrvexActionParts::Kind::Function;
        orvex.results[id] = k.result;
        StartAction(action);
        Step();
        EXPECT_EQ(Marked() - before, k.entered ? 1 : 0);
    }
}

TEST_F(ActionPartsTest, ExecOrvexStepsItsTaskUntilDoneAndReleasesIt) {
    FakeOrvex orvex;
    TOrvexActionParts::Install(&orvex);
    TQelObjRef action = Program({{ExecOrvex}, Mark(1)});
    const int32_t id = programParts[0].GetId().id;
    orvex.functions[id] = TOrvexActionParts::Kind::TaskFunction;
    orvex.framesUntilDone = 3;
    TGAction* run = StartAction(action);
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        EXPECT_EQ(Marked(), 0) << frame;
    }
    // The fourth step finds the task done, releases it and runs the mark in the same frame.
    Step();
    EXPECT_EQ(Marked(), 1);
    EXPECT_EQ(run->scriptTask, 0);
    const std::string id42 = "step 42";
    EXPECT_EQ(orvex.calls, (std::vector<std::string>{"start " + std::to_string(id), id42, id42, id42, id42,
                                                     "release 42"}));

    // A task function that fails before its task exists finishes the part with nothing to step.
    orvex.calls.clear();
    orvex.failStart = true;
    TQelObjRef failing = Program({{ExecOrvex}, Mark(1)});
    // The list still holds the parts of the first program, so the new task part is counted from
    // the end.
    orvex.functions[programParts[programParts.size() - 2].GetId().id] = TOrvexActionParts::Kind::TaskFunction;
    StartAction(failing);
    Step();
    EXPECT_EQ(Only(orvex.calls, "step").size(), 0u);
    EXPECT_EQ(Marked(), 2);
}

TEST_F(ActionPartsTest, RunActionPartExecutesTheLinkedPartInItsPlace) {
    Program({{MakePause, 50}}); // milliseconds
    TQelObjRef pause = programParts.back();
    TGAction* run = Run({{RunActionPart, 0, pause}, Mark(1)});
    // Counting starts at 1 because Run has already taken the first step. The limit of 10 ends the
    // loop if the pause never does.
    int32_t frames = 1;
    for (; frames < 10 && Marked() == 0; ++frames) Step();
    EXPECT_EQ(frames, 5); // started, then 16, 32, 48 and 64 milliseconds
    EXPECT_TRUE(run->finished);

    // Parts linking each other in a circle end with a warning, not with the stack.
    TQelObjRef loop = Program({{RunActionPart}, {RunActionPart}});
    TQelObjRef first = programParts[programParts.size() - 2], second = programParts.back();
    first.StoreLink(XmlId::ActionPartLink, second, false, false);
    second.StoreLink(XmlId::ActionPartLink, first, false, false);
    LogRecorder log(LOG_WARNING);
    StartAction(loop);
    Step();
    EXPECT_FALSE(log.Lines().empty());
}

} // namespace
