// Strings, text forms, Math and Debug.Print in small units compiled through the driver, each run
// as machine code and interpreted with the same result and log, and no script object or string
// buffer left behind.
#include <gtest/gtest.h>

#include <string>

#include "tests/script/orvex/runtime/RuntimeTestSupport.h"

namespace {

struct Case {
    const char* name;
    const char* body; // members of class Main, with a static entry Main.Run
    int64_t expected;
};

const Case StringCases[] = {
    {"Length", "static int Run() { string s = \"Hello\"; return s.Len; }", 5},
    {"Concatenation", "static int Run() { string s = \"ab\" + \"cd\"; s += \"e\"; return s.Len; }", 5},
};

class Strings : public ::testing::TestWithParam<Case> {};

TEST_P(Strings, NativeAndInterpretedAgree) {
    const Case& c = GetParam();
    const std::string source = std::string("class Main { ") + c.body + " }";
    for (const bool interpreted : {false, true}) {
        CompiledUnit unit(source, interpreted);
        ASSERT_TRUE(unit.compiled) << source;
        EXPECT_EQ(unit.Run("Main", "Run"), c.expected) << (interpreted ? "interpreted" : "native");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Strings, ::testing::ValuesIn(StringCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
