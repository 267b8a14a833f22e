// Lua entries of conditions run through the engine's Lua state, and the running of Lua texts.
#include <gtest/gtest.h>
#include <lua.hpp>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TConditionRef.h"
#include "data/game/TQuelvarineGame.h"
#include "lua/LuaState.h"
#include "lua/ScriptRunners.h"
#include "lua/TLuaResultRunner.h"
#include "tests/platform/LogRecorder.h"

namespace {

class LuaConditionTest : public ::testing::Test {
protected:
    void SetUp() override {
        state = OpenLuaState();
        TScriptResultRunner::Install(&runner);
    }
    void TearDown() override {
        TScriptResultRunner::Install(nullptr);
        CloseLuaState();
    }
    // A combined condition whose only entries are the Lua texts.
    TConditionRef LuaCondition(const TStringList& texts, int32_t op = 0) {
        TQelObjRef condition = game.CreateObject(TableId::Conditions, TQelObjRef(), -1, false);
        condition.SetBool(XmlId::ConditionIsVariable, false, 2);
        condition.SetInt(XmlId::ConditionOperator, op, 2);
        condition.SetLinks(XmlId::ConditionConditions, std::vector<TQelObjRef>(texts.size()), false);
        condition.SetStringList(XmlId::ConditionSettings, texts, 2);
        return TConditionRef(condition);
    }

    TQuelvarineGame game;
    TLuaResultRunner runner;
    lua_State* state = nullptr;
};

TEST_F(LuaConditionTest, BooleanResultCounts) {
    EXPECT_TRUE(LuaCondition({TUtf8String("return 1<2")}).Evaluate());
    EXPECT_FALSE(LuaCondition({TUtf8String("return 2<1")}).Evaluate());
    EXPECT_EQ(lua_gettop(state), 0);
}

TEST_F(LuaConditionTest, NonBooleanResultIsReportedAndIgnored) {
    LogRecorder log;
    EXPECT_FALSE(LuaCondition({TUtf8String("return 5")}).Evaluate());
    EXPECT_EQ(log.Matching("Action part 'return 5' must return a boolean").size(), 1u);
    EXPECT_EQ(lua_gettop(state), 0);
}

TEST_F(LuaConditionTest, FailedEntryDoesNotReadAnEarlierResult) {
    // Operator 7 gives false for two results and the result itself for one: the failing second
    // entry must not reuse the first entry's value.
    LogRecorder log;
    EXPECT_TRUE(LuaCondition({TUtf8String("return true"), TUtf8String("error('boom')")}, 7).Evaluate());
    EXPECT_EQ(log.Matching("Failed to run string in Lua:").size(), 1u);
    EXPECT_EQ(log.Matching("String content: error('boom')").size(), 1u);
    EXPECT_EQ(log.Matching("must return a boolean").size(), 1u);
    // A value some caller left on the stack is not taken for the failed entry's result.
    lua_pushboolean(state, 1);
    EXPECT_FALSE(LuaCondition({TUtf8String("syntax error here")}).Evaluate());
    EXPECT_EQ(lua_gettop(state), 1);
}

TEST_F(LuaConditionTest, EveryEntryRunsWithoutShortCircuit) {
    LuaCondition({TUtf8String("counter = 1 return false"), TUtf8String("counter = counter + 1 return true")},
                 0)
        .Evaluate();
    lua_getglobal(state, "counter");
    EXPECT_EQ(lua_tointeger(state, -1), 2);
    lua_pop(state, 1);
}

TEST(RunLuaStringTest, StackGrowsByOneOnSuccessOnly) {
    lua_State* state = OpenLuaState();
    RunLuaChunkForResult("return 'x'", "test");
    ASSERT_EQ(lua_gettop(state), 1);
    EXPECT_STREQ(lua_tostring(state, -1), "x");
    lua_settop(state, 0);
    // The engine's message handler sees the error first.
    RunLuaChunkForResult("function debugfunc(m) handled = m return m end", "test");
    lua_settop(state, 0);
    RunLuaChunkForResult("error('bad')", "test");
    EXPECT_EQ(lua_gettop(state), 0);
    lua_getglobal(state, "handled");
    EXPECT_NE(std::string(lua_tostring(state, -1)).find("bad"), std::string::npos);
    CloseLuaState();
}

} // namespace
