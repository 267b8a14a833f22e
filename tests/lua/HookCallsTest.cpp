// Hook calls: typed arguments, result slots filled from the last value backwards, the slot
// messages, integer slots truncated and clamped, and the stack left as found.
#include <gtest/gtest.h>

#include "lua/HookCalls.h"
#include "lua/TScriptValue.h"
#include "tests/lua/LuaTestGame.h"
#include "tests/platform/LogRecorder.h"

namespace {

using HookCallsTest = LuaGameTest;

// Both calls use the same slots, number first and flag second. For "return 5, true" the last
// value, true, goes to the number slot and 5 to the boolean slot, so both are refused and each
// gets its own message: the first mismatch doesn't stop the filling. "return true, 5" fits.
TEST_F(HookCallsTest, TwoSlotsTakeTheLastValueFirst) {
    Run("function fiveTrue() return 5, true end function trueFive() return true, 5 end");
    // Stands for a value the caller already had on the stack. Each call must leave the height at
    // 1, and the 42 must still be there at the end.
    lua_pushinteger(state, 42);
    TScriptValue number, flag;
    number.SetKind(TScriptValue::kNumber);
    flag.SetKind(TScriptValue::kBool);
    {
        LogRecorder log(LOG_ERROR);
        EXPECT_FALSE(CallHookFunction("fiveTrue", {}, {&number, &flag}));
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                                   "Function 'fiveTrue' must return a number value as 1. return value",
                                   "Function 'fiveTrue' must return a boolean value as 2. return value"}));
        // A refused value leaves the slot its kind, which is why the same slots can serve the
        // second call.
        EXPECT_EQ(number.GetKind(), TScriptValue::kNumber);
        EXPECT_EQ(lua_gettop(state), 1);
    }
    LogRecorder log(LOG_ERROR);
    EXPECT_TRUE(CallHookFunction("trueFive", {}, {&number, &flag}));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(flag.GetBool());
    EXPECT_EQ(number.GetNumber(), 5.0f);
    EXPECT_EQ(lua_gettop(state), 1);
    EXPECT_EQ(lua_tointeger(state, 1), 42);
}

// A global that was never set reads as nil, so the call itself fails. The single log line shows
// that no message about the slot follows a failed call.
TEST_F(HookCallsTest, UndefinedHookFailsQuietlyAsACallOfNil) {
    LogRecorder log(LOG_ERROR);
    TScriptValue slot;
    slot.SetKind(TScriptValue::kInt);
    EXPECT_FALSE(CallHookFunction("noSuchHook", {}, {&slot}));
    // The engine's handler reports the error itself and leaves no text.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Failed to execute hook function 'noSuchHook': "});
    EXPECT_EQ(lua_gettop(state), 0);
}

TEST_F(HookCallsTest, StrictGlobalsDoNotEndTheProgram) {
    // With this metatable even reading the missing name raises an error, before anything is
    // called. Outside a protected call Lua would abort the process, so the lookup has to be
    // protected as well.
    Run("setmetatable(_G, {__index = function(_, name) error('undefined global ' .. name) end})");
    LogRecorder log(LOG_ERROR);
    EXPECT_FALSE(CallHookFunction("noSuchHook", {}, {}));
    EXPECT_EQ(lua_gettop(state), 0);
    Run("setmetatable(_G, nil)");
}

TEST_F(HookCallsTest, SingleSlotMessagesHaveNoNumber) {
    Run("function give(v) return v end");
    TScriptValue argument, slot;
    // A string fits neither a point nor an object, so one argument serves both refusals.
    argument.SetString(u"text");
    slot.SetKind(TScriptValue::kPoint);
    LogRecorder log(LOG_ERROR);
    EXPECT_FALSE(CallHookFunction("give", {&argument}, {&slot}));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Function 'give' must return a table (with x,y values)"});
    lua_getglobal(state, "give");
    // luaL_ref pops the function and keeps it in the registry. A call by reference has no name to
    // report, hence "Function must return" below.
    const int reference = luaL_ref(state, LUA_REGISTRYINDEX);
    slot.SetKind(TScriptValue::kObject);
    EXPECT_FALSE(CallRefHookFunction(reference, {&argument}, {&slot}));
    EXPECT_EQ(log.Matching("Function must return a quelvarine object").size(), 1u);
}

TEST_F(HookCallsTest, IntegerSlotsTruncateTowardZeroAndClamp) {
    // Each value is Lua source pasted into the function body. The quoted '7.9' is therefore a Lua
    // string, converted to a number and then cut to 7, while 1e12 lies above the int32_t range and
    // stops at its upper end. 0/0 is not a number and gives 0.
    const struct {
        const char* value;
        int32_t expected;
    } cases[] = {{"2.5", 2}, {"-2.7", -2}, {"1e12", INT32_MAX}, {"-1e12", INT32_MIN},
                 {"math.maxinteger", INT32_MAX}, {"'7.9'", 7}, {"0/0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Run(std::string("function giveValue() return ") + c.value + " end");
        TScriptValue slot;
        slot.SetKind(TScriptValue::kInt);
        EXPECT_TRUE(CallHookFunction("giveValue", {}, {&slot}));
        EXPECT_EQ(slot.GetInt(), c.expected);
        EXPECT_EQ(lua_gettop(state), 0);
    }
}

TEST_F(HookCallsTest, ArgumentsArriveTyped) {
    // math.type tells Lua's integer and float subtypes apart, which a plain comparison would not.
    // The path set below as "qelpath:a/b" is expected without its prefix.
    Run("function inspect(b, i, n, p, s, o, list) "
        "seen = table.concat({tostring(b), math.type(i), math.type(n), p.x .. ',' .. p.y, s, o.name, #list}, ' ') "
        "end");
    TScriptValue b, i, n, p, s, o, list, result;
    b.SetBool(true);
    i.SetInt(3);
    n.SetFloat(0.1);
    p.SetPoint(wxPoint(4, -5));
    s.SetPath(u"qelpath:a/b");
    o.SetObject(door);
    list.AppendInt(1);
    list.AppendInt(2);
    EXPECT_TRUE(CallHookFunction("inspect", {&b, &i, &n, &p, &s, &o, &list}, {}));
    EXPECT_EQ(Eval("seen"), "true integer float 4,-5 a/b Door 2");
    // A number argument passes through single precision.
    Run("function same(x) return x == 0.1 end");
    // 0.1 rounded to single precision and widened again is about 0.1000000015, so it differs from
    // Lua's double 0.1 and the comparison gives false.
    result.SetKind(TScriptValue::kBool);
    EXPECT_TRUE(CallHookFunction("same", {&n}, {&result}));
    EXPECT_FALSE(result.GetBool());
    // A kind without a Lua argument form calls nothing.
    TScriptValue sprites;
    sprites.AppendSprite(TSprite(u"x.png"));
    // The flag is reset first, so that "false" afterwards proves the function never ran.
    Run("called = false function mark() called = true end");
    EXPECT_FALSE(CallHookFunction("mark", {&sprites}, {}));
    EXPECT_EQ(Eval("called"), "false");
    EXPECT_EQ(lua_gettop(state), 0);
}

TEST_F(HookCallsTest, HookWithObjectPassesTheObject) {
    Run("function started(o) startedName = o.name end");
    EXPECT_TRUE(CallHookWithObject("started", hall));
    EXPECT_EQ(Eval("startedName"), "Hall");
}

} // namespace
