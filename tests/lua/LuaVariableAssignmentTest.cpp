// Tweened values reach plain and dotted Lua variables exactly: the number text of a dotted
// assignment is the shortest that reads back as the same float.
#include <gtest/gtest.h>

#include <limits>

#include "lua/LuaVariableAssignment.h"
#include "tests/lua/LuaTestGame.h"

namespace {

TEST(LuaVariableAssignmentTest, FloatText) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {2, "2.0"},
        {-0.5, "-0.5"},
        {1.5e-7, "1.5e-07"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::infinity(), "math.huge"},
        {-std::numeric_limits<double>::infinity(), "-math.huge"},
        {std::numeric_limits<double>::quiet_NaN(), "(0/0)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatLuaFloat(c.value), c.text) << c.value;
}

using LuaVariableAssignmentLuaTest = LuaGameTest;

TEST_F(LuaVariableAssignmentLuaTest, PlainAndDottedNamesGetTheExactValue) {
    Run("t = {inner = {}} setmetatable(_G, {__newindex = function() error('strict') end})");
    AssignLuaVariable("plain", 1.0 / 3);
    AssignLuaVariable("t.inner.v", 1.0 / 3);
    AssignLuaVariable("t.small", 1.5e-7);
    AssignLuaVariable("t.whole", 4);
    EXPECT_EQ(Eval("plain == 1/3 and t.inner.v == 1/3 and t.small == 1.5e-7"), "true");
    EXPECT_EQ(Eval("math.type(t.whole) .. math.type(plain)"), "floatfloat");
}

} // namespace
